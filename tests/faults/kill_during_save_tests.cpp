// Saves cut short by SIGKILL. A preloaded library (kill_at_step.cpp) numbers every step by which a file reaches
// the disk (writes to regular files, flushes, renames); one run that is not cut learns how many there are, then
// kirnu and velormi are killed before each of them in turn (or before many of them spread over a long save).
// After every cut the file on disk is the whole old file or the whole new one, and the next run of the program
// on a file in that folder removes any temporary the killed one left.
#include <filesystem>
#include <string>
#include <vector>

#include "faults/fault_run.h"

namespace {

using host_test::read_file;
using host_test::write_file;

// One save to cut: the program, its key script and words, the file it writes and what that file held before.
struct SaveCase {
  const char* name;
  std::string program;
  std::string keys;
  std::vector<std::string> words;
  std::string file;       // the file the save replaces
  std::string old_text;
  std::string leave_keys;  // a later run on the same file that saves nothing
};

// The program under the step counter: killed before step `kill_at` (0: never), the count of a whole run
// written to `count_file`.
host_test::Outcome run_counted(const SaveCase& c, const std::string& keys, long kill_at,
                               const std::string& count_file) {
  std::vector<std::string> args{"-s", "KILL", faults::kHangSeconds, c.program, "--headless", "--keys=" + keys};
  args.insert(args.end(), c.words.begin(), c.words.end());
  const char* asan = std::getenv("ASAN_OPTIONS");
  return host_test::run_program(
      "/usr/bin/timeout", args, "",
      {std::string("LD_PRELOAD=") + KV_KILL_SHIM, "KV_KILL_AT=" + std::to_string(kill_at),
       "KV_STEP_COUNT_FILE=" + count_file,
       // the sanitizer runtime need not come first when the counter is preloaded before it
       std::string("ASAN_OPTIONS=") + (asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0"});
}

// The steps to cut at: every one of a short save, else the first ones and others spread to the last.
std::vector<long> cut_points(long steps) {
  std::vector<long> points;
  constexpr long kEvery = 40;
  for (long s = 1; s <= steps; s += (steps <= kEvery || s < 10) ? 1 : steps / kEvery) points.push_back(s);
  if (points.back() != steps) points.push_back(steps);
  return points;
}

class KillDuringSave : public ::testing::Test {
 protected:
  host_test::TestFolder folder;
};

TEST_F(KillDuringSave, EveryCut_LeavesTheOldFileOrTheNewOne_AndTheNextRunClearsTemporaries) {
  std::string collection;
  while (collection.size() < 3000000) collection += "naan varugiREn\r\nthamizh pEsu\r\n\r\n";
  const std::vector<SaveCase> cases = {
      // kirnu opens 20,000 bytes on one line, pastes it twice and saves over it
      {"kirnu", faults::kirnu_path(), "{Enter}{F4}{End}{F4}{Ins}{Ins}{F8}{Enter}{Enter}{Esc}", {"T.TXT", "VGA"},
       "T.TXT", std::string(20000, 'k'), "{Enter}{Esc}"},
      // velormi saves every paragraph holding "naan" of a 3 MB collection over an old selections file
      {"velormi", faults::velormi_path(), "naan{Enter}{ahead}{Esc}OUT.SEL{Enter}{Enter}{Esc}{Esc}",
       {"K.TXT", "VGA"}, "OUT.SEL", "old selections\r\n", "{Esc}{Esc}{Esc}"},
  };
  const std::string count_file = folder.path() + "/../" + std::filesystem::path(folder.path()).filename().string() +
                                 ".steps";
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
    write_file("K.TXT", collection);
    write_file(c.file, c.old_text);
    const std::vector<std::string> names = faults::names_in(".");

    // The whole save once: its steps and the new file.
    const host_test::Outcome whole = run_counted(c, c.keys, 0, count_file);
    ASSERT_EQ(whole.code, 0) << whole.err;
    const std::string new_text = read_file(c.file);
    ASSERT_NE(new_text, c.old_text);
    const long steps = std::stol(read_file(count_file));
    std::filesystem::remove(count_file);
    ASSERT_GT(steps, 1);

    int old_seen = 0, new_seen = 0;
    for (const long at : cut_points(steps)) {
      SCOPED_TRACE("killed before step " + std::to_string(at) + " of " + std::to_string(steps));
      write_file(c.file, c.old_text);
      const host_test::Outcome cut = run_counted(c, c.keys, at, count_file);
      EXPECT_EQ(cut.code, 128 + SIGKILL) << cut.err;
      const std::string now = read_file(c.file);
      EXPECT_TRUE(now == c.old_text || now == new_text) << now.size() << " bytes, neither old nor new";
      (now == c.old_text ? old_seen : new_seen) += 1;

      const host_test::Outcome next = faults::run(c.program, c.leave_keys, c.words);
      EXPECT_EQ(faults::names_in("."), names) << "a temporary was left after the next run";
      EXPECT_EQ(read_file(c.file), now) << "the next run changed the file";
    }
    std::filesystem::remove(count_file);  // written only by a cut that came too late to kill
    EXPECT_GT(old_seen, 0);  // cuts before the new file took the old one's place
    EXPECT_GT(new_seen, 0);  // and after
  }
}

}  // namespace
