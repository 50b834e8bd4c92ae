// file_exists asks DOS through the emulated PC; the name is upper-cased in place first.
#include <gtest/gtest.h>

#include "core/prompt/prompt.h"
#include "pc/fake_host.h"
#include "pc/pc.h"

TEST(FileExists, OpensForReading_UpperCasesNameAndClosesIt) {
  pc::FakeHost host;
  host.files["POEM.TXT"] = "naan\r\n";
  auto m = pc::make_machine(host, false);
  char present[] = "poem.txt";
  char missing[] = "gone.txt";
  EXPECT_TRUE(prompt::file_exists(*m, present));
  EXPECT_STREQ(present, "POEM.TXT");
  EXPECT_FALSE(prompt::file_exists(*m, missing));
  EXPECT_STREQ(missing, "GONE.TXT");
  EXPECT_EQ(host.open_files, 0);
}
