/*
 * The tests drive the music side of the sound manager through direct calls, through a state
 * machine's Call action and through captured output. Most are tables: each case starts from a
 * fresh scene made by Begin, applies its calls and then checks the volume of the clip's source and
 * its count of play requests. A source that the manager no longer links to the clip counts as
 * freed. A request of volume 1 plays at the default master volume of 0.7, which is why that number
 * recurs.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/fsm/state_machine.h"
#include "game/audio/sound_manager.h"
#include "support/engine_test.h"
#include "support/sound.h"

namespace lodestone {
namespace {

class Music : public EngineTest {
 protected:
  Music() {
    AddFile("sounds/tone.wav", ToneFile(1));
    AddFile("sounds/other.wav", ToneFile(1));
    Begin();
  }

  // Restarting for each case keeps fades, counts and sources of the previous one from leaking in.
  // The clip is looked up again after every restart.
  void Begin() {
    Restart();
    LoadScene("objects: [template: templates/audio/sound_manager.yaml]");
    Step();
    clip = LoadAsset<AudioClip>("sounds/tone.wav");
  }

  static SoundManager& manager() { return *SoundManager::Instance; }

  AudioClip* clip = nullptr;
};

TEST_F(Music, RequestsFadesAndReversals) {
  using Move = std::function<void()>;
  const Move play = [&] { manager().PlayMusic(clip, 1, true, false); };
  const Move playOnce = [&] { manager().PlayMusic(clip, 1, false, false); };
  // Gives the clip a silent source without counting a request, so that a fade-in can start from 0.
  const Move assign = [&] { manager().AssignAudioSource(clip, 0, true, false); };
  const Move stopByName = [&] { manager().StopMusic("tone"); };
  const auto in = [&](float seconds, float to = 1) -> Move {
    // The numbers are captured by value because the move runs after this lambda has returned. The
    // clip is read through this when the move runs, so it is the one the latest Begin fetched.
    return [=, this] { manager().FadeIn(clip, seconds, to); };
  };
  const auto out = [&](float seconds, float to = 0) -> Move {
    return [=, this] { manager().FadeOut(clip, seconds, to); };
  };
  const auto master = [&](float to) -> Move {
    return [=] { manager().AdjustToMasterMusicVolume(to, 1); };
  };
  const auto wait = [&](float seconds) -> Move { return [=, this] { Run(seconds); }; };
  const Move occupyFaders = [&] {
    manager().PlayMusic(LoadAsset<AudioClip>("sounds/other.wav"), 1, true, false);
    // Fills all eight faders. Each fade lasts 5 s, longer than the 2 s the case waits, so none
    // becomes free in time.
    for (int i = 0; i < 8; ++i) manager().FadeIn("other", 5, 1);
  };

  // No real volume is negative, so this cannot be mistaken for a source that is merely silent.
  constexpr float kFreed = -1;
  struct Case {
    const char* name;
    std::vector<Move> moves;
    float volume;
    int requests = 0;
  };
  // A reversal keeps the rate of the fade it turns round. From 0.7, out(2) falls by 0.35 a second
  // and reaches 0.35 after 1 s; in(60) then climbs at that rate, not over 60 s, to 0.35 + 0.175 =
  // 0.525. A fade-in on a source already at its target has rate 0, so the next fade uses its own
  // length: out(1) is at 0.35 after 0.5 s. In the case raised from 0, the last target of 0.5 times
  // the new master volume of 1 gives 0.5.
  const Case kCases[] = {
      {"a first play counts no request", {play}, 0.7f},
      {"one fade-out ends two plays", {play, play, out(1), wait(1.1f)}, kFreed},
      {"a shared piece outlasts one fade-out",
       {assign, in(1), in(1), wait(1.1f), out(1), wait(2)},
       0.7f,
       1},
      {"and not the second", {assign, in(1), in(1), out(1), out(1), wait(1)}, kFreed},
      {"a reversed fade-out keeps its rate",
       {play, out(2), wait(1), in(60), wait(0.5f)},
       0.525f,
       1},
      {"a reversed fade-in keeps its rate", {assign, in(2), wait(1), out(60), wait(0.5f)}, 0.175f},
      {"at rate 0 a reversal takes the given time", {play, in(5), out(1), wait(0.5f)}, 0.35f},
      {"a fade-out frees the source whatever its target", {play, out(1, 0.5f), wait(1.1f)}, kFreed},
      {"a fade of no length", {assign, in(0), wait(frameTime)}, 0.7f, 1},
      {"a ninth fade is dropped but counted", {assign, occupyFaders, in(1), wait(2)}, 0, 1},
      {"the master volume scales what plays", {play, play, master(0.35f), wait(1.1f)}, 0.35f, 1},
      {"down to 0 it clears the requests", {play, play, master(0), wait(1.1f)}, 0},
      {"up from 0 it goes by the last target",
       {assign, in(0, 0.5f), wait(1), master(0), wait(2), master(1), wait(2)},
       0.5f},
      {"it halts a fade-out", {play, out(2), wait(1), master(0.6f), wait(3)}, 0.35f},
      {"the end of a single play stops a later one",
       {playOnce, wait(0.5f), stopByName, play, wait(0.6f)},
       kFreed},
      {"a stop by name leaves its count behind", {play, play, stopByName, play}, 0.7f, 1},
  };
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.name);
    Begin();
    for (const Move& move : test.moves) move();
    const AudioSource* source = manager().FindAudioSource(clip);
    EXPECT_NEAR(source ? source->volume : kFreed, test.volume, 0.01f);
    // The count belongs to a source, so it can be asked for only while there is one.
    EXPECT_EQ(source ? manager().GetPlayRequestCount(*source) : 0, test.requests);
  }
}

TEST_F(Music, ContentReachesEachFormUnderItsOwnName) {
  // A clip is a path, a source is an object's path, and any other text is a clip's name.
  enum Before { kAssigned, kPlaying };
  struct Case {
    const char* method;
    const char* arguments;
    Before before;
    const char* heard;  ///< The object whose source is measured; "" for the manager's.
    float volume;
    int requests;
  };
  constexpr float kFreed = -1;
  // The count tells the forms apart: fading in by clip adds a request, by name it does not. The
  // Radio rows end at exactly the given volume, unscaled by the master, and show that the call
  // went to that source and not to the manager's.
  const Case kCases[] = {
      {"FadeIn", "[sounds/tone.wav, 0, 1]", kAssigned, "", 0.7f, 1},
      {"FadeIn", "[tone, 0, 1]", kAssigned, "", 0.7f, 0},
      {"FadeIn", "[../Radio, 0, 0.5]", kAssigned, "Radio", 0.5f, 0},
      {"FadeInByName", "[tone, 0, 1]", kAssigned, "", 0.7f, 0},
      {"FadeOut", "[tone, 0, 0.2]", kPlaying, "", kFreed, 0},
      {"FadeOut", "[../Radio, 0, 0.2]", kPlaying, "Radio", 0.2f, 0},
      {"StopMusic", "[sounds/tone.wav]", kPlaying, "", kFreed, 0},
      {"StopMusic", "[tone]", kPlaying, "", kFreed, 0},
      {"StopMusicByName", "[tone]", kPlaying, "", kFreed, 0},
  };
  for (const Case& test : kCases) {
    SCOPED_TRACE(fmt::format("{} {}", test.method, test.arguments));
    Begin();
    if (test.before == kAssigned) manager().AssignAudioSource(clip, 0, true, false);
    if (test.before == kPlaying) manager().PlayMusic(clip, 1, true, false);
    // The second scene has its own name and is loaded beside the one that holds the manager. The
    // Radio starts at the opposite end from its expected volume, 0 before a fade-in and 1 before a
    // fade-out, so a call that did nothing would show.
    LoadScene(fmt::format(R"(objects:
      - name: Radio
        components: [AudioSource: {{clip: sounds/other.wav, volume: {}}}]
      - name: Script
        components:
          - StateMachine:
              states:
                Idle: {{on: {{Go: Calling}}}}
                Calling:
                  do: [Call: {{target: any(SoundManager), method: {}, args: {}}}])",
                          test.before == kPlaying ? 1 : 0, test.method, test.arguments),
              "Calls");
    Find("Radio").GetComponent<AudioSource>()->Play();
    Get<StateMachine>("Script").SendEvent("Go");
    Step(3);
    const AudioSource* source = *test.heard ? Find(test.heard).GetComponent<AudioSource>()
                                            : manager().FindAudioSource(clip);
    EXPECT_NEAR(source ? source->volume : kFreed, test.volume, 0.01f);
    if (!*test.heard) {
      EXPECT_EQ(source ? manager().GetPlayRequestCount(*source) : 0, test.requests);
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  }
}

TEST_F(Music, IsHeardAtTheMasterVolume) {
  Audio::Get().StartCapture();
  const auto heard = [&] {
    manager().PlayMusic(clip, 1, true, false);
    Run(0.2f);
    const float level = Listen([&] { Run(0.5f); }).both();
    // Frees the clip so that the next call starts a new play at the volume set by then.
    manager().StopMusic(clip);
    return level;
  };
  const float atDefault = heard();
  manager().SetGlobalMusicVolume(3);
  // A volume of 3 is limited to 1, so the ratio is 0.7 / 1. Unlimited it would be about 0.23.
  EXPECT_NEAR(atDefault / heard(), 0.7f, 0.01f);
}

TEST_F(Music, OnlyEightSourcesAreUsedAndOnlyTheFirstManagerStays) {
  // Drops the manager made by the constructor; otherwise that one would be the first.
  Restart();
  std::string sources;
  for (int i = 0; i < 9; ++i) sources += "AudioSource, ";
  LoadScene("objects: [{name: First, components: [" + sources +
            "SoundManager]},"
            "          {name: Second, components: [SoundManager]}]");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("first 8 of 9")));
  EXPECT_EQ(Object::FindInScenes("Second"), nullptr);
  for (int i = 0; i < 9; ++i) {
    const std::string path = fmt::format("sounds/piece{}.wav", i);
    AddFile(path, ToneFile(0.1f));
    // The pieces last only 0.1 s but loop, so every source taken stays busy and the ninth piece
    // finds none.
    manager().PlayMusic(LoadAsset<AudioClip>(path), 1, true, false);
    EXPECT_EQ(manager().FindAudioSource(LoadAsset<AudioClip>(path)) != nullptr, i < 8);
  }
}

}  // namespace
}  // namespace lodestone
