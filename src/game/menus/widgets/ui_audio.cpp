#include "engine/audio/audio_source.h"

namespace lodestone {

/// Plays a sound on the object's audio source whenever its panel is shown.
class UIAudio final : public Component {
 public:
  static void Describe(Type<UIAudio>& type) {
    type.Field("EnabledSound", &UIAudio::EnabledSound);
    type.Field("DisabledSound", &UIAudio::DisabledSound);
  }

 private:
  void OnEnable() override {
    myAudioSrc = GetComponent<AudioSource>();
    if (!myAudioSrc) return;
    myAudioSrc->SetClip(EnabledSound);
    myAudioSrc->Play();
  }

  Handle<AudioSource> myAudioSrc;
  Handle<AudioClip> EnabledSound;
  Handle<AudioClip> DisabledSound;
};

LODESTONE_REGISTER(UIAudio);

}  // namespace lodestone
