// Saving where the disk says no: a full disk (a small tmpfs the test mounts), a read-only file in a folder
// without write permission, and a file removed between the existence test and the open. After each, the file on
// disk is the old one, whole, no temporary file is left beside it, the program told or carried on, and the text
// can still be saved elsewhere in the same run.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "editor/startup.h"
#include "faults/fault_run.h"
#include "viewer/program.h"

namespace {

using host_test::read_file;
using host_test::write_file;

// A folder the unprivileged runs can enter; `writable` lets them write in it too.
std::string make_folder(const std::string& path, bool writable) {
  std::filesystem::create_directories(path);
  chmod(path.c_str(), writable ? 0777 : 0555);
  return path;
}

std::string backspaces(int count) {
  std::string keys;
  for (int k = 0; k < count; ++k) keys += "{Backspace}";
  return keys;
}

class SaveFaults : public ::testing::Test {
 protected:
  void SetUp() override { chmod(folder.path().c_str(), 0755); }
  // The read-only folders are made writable again, so that the test folder can be removed by a normal user.
  void TearDown() override {
    for (const char* path : {"ro", "out"})
      if (std::filesystem::is_directory(path)) chmod(path, 0755);
  }
  host_test::TestFolder folder;
};

// kirnu opens T.TXT (20,000 bytes on one line), copies the line, pastes it twice (60,000 bytes) and saves over
// T.TXT, which the disk cannot take; after the failure it saves the text under GOOD.TXT instead.
const char kGrowAndSave[] = "{Enter}{F4}{End}{F4}{Ins}{Ins}{F8}{Enter}{Enter}{Enter}{F8}{Esc}{F8}good.txt{Enter}{Esc}";

TEST_F(SaveFaults, EditorOntoFullDisk_OldFileWholeAndTextSavedElsewhere) {
  faults::ScratchDisk disk(folder.path() + "/disk", 64 * 1024);
  if (!disk.available()) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::string old_text(20000, 'k');
  write_file("disk/T.TXT", old_text);
  const host_test::Outcome run = faults::run(faults::kirnu_path(), kGrowAndSave, {"disk/T.TXT", "VGA"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(read_file("disk/T.TXT"), old_text);
  EXPECT_EQ(faults::names_in("disk"), std::vector<std::string>{"T.TXT"});
  EXPECT_EQ(read_file("good.txt"), std::string(60000, 'k') + "\r\n");
}

TEST_F(SaveFaults, EditorIntoReadOnlyFolder_OldFileWholeAndTextSavedElsewhere) {
  make_folder("ro", true);
  write_file("ro/T.TXT", "old text\r\n");
  chmod("ro/T.TXT", 0444);  // a writable file in a read-only folder is saved in place
  make_folder("ro", false);
  make_folder("rw", true);
  const host_test::Outcome run =
      faults::run(faults::kirnu_path(), "{Enter}new {F8}{Enter}{Enter}{Enter}{F8}{Esc}{F8}rw/good.txt{Enter}{Esc}",
                  {"ro/T.TXT", "VGA"}, true);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(read_file("ro/T.TXT"), "old text\r\n");
  EXPECT_EQ(faults::names_in("ro"), std::vector<std::string>{"T.TXT"});
  EXPECT_EQ(read_file("rw/good.txt"), "new old text\r\n");
}

TEST_F(SaveFaults, EditorLeavingWhenTheSaveFails_StaysWithTheText) {
  make_folder("ro", false);
  make_folder("rw", true);
  // Esc with changes: the save to the read-only folder fails, so the editor stays; the next Esc saves elsewhere
  // (the name is kept in the dialog and erased first).
  const host_test::Outcome run = faults::run(
      faults::kirnu_path(), "naan{Esc}ro/x.txt{Enter}{Enter}{Esc}{Home}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}rw/x.txt{Enter}", {}, true);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists("ro/x.txt"));
  EXPECT_EQ(read_file("rw/x.txt"), "naan\r\n");
}

// velormi saves its selections over an old OUT.SEL that it cannot replace. On a full disk the file is created
// but its writing fails: fatal, with the name. In a read-only folder it cannot be created: the dialog says so and
// asks again, and the selections are stored under another name.
struct ViewerCase {
  const char* name;
  bool full_disk;  // else a read-only folder
};

TEST_F(SaveFaults, ViewerSelections_OldFileWholeAndFailureReported) {
  for (const ViewerCase c : {ViewerCase{"full disk", true}, ViewerCase{"read-only folder", false}}) {
    std::filesystem::remove_all("out");
    faults::ScratchDisk disk(folder.path() + "/out", 64 * 1024);
    if (c.full_disk && !disk.available()) continue;
    if (!c.full_disk) make_folder("out", true);
    write_file("out/OUT.SEL", "old selections\r\n");
    if (!c.full_disk) chmod("out/OUT.SEL", 0444);  // a writable one in a read-only folder is saved in place
    std::string collection;
    while (collection.size() < 100000) collection += "naan varugiREn\r\n\r\n";
    write_file("K.TXT", collection);
    if (c.full_disk) disk.fill();
    if (!c.full_disk) make_folder("out", false);
    make_folder("rw", true);
    // out\OUT.SEL, Enter to the overwrite question; where the dialog asks again: a key, the name erased, another.
    const host_test::Outcome run = faults::run(
        faults::velormi_path(),
        "naan{Enter}{ahead}{Esc}out/OUT.SEL{Enter}{Enter}{Enter}" + backspaces(11) + "rw/GOOD.SEL{Enter}{Esc}",
        {"K.TXT", "VGA"}, !c.full_disk);
    EXPECT_EQ(read_file("out/OUT.SEL"), "old selections\r\n") << c.name;
    std::vector<std::string> expected{"OUT.SEL"};
    if (c.full_disk) expected.push_back("filler");
    EXPECT_EQ(faults::names_in("out"), expected) << c.name;
    if (c.full_disk) {
      // The selections were not stored: the exit routine says so with the name.
      EXPECT_EQ(run.code, 9) << c.name << "\n" << run.out.substr(0, 300) << run.err;
      EXPECT_NE(run.out.find("OUT.SEL"), std::string::npos) << c.name;
    } else {
      EXPECT_EQ(run.code, 0) << c.name << "\n" << run.out.substr(0, 300) << run.err;
      EXPECT_TRUE(read_file("rw/good.sel") == collection) << c.name;  // every paragraph matches
    }
    make_folder("out", true);
  }
}

TEST_F(SaveFaults, EditorFileRemovedBeforeItsOpen_ToldAndEmptyTextKeptUnderItsName) {
  write_file("GONE.TXT", "was here\r\n");
  const faults::InProcess run = faults::run_in_process(
      editor::kirnu_program, {"--keys={Enter}{Enter}x{Esc}{Enter}", "GONE.TXT", "VGA"}, [&](faults::FaultyHost& h) {
        h.remove_name = "GONE.TXT";
        h.remove_path = folder.path() + "/GONE.TXT";
      });
  EXPECT_EQ(run.code, 0) << run.messages;
  // The second Enter answered the failure panel; had the file simply been missing it would be a line break.
  EXPECT_EQ(read_file("GONE.TXT"), "x\r\n");
}

TEST_F(SaveFaults, ViewerFileRemovedBeforeThePass_EndsWithItsName) {
  write_file("GONE.TXT", "naan\r\n");
  const faults::InProcess run = faults::run_in_process(
      viewer::velormi_program, {"--keys=naan{Enter}{Enter}{Enter}", "GONE.TXT", "VGA"}, [&](faults::FaultyHost& h) {
        h.remove_name = "GONE.TXT";
        h.remove_path = folder.path() + "/GONE.TXT";
      });
  EXPECT_EQ(run.code, 2) << run.out << run.messages;
  EXPECT_EQ(run.out.rfind("Value returned:\r\n2GONE.TXT", 0), 0u) << run.out;
  EXPECT_EQ(run.opens_of_removed, 2) << "found at start-up, gone for the pass";
}

}  // namespace
