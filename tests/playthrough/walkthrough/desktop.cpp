/*
 * Plays legs with a desktop pilot and records what each puzzle cost in tries, deaths, throws and
 * time. While a leg is in play, a hook run after each frame throws as soon as the player is dead,
 * which unwinds out of whatever the leg was doing. PlayAct catches that, or a Stuck, and decides
 * which leg comes next; too many of either end the run with a reason. Table then sums up several
 * runs by puzzle.
 */
#include "desktop.h"

#include <algorithm>
#include <map>

#include "game/artifact/throwable.h"
#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "game/player/player_controller.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

constexpr float kLongestRespawn = 30;

/// Thrown out of whatever the leg was doing, on the frame the player dies.
struct Died {};
/// The run ends, for the reason given.
struct GaveUp : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Without an artifact in the world the answer is no, whatever the state asked for.
bool ArtifactIs(Throwable::State state) {
  return Throwable::Instance && Throwable::Instance->ArtifactState() == state;
}

bool IsDead() {
  return PlayerController::Instance && PlayerController::Instance->CurState() == State::kDead;
}

// Sorts its own copy. An even count gives the upper of the two middle values, so 1, 2, 3, 10
// yields 3; an empty list gives zero.
template <class T>
T Median(std::vector<T> values) {
  std::ranges::sort(values);
  return values.empty() ? T{} : values[values.size() / 2];
}

// Good for one run: it resets the shared miss counter and owns the pilot's frame hook while it
// lives. The hook captures `this`, so the destructor has to take it away.
class Run {
 public:
  Run(DesktopPilot& pilot, uint64_t seed) : pilot_(pilot) {
    run_.seed = seed;
    misses = 0;
    pilot_.afterFrame = [this] {
      // Without the flag, the frames that pass while waiting for the respawn would throw again,
      // outside the try block that catches it.
      if (watching_ && IsDead()) throw Died{};
    };
  }
  ~Run() { pilot_.afterFrame = nullptr; }

  DesktopRun Play(int firstAct) {
    return Playing([&] {
      for (int number = firstAct; number <= kActs; ++number) PlayAct(ActNumbered(number));
      AwaitMainMenu(pilot_);
    });
  }

  DesktopRun PlayLegs(const Act& legs) {
    return Playing([&] { PlayAct(legs); });
  }

 private:
  // GaveUp is thrown from inside PlayAct's handlers, whose sibling handlers cannot catch it, so it
  // arrives here. A Stuck gets this far from outside a leg, as from the wait for the main menu.
  DesktopRun Playing(const std::function<void()>& play) {
    try {
      play();
    } catch (const GaveUp& reason) {
      run_.failure = reason.what();
    } catch (const Stuck& stuck) {
      run_.failure = Describe(stuck.what());
    }
    return run_;
  }

  // The index moves on after a success, goes to the respawn checkpoint's leg after a death, and
  // stays after a Stuck.
  void PlayAct(const Act& act) {
    bool walkBack = false;
    for (size_t leg = 0; leg < act.size();) {
      // Fetched anew each time round, because adding a puzzle can move the vector's elements and
      // leave older references dangling.
      PuzzleCost& cost = CostOf(act[leg].checkpoint);
      current_ = &cost;
      const double start = Time::now();
      // Both counters only run on, so a go is charged the difference: misses rising from 4 to 6
      // make three tries.
      const int missed = misses, threw = pilot_.throws;
      const auto tally = [&] {
        watching_ = false;
        cost.tries += 1 + misses - missed;
        cost.throws += pilot_.throws - threw;
        cost.seconds += Time::now() - start;
      };
      try {
        watching_ = true;
        // The flag is cleared before walking back; if that walk gets stuck as well, the handler
        // sets it again and counts another retry.
        if (std::exchange(walkBack, false)) WalkBack(act[leg]);
        AwaitStart(pilot_, act[leg]);
        act[leg].play(pilot_);
        // A leg that stops short of the next checkpoint has failed, there and not further on.
        if (leg + 1 < act.size()) AwaitStart(pilot_, act[leg + 1]);
        tally();
        // Kept over repeated goes and dropped once the leg is through, so a failure message quotes
        // only trouble since the last success.
        firstStuck_.clear();
        ++leg;
      } catch (const Died&) {
        tally();
        pilot_.LetGoOfEverything();
        // The limit itself is still allowed: with 6, the seventh death ends the run. The count
        // carries over when the leg is replayed.
        if (++cost.deaths > kMostDeaths) Fail("died too often");
        const size_t back = Respawn(act);
        // Charged to the puzzle that killed: dying in leg 3 and waking at leg 2 adds one to leg
        // 3's set-backs, and play resumes from 2.
        cost.setBacks += back < leg;
        leg = back;
      } catch (const Stuck& stuck) {
        tally();
        pilot_.LetGoOfEverything();
        if (firstStuck_.empty()) firstStuck_ = stuck.what();
        const std::string_view what = stuck.what();
        // Keeps the text before the first comma, or all of it if there is none, so that Table can
        // count equal places together.
        cost.lostAt.emplace_back(what.substr(0, what.find(',')));
        if (++cost.retries > kMostRetries) Fail("gave up");
        walkBack = true;
      }
    }
  }

  /// Alive but not where the leg meant to be, as after a flight that fell short, a person calls the
  /// artifact back and walks back to the checkpoint to try again.
  void WalkBack(const Leg& leg) {
    constexpr float kToStand = 5;
    // A stone still held is let go of first.
    if (PlayerController::Instance->CurState() == State::kTK) pilot_.LetGo();
    Require(pilot_.WaitUntil(StandsReady, kToStand));
    // A failed recall is ignored; the walk back goes ahead without the artifact.
    if (!ArtifactIs(Throwable::State::kAttached)) (void)pilot_.Recall();
    const Object* checkpoint = Object::FindInScenes(CheckpointObject(leg.checkpoint));
    Require(checkpoint && pilot_.WalkTo(checkpoint->position()));
  }

  /// "ACT2_000.Tower" is the object "Tower".
  static std::string CheckpointObject(std::string_view checkpoint) {
    const size_t dot = checkpoint.find('.');
    return std::string(dot == std::string_view::npos ? checkpoint : checkpoint.substr(dot + 1));
  }

  /// Waits until the player stands again, and gives the leg of the checkpoint there.
  size_t Respawn(const Act& act) {
    if (!pilot_.WaitUntil([] { return !IsDead() && StandsReady(); }, kLongestRespawn)) {
      Fail("never came back from the dead");
    }
    // The game's own record of the last checkpoint decides, and it may name an earlier leg than
    // the one that was being played.
    const auto from = std::ranges::find(act, CheckPoint::LastCheckPointName, &Leg::checkpoint);
    if (from == act.end()) Fail("came back at a checkpoint of no leg");
    return static_cast<size_t>(from - act.begin());
  }

  // A puzzle played again adds to its existing entry, so entries stay unique and in the order
  // first reached.
  PuzzleCost& CostOf(const std::string& checkpoint) {
    const auto found = std::ranges::find(run_.puzzles, checkpoint, &PuzzleCost::puzzle);
    if (found != run_.puzzles.end()) return *found;
    return run_.puzzles.emplace_back(PuzzleCost{.puzzle = checkpoint});
  }

  [[noreturn]] void Fail(std::string_view what) { throw GaveUp(Describe(what)); }

  std::string Describe(std::string_view what) const {
    // Stands in when nothing has been played yet and `current_` is still null.
    const PuzzleCost none;
    const PuzzleCost& cost = current_ ? *current_ : none;
    return fmt::format("seed {}, puzzle {}: {} ({} tries, {} deaths so far){}", run_.seed,
                       cost.puzzle, what, cost.tries, cost.deaths,
                       firstStuck_.empty() ? "" : "; first " + firstStuck_);
  }

  DesktopPilot& pilot_;
  DesktopRun run_;
  bool watching_ = false;
  /// Why the player first had to walk back.
  std::string firstStuck_;
  // Points into `run_.puzzles`, so it must be set again whenever an entry is added.
  const PuzzleCost* current_ = nullptr;
};

}  // namespace

DesktopRun PlayAtTheDesktop(DesktopPilot& pilot, uint64_t seed, int firstAct) {
  return Run(pilot, seed).Play(firstAct);
}

DesktopRun PlayLegsAtTheDesktop(DesktopPilot& pilot, uint64_t seed, const Act& legs) {
  return Run(pilot, seed).PlayLegs(legs);
}

std::string Table(const std::vector<DesktopRun>& runs) {
  // The map sorts by name; this keeps the order in which the puzzles were first met.
  std::vector<std::string> order;
  std::map<std::string, std::vector<PuzzleCost>> byPuzzle;
  for (const DesktopRun& run : runs) {
    for (const PuzzleCost& cost : run.puzzles) {
      if (!byPuzzle.contains(cost.puzzle)) order.push_back(cost.puzzle);
      byPuzzle[cost.puzzle].push_back(cost);
    }
  }
  std::string table = fmt::format(
      "| puzzle | runs | median tries | worst tries | deaths | most deaths in a run | sent back "
      "| walked back | median throws | median time |\n|---|---|---|---|---|---|---|---|---|---|\n");
  for (const std::string& puzzle : order) {
    // Never empty, since a name enters `order` together with its first cost; taking the maximum
    // below relies on that. Its size is the number of runs that reached the puzzle.
    const std::vector<PuzzleCost>& costs = byPuzzle[puzzle];
    std::vector<int> tries, deaths, throws;
    std::vector<double> seconds;
    int setBacks = 0, retries = 0;
    for (const PuzzleCost& cost : costs) {
      tries.push_back(cost.tries);
      deaths.push_back(cost.deaths);
      throws.push_back(cost.throws);
      seconds.push_back(cost.seconds);
      setBacks += cost.setBacks;
      retries += cost.retries;
    }
    table += fmt::format("| {} | {} | {} | {} | {} | {} | {} | {} | {} | {:.0f} s |\n", puzzle,
                         costs.size(), Median(tries), std::ranges::max(tries),
                         std::accumulate(deaths.begin(), deaths.end(), 0), std::ranges::max(deaths),
                         setBacks, retries, Median(throws), Median(seconds));
  }
  for (const std::string& puzzle : order) {
    std::map<std::string, int> places;
    for (const PuzzleCost& cost : byPuzzle[puzzle]) {
      for (const std::string& place : cost.lostAt) ++places[place];
    }
    if (places.empty()) continue;
    table += fmt::format("\nWalked back in {}:", puzzle);
    for (const auto& [place, count] : places) table += fmt::format(" {} ({}),", place, count);
    // Each place ends in a comma, and the last one becomes the full stop.
    table.back() = '.';
  }
  table += '\n';
  const auto finished = std::ranges::count_if(runs, [](auto& run) { return run.failure.empty(); });
  table += fmt::format("{} of {} runs finished.\n", finished, runs.size());
  for (const DesktopRun& run : runs) {
    if (!run.failure.empty()) table += fmt::format("- {}\n", run.failure);
  }
  return table;
}

}  // namespace lodestone::walkthrough
