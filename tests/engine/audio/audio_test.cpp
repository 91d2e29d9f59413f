/*
 * Checks sound by running the engine and measuring what comes out: loudness at each ear, how long
 * a source plays, and the samples it reports. The Sound fixture gives its tests a listener and a
 * speaker with a one-second tone that waits for Play, while the last test goes through the game's
 * own sound files and needs no scene.
 */
#include "engine/audio/audio.h"

#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "support/engine_test.h"
#include "support/sound.h"

namespace lodestone {
namespace {

class Sound : public EngineTest {
 protected:
  Sound() {
    AddFile("sounds/tone.wav", ToneFile(1));
    LoadScene(R"(objects:
      - {name: Ears, components: [AudioListener]}
      - name: Speaker
        components: [AudioSource: {clip: sounds/tone.wav, playOnAwake: false}])");
    source = Get<AudioSource>("Speaker");
  }

  /// Once the last change has taken effect.
  Loudness Heard() {
    Run(0.1f);
    return Listen([&] { Run(0.2f); });
  }

  Handle<AudioSource> source;
};

TEST_F(Sound, APlacedSourceIsLouderOnItsSideAndWhenNearAndInFront) {
  Audio::Get().StartCapture();
  source->loop = true;
  source->spatialBlend = 1;
  source->object().SetPosition({2, 0, 0});
  source->Play();
  const Loudness near = Heard();
  EXPECT_GT(near.right, 1.3f * near.left);

  source->object().SetPosition({8, 0, 0});
  // Loudness falls with distance: from 2 to 8 is four times as far, so a quarter is left.
  EXPECT_NEAR(Heard().right / near.right, 0.25f, 0.02f);
  // Turned about, the listener has the speaker on the left, so the left ear is compared from here
  // on.
  Find("Ears").SetEulerAngles({0, 180, 0});
  const Loudness turned = Heard();
  EXPECT_GT(turned.left, 1.3f * turned.right);

  source->spatializer = Audio::Get().CreateSpatializer(true);
  // At an alpha of 0.5 the source is directional: facing the listener it loses nothing, facing
  // away it all but falls silent.
  Audio::Get().FindSpatializer(source->spatializer)->source.alpha = 0.5f;
  source->object().LookAt(kZero);
  EXPECT_NEAR(Heard().left / turned.left, 1, 0.02f);
  source->object().LookAt({20, 0, 0});
  EXPECT_LT(Heard().left / turned.left, 0.02f);
}

TEST_F(Sound, StartsAndEndsOnTimeWithNoOutputAtAll) {
  struct Case {
    const char* name;
    std::function<void()> start;
    float lasts;
  };
  const Case kCases[] = {
      {"plain", [&] { source->Play(); }, 1},
      {"delayed", [&] { source->PlayDelayed(0.5f); }, 1.5f},
      {"one-shot", [&] { source->PlayOneShot(source->clip()); }, 1},
      {"cut short",
       [&] { source->Play(), source->SetScheduledEndTime(Audio::Get().clock() + 0.3); }, 0.3f},
      {"twice the pitch", [&] { source->pitch = 2, source->Play(); }, 0.5f},
      {"backwards", [&] { source->pitch = -1, source->SetTime(0.4f), source->Play(); }, 0.4f},
  };
  // The cases share one source and the pitch set by one stays for the next, so those that count on
  // normal pitch come first.
  for (const auto& [name, start, lasts] : kCases) {
    const double began = Time::now();
    start();
    ASSERT_TRUE(RunUntil([&] { return !source->isPlaying(); })) << name;
    // The end is noticed only between frames, hence the allowance of a frame and a half.
    EXPECT_NEAR(Time::now() - began, lasts, 1.5 * frameTime) << name;
  }
  // At pitch 0 the source never gets to the end: still playing after twice the clip's length, and
  // still at 0.
  source->pitch = 0;
  source->Play();
  Run(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

TEST_F(Sound, GivesItsRecentSamplesAndTheirSpectrum) {
  source->volume = 0.5f;
  source->Play();
  Run(0.5f);
  std::vector<float> data(512);
  source->GetOutputData(data, 0);
  // The volume of 0.5 halves the tone's own peak of 0.5.
  EXPECT_NEAR(std::ranges::max(data), 0.25f, 0.01f);
  source->GetSpectrumData(data, 0, SpectrumWindow{});
  // The bins split the range up to half the sample rate evenly. At 48000 Hz, for example, 24000 /
  // 512 is about 46.9 Hz a bin, which puts 441 Hz in bin 9; the answer can be no finer than one
  // bin.
  const float hertzPerBin = Audio::kSampleRate / 2.0f / data.size();
  EXPECT_NEAR((std::ranges::max_element(data) - data.begin()) * hertzPerBin, 441, hertzPerBin);
}

TEST_F(Sound, ADamagedFileIsAnErrorThatNamesIt) {
  // Twenty bytes are less than a WAV header takes up, so the file breaks off before any sound.
  AddFile("sounds/broken.wav", ToneFile(1).substr(0, 20));
  EXPECT_EQ(LoadAsset<AudioClip>("sounds/broken.wav"), nullptr);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith("sounds/broken.wav: ")));
}

TEST_F(EngineTest, TheGamesSoundsAreAudibleAndNeitherClipNorClick) {
  const std::vector<std::string> paths = Content::Get().List("sounds");
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const AudioClip& clip = *Handle<AudioClip>(LoadAsset<AudioClip>(path));
    const std::span<const int16_t> samples = clip.samples();
    int peak = 0;
    int steepest = 0;
    // Channels are interleaved, so the sample before in the same channel lies channels() back; in
    // stereo, sample 2 is compared with sample 0. Starting there keeps the index from going below
    // 0.
    for (size_t i = clip.channels(); i < samples.size(); ++i) {
      peak = std::max(peak, std::abs(samples[i]));
      steepest = std::max(steepest, std::abs(samples[i] - samples[i - clip.channels()]));
    }
    EXPECT_GT(peak, INT16_MAX / 50);
    EXPECT_LT(peak, INT16_MAX * 0.98);

    const int first = samples.front();
    const int last = samples[samples.size() - clip.channels()];
    if (path.ends_with("_loop.wav") || path.ends_with(".ogg")) {
      // When a loop comes round, the last sample is followed by the first, so that step may be no
      // larger than the steepest one inside the clip.
      EXPECT_LE(std::abs(first - last), steepest + 1) << "the seam stands out, rounding aside";
    } else {
      // A sound that plays once must start and end near silence, below 327 of 32767, or its edges
      // would click.
      EXPECT_LT(std::max(std::abs(first), std::abs(last)), INT16_MAX / 100);
    }
  }
}

}  // namespace
}  // namespace lodestone
