#pragma once

#include <string>

#include "engine/core/component.h"

namespace lodestone {

class ArtifactFollowManager;
class ArtifactRunawayManager;

/// A volume on one of the artifact's routes. It calls a method of its manager, by name, when the
/// artifact or the player enters or leaves.
class RouteTrigger : public Component {
 public:
  /// Makes the volume as if nothing had entered it.
  void Rearm();
  /// Reads the fields, and fails a call that the manager's object, when it is given, cannot take.
  void Read(const Node& node, Reader& reader);

  std::string OnTriggerMessage, OnExitMessage;
  /// An empty one means that the call takes no argument.
  std::string TriggerParameter, ExitParameter;
  /// No more calls once every body that counts has been in, and none ever for leaving.
  bool TriggerOnce = false;
  bool ArtifactTrigger = true;
  bool PlayerTrigger = false;
  bool debug = false;

 protected:
  template <class T>
  static void DescribeBase(Type<T>& type);

  void CallEntry();
  void CallExit();

 private:
  virtual void FindManager() = 0;
  virtual Component* manager() const = 0;

  void Awake() final;
  void Start() final;
  void OnTriggerEnter(Collider& other) final;
  void OnTriggerExit(Collider& other) final;
  void OnCollisionEnter(const Collision& hit) final;
  void OnCollisionExit(const Collision& hit) final;

  /// False when `other` does not count.
  bool NotePresence(const Collider& other, bool inside);
  void CheckCall(const Node& fields, std::string_view key, const std::string& message,
                 const std::string& parameter) const;
  void Send(const std::string& message, const std::string& parameter) const;

  bool triggered = false;
  // A body that does not count is always taken to be in.
  bool artifactTriggered = false, playerTriggered = false;
  int artifactLayer = 0, playerLayer = 0;
};

/// A volume of an `ArtifactFollowManager`.
class AF_Trigger final : public RouteTrigger {
 public:
  static void Describe(Type<AF_Trigger>& type);

  Handle<ArtifactFollowManager> AF_Manager;  ///< The first in the loaded scenes if missing.

 private:
  void FindManager() override;
  Component* manager() const override;
};

/// A volume of an `ArtifactRunawayManager`, which wells and plates can fire too.
class AR_Trigger final : public RouteTrigger {
 public:
  static void Describe(Type<AR_Trigger>& type);

  void Trigger() { CallEntry(); }
  void UnTrigger() { CallExit(); }

  Handle<ArtifactRunawayManager> AR_Manager;  ///< The first in the loaded scenes if missing.

 private:
  void FindManager() override;
  Component* manager() const override;
};

}  // namespace lodestone
