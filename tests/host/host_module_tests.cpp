// The host's modules: a headless run that prints to a file maps neither module nor SDL2, libcups or libharu; a
// run that opens a window loads window.so from the build tree's modules folder, and one that prints to a PDF
// loads printing.so. The dynamic loader's own account of the files it maps (LD_DEBUG=files, on standard error)
// tells which were loaded. A program in an installed layout (bin/ beside lib/kirnu/) takes the modules there,
// and one that cannot be loaded is told: the window's run goes on headless, the printer destination fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/run_program.h"
#include "host/test_folder.h"

namespace {

using host_test::key_echo_path;
using host_test::Outcome;
using host_test::run_program;
using host_test::TestFolder;

const std::string kModules = KV_BINARY_DIR "/lib/kirnu/";

TEST(HostModule, HeadlessRunPrintingToAFile_MapsNoModuleNorTheirLibraries) {
  TestFolder folder;
  Outcome r = run_program(key_echo_path(), {"--headless", "--lpt1=out.prn", "print", "AB"}, "", {"LD_DEBUG=files"});
  ASSERT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("file="), std::string::npos) << "the loader told nothing: " << r.err;
  for (const char* library : {"libSDL2", "libcups", "libhpdf", "window.so", "printing.so"}) {
    EXPECT_EQ(r.err.find(library), std::string::npos) << library << " was loaded:\n" << r.err;
  }
}

TEST(HostModule, PrintingToAPdf_LoadsThePrintingModuleFromTheBuildTree) {
  TestFolder folder;
  Outcome r = run_program(key_echo_path(), {"--headless", "--lpt1=out.pdf", "print", "AB\f"}, "", {"LD_DEBUG=files"});
  EXPECT_EQ(r.out, "status 90\nstatus 90\nstatus 90\n");
  EXPECT_NE(r.err.find("file=" + kModules + "printing.so"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("libhpdf"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("libSDL2"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::exists("out.pdf"));
}

// key_echo copied into FOLDER/bin, with FOLDER/lib/kirnu/FILE a file that is no shared object.
std::string installed_with_broken_module(const std::string& folder, const char* file) {
  std::filesystem::create_directories(folder + "/bin");
  std::filesystem::create_directories(folder + "/lib/kirnu");
  std::filesystem::copy_file(key_echo_path(), folder + "/bin/key_echo");
  host_test::write_file(folder + "/lib/kirnu/" + file, "not a shared object\n");
  return folder + "/bin/key_echo";
}

TEST(HostModule, PrintingModuleThatCannotBeLoaded_FailsThePdfDestinationWithItsReason) {
  TestFolder folder;
  const std::string program = installed_with_broken_module(folder.path(), "printing.so");
  Outcome r = run_program(program, {"--headless", "--lpt1=out.pdf", "print", "A"});
  EXPECT_EQ(r.out, "status 09\n");  // a destination that cannot be opened
  EXPECT_NE(r.err.find("no PDF could be made: the module " + folder.path() + "/bin/../lib/kirnu/printing.so "
                       "could not be loaded"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists("out.pdf"));
}

// A program copied out of the build tree, with no modules beside it, never loads the build tree's modules: it is
// told that the one beside it is missing.
TEST(HostModule, ProgramCopiedOutOfTheBuildTree_LoadsNoModuleOfTheBuildTree) {
  TestFolder folder;
  std::filesystem::create_directories(folder.path() + "/bin");
  std::filesystem::copy_file(key_echo_path(), folder.path() + "/bin/key_echo");
  Outcome r = run_program(folder.path() + "/bin/key_echo", {"--headless", "--lpt1=out.pdf", "print", "A"}, "",
                          {"LD_DEBUG=files"});
  EXPECT_EQ(r.out, "status 09\n");
  EXPECT_NE(r.err.find("the module " + folder.path() + "/bin/../lib/kirnu/printing.so is missing"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("file=" + kModules), std::string::npos) << r.err;
}

#ifdef KV_HOST_WINDOW
TEST(HostModule, WindowRun_LoadsTheWindowModuleFromTheBuildTreeAndSdl2WithIt) {
  Outcome r = run_program(key_echo_path(), {"--keys=q{Esc}"}, "",
                          {"LD_DEBUG=files", "SDL_VIDEODRIVER=dummy", host_test::window_asan_options()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("file=" + kModules + "window.so"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("libSDL2"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("running headless"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("printing.so"), std::string::npos) << r.err;
}

TEST(HostModule, WindowModuleThatCannotBeLoaded_IsToldAndTheScriptedRunGoesOnHeadless) {
  TestFolder folder;
  const std::string program = installed_with_broken_module(folder.path(), "window.so");
  Outcome r = run_program(program, {"--keys=q{Esc}"}, "", {"SDL_VIDEODRIVER=dummy", host_test::window_asan_options()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("no window can be opened: the module " + folder.path() + "/bin/../lib/kirnu/window.so "
                       "could not be loaded"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("; running headless"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("key 1071"), std::string::npos) << r.out;  // q reached the program all the same
}
#endif

}  // namespace
