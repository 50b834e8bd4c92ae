// The window module: a headless run maps neither the module nor SDL2, and a run that opens a window loads the
// module from the build tree's modules folder, which brings SDL2. The dynamic loader's own account of the files
// it maps (LD_DEBUG=files, on standard error) tells which were loaded.
#include <gtest/gtest.h>

#include <string>

#include "host/run_program.h"

namespace {

using host_test::key_echo_path;
using host_test::Outcome;
using host_test::run_program;

TEST(HostModule, HeadlessRun_MapsNeitherTheWindowModuleNorSdl2) {
  Outcome r = run_program(key_echo_path(), {"--headless", "--keys=q{Esc}"}, "", {"LD_DEBUG=files"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("file="), std::string::npos) << "the loader told nothing: " << r.err;
  EXPECT_EQ(r.err.find("libSDL2"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("window.so"), std::string::npos) << r.err;
}

#ifdef KV_HOST_WINDOW
TEST(HostModule, WindowRun_LoadsTheModuleFromTheBuildTreeAndSdl2WithIt) {
  Outcome r = run_program(key_echo_path(), {"--keys=q{Esc}"}, "",
                          {"LD_DEBUG=files", "SDL_VIDEODRIVER=dummy", host_test::window_asan_options()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("file=" KV_BINARY_DIR "/lib/kirnu/window.so"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("libSDL2"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("running headless"), std::string::npos) << r.err;
}
#endif

}  // namespace
