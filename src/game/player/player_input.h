#pragma once

#include "engine/core/component.h"
#include "game/artifact/world_object.h"
#include "game/player/controller_state.h"
#include "game/player/input_platform.h"

namespace lodestone {

/// The only reader of the hand controller: turns it into named actions. All state is static, and
/// queries have no side effects. The one component exists to poll, early in each frame.
class PlayerInput final : public Component {
 public:
  using Platform = InputPlatform;

  static void Describe(Type<PlayerInput>& type);

  static void SetPlatform(Platform plat);
  static bool IsLeftHanded();
  static void CheckControllerState() {}
  /// Puts all static state back to how a run starts.
  static void ResetStatics();

  // The trigger.
  /// Just pressed on a telekinesis object.
  static bool Telekenisis();
  static bool TKExit();
  /// Just pressed, or held, on a scan target.
  static bool StartScanObject();
  static bool ScanObject();
  static bool ScanButtonDown() { return trigger().IsDown(); }
  /// From the release until a fifteenth of a second after it.
  static bool Throw();
  static bool ForceThrow() { return cstate.forceThrow; }
  /// On the frame of a double click and the next.
  static bool InGameMenuDoubleClick();
  static bool Recall() { return recallEnabled && InGameMenuDoubleClick(); }
  static bool Drop() { return Recall(); }
  static void ClearDrop() { trigger().ClearDoubleClick(); }
  static bool StopObject() { return recallEnabled && trigger().JustDown(); }
  static bool LookingGlass() { return trigger().IsDown() && activeObject.IsLookGlass(); }
  static bool EnvInteract() { return trigger().IsDown() && activeObject.IsInteractive(); }
  static bool AppButtonDown() { return trigger().IsDown(); }
  static float Button1UpTime() { return trigger().UpTime(); }
  /// On the fourth quick press.
  static bool EnableDebugMenu();

  // The touchpad.
  static bool JetPack() { return jetpackEnabled && touchpad().IsDown() && !trigger().IsDown(); }
  static bool SnapRotateLeft() { return DoubleClickLeft(); }
  static bool SnapRotateRight() { return DoubleClickRight(); }
  static bool SnapRotate180() { return DoubleClickDown(); }
  static bool DoubleClickLeft();
  static bool DoubleClickRight();
  static bool DoubleClickDown();
  static bool DoubleClickUp();
  static bool ClickLeft();
  static bool ClickRight();
  static float MoveX() { return LeftXAxis() * MoveFilterX; }
  static float MoveY() { return LeftYAxis() * MoveFilterY; }
  /// After the dead zones.
  static float LeftXAxis() { return cstate.leftAxis.x; }
  static float LeftYAxis() { return cstate.leftAxis.y; }
  static float RightXAxis() { return 0; }
  static float RightYAxis() { return 0; }
  static bool Run() { return false; }

  // The pointer and menus.
  static bool ClickButton();
  static bool ClickButtonDown();
  static bool BackButton() { return cstate.button3().JustDown(); }
  static bool InGameMenuActive() { return gazeObject.IsGUI() || activeObject.IsGUI(); }
  static bool InGameMenuExit();

  // What the player looks at, and what the player acts on.
  static WorldObject& GazeObject() { return gazeObject; }
  static WorldObject& ActiveObject() { return activeObject; }
  static void SetGazeObject(WorldObjectType type, Object* obj) { gazeObject.SetObject(obj, type); }
  static void SetActiveObject(WorldObjectType type, Object* obj) {
    activeObject.SetObject(obj, type);
  }
  static void SetGazeObjectActive() { SetActiveObject(gazeObject.Type(), gazeObject.GO()); }
  static void ClearActive() { activeObject.Clear(); }

  // These switches last across scenes.
  static void EnableThrow(bool enabled) { throwEnabled = enabled; }
  static void EnableRecall(bool enabled) { recallEnabled = enabled; }
  static void EnableTKExit(bool enabled) { tkExitEnabled = enabled; }
  static void EnableJetpack(bool enabled) { jetpackEnabled = enabled; }
  static bool RecallEnabled() { return recallEnabled; }

  /// The controller's rotation within the rig, after recentring and snap turns.
  static Quat Orientation() { return OrientationOffset * cstate.Orientation(); }
  static Quat RawOrientation() { return cstate.Orientation(); }
  static Vec3 ControllerForward() { return cstate.Orientation() * kForward; }
  static Vec3 HeadPositionOffset() { return kZero; }
  static void ResetOrientation();

  static inline Quat OrientationOffset = kIdentity;
  /// The sum of all snap turns.
  static inline Quat HeadOrientationOffset = kIdentity;
  static inline float MoveFilterX = 1;
  static inline float MoveFilterY = 1;
  static inline Handle<Object> CheckPoint;

  /// Objects that only one platform needs; the others' are destroyed. Each may be missing.
  Handle<Object> OculusInputManager;
  Handle<Object> ViveInputManager;
  Handle<Object> ViveWaveInputManager;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;

  static ButtonInfo& trigger() { return cstate.button1(); }
  static ButtonInfo& touchpad() { return cstate.button2(); }

  static inline Platform platform = Platform::kXBox;
  static inline bool resetOrientation = false;
  static inline controllerState cstate;
  static inline WorldObject gazeObject{"GazeObject"};
  static inline WorldObject activeObject{"ActiveObject"};
  static inline bool throwEnabled = true;
  static inline bool recallEnabled = true;
  static inline bool tkExitEnabled = true;
  static inline bool jetpackEnabled = true;

  bool vfsWasActive = false;
};

}  // namespace lodestone
