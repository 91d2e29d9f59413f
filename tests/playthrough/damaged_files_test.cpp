// The short form of fuzzing: the same targets, under a fixed series of small mutations.

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "fuzz/targets.h"

namespace lodestone {
namespace {

// Each change draws its places afresh, as the one before may have altered the length; once nothing
// is left there is no index to draw, so the loop ends early.
std::string Mutated(std::string bytes, RandomStream& random) {
  const auto place = [&] { return random.Range(0, static_cast<int>(bytes.size())); };
  for (int changes = random.Range(1, 4); changes > 0 && !bytes.empty(); --changes) {
    const int at = place();
    const int kind = random.Range(0, 6);
    if (kind == 0) {
      // `erase` stops at the end of the string: six bytes asked for at index 5 of 8 remove three.
      bytes.erase(at, random.Range(1, 9));
    } else if (kind == 1) {
      bytes.insert(at, bytes.substr(place(), 12));
    } else {
      bytes[at] = kind == 2 ? bytes[place()] : static_cast<char>(random.Next());
    }
  }
  return bytes;
}

class DamagedFiles : public testing::TestWithParam<std::string> {};

TEST_P(DamagedFiles, AreRefusedOrSurvived) {
  constexpr int kInputs = 1500;
  const std::unique_ptr<FuzzTarget> target = FuzzTarget::Named(GetParam());
  const std::vector<std::string> seeds = target->Seeds();
  RandomStream random;
  int accepted = 0;
  // One stream both picks the seed and mutates it, so an extra draw in `Mutated` changes the
  // inputs that follow.
  for (int i = 0; i < kInputs; ++i) accepted += target->Feed(Mutated(random.Pick(seeds), random));
  // With none accepted the inputs would only exercise refusal; with all accepted, no damage was
  // noticed.
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, kInputs);
}

INSTANTIATE_TEST_SUITE_P(Target, DamagedFiles,
                         testing::Values("checkpoint", "preferences", "scene"),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace lodestone
