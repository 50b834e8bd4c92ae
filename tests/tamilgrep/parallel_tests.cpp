// The collection searched in shares by GNU parallel, as the README shows it for many machines, here with job
// slots on this machine (and "-S :", the local host as a login): the output, kept in the order of the shares,
// is the same as one tamilgrep over the whole collection. A file name that a shell would run as a command is
// passed as a name only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "collection.h"

namespace {

constexpr const char* kParallel = "/usr/bin/parallel";

// parallel --will-cite -q -k SLOTS -N SHARE tamilgrep ARGS... -- {} :::: NAMES.TXT
host_test::Outcome in_shares(const std::vector<std::string>& slots, int share, const std::vector<std::string>& args) {
  std::vector<std::string> all{"--will-cite", "-q", "-k"};
  all.insert(all.end(), slots.begin(), slots.end());
  all.insert(all.end(), {"-N", std::to_string(share), TAMILGREP_PATH, "-j", "2"});
  all.insert(all.end(), args.begin(), args.end());
  all.insert(all.end(), {"--", "{}", "::::", "NAMES.TXT"});
  return host_test::run_program(kParallel, all);
}

TEST(ParallelShares, LocalSlotsAndLoginColon_SameOutputAsOneRun) {
  ASSERT_TRUE(std::filesystem::exists(kParallel)) << "GNU parallel is missing (scripts/packages.sh)";
  host_test::TestFolder folder;
  tamilgrep_test::write_collection();
  const std::string odd = "a b;$(touch PWNED) 'q'.txt";
  tamilgrep_test::write_file(odd, "naan thamizh\r\n");
  tamilgrep_test::write_file("LIST.TXT", tamilgrep_test::read_file("LIST.TXT") + odd + "\n");
  tamilgrep_test::write_file("NAMES.TXT", tamilgrep_test::without_cr(tamilgrep_test::read_file("LIST.TXT")));

  struct Way {
    const char* name;
    std::vector<std::string> slots;
    int share;
  };
  const Way kWays[] = {
      {"three local job slots, two files a job", {"-j", "3"}, 2},
      {"four slots on the login \":\"", {"-S", "4/:"}, 1},
  };
  const std::vector<std::vector<std::string>> kSearches = {{"thamizh"}, {"-c", "--mode=begin", "ka"}, {"--json", "naan"}};
  for (const auto& search : kSearches) {
    std::vector<std::string> whole = search;
    whole.push_back("@LIST.TXT");
    const auto one = tamilgrep_test::tamilgrep(whole);
    ASSERT_EQ(one.code, 0) << one.err;
    for (const Way& w : kWays) {
      const auto shares = in_shares(w.slots, w.share, search);
      EXPECT_EQ(shares.err, "") << w.name;
      EXPECT_TRUE(shares.out == one.out) << w.name << ": " << search[0] << " differs from one run";
    }
  }
  EXPECT_FALSE(std::filesystem::exists("PWNED")) << "a file name was run as a command";
}

}  // namespace
