// A list file naming files that cannot be read: a folder, a file without read permission, a named pipe with
// no writer, a link to nothing. In the middle of the list they are passed over and the pass goes on; as the last
// entry they end the program with exit code 2 and the name, after the pass. No run hangs.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "faults/fault_run.h"
#include "viewer_e2e/velormi_run.h"

namespace {

using host_test::write_file;

struct Unreadable {
  const char* name;
  bool needs_unprivileged;  // permissions do not hold for root
  void (*make)(const char* path);
};

// kind                                 unprivileged  how it is made
const Unreadable kUnreadable[] = {
    {"FOLDER.TXT",  false, [](const char* p) { std::filesystem::create_directory(p); }},
    {"NOREAD.TXT",  true,  [](const char* p) { write_file(p, "naan\\r\\n"); chmod(p, 0); }},
    {"PIPE.TXT",    false, [](const char* p) { mkfifo(p, 0666); }},
    {"NOWHERE.TXT", false, [](const char* p) { std::filesystem::create_symlink("MISSING.TXT", p); }},
};

class ListFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    chmod(folder.path().c_str(), 0755);
    write_file("A.TXT", "naan varugiREn\r\n\r\navan\r\n");
    write_file("B.TXT", "ithu naan\r\n");
    for (const Unreadable& u : kUnreadable) u.make(u.name);
  }
  host_test::TestFolder folder;
};

TEST_F(ListFaults, UnreadableInTheMiddle_PassedOver) {
  for (const Unreadable& u : kUnreadable) {
    write_file("L.LST", std::string("A.TXT\r\n") + u.name + "\r\nB.TXT\r\n");
    const host_test::Outcome run =
        faults::run(faults::velormi_path(), "naan{Enter}{Enter}{Enter}{Esc}{Esc}", {"@L.LST", "VGA"},
                    u.needs_unprivileged);
    EXPECT_EQ(run.code, 0) << u.name << "\n" << run.out.substr(0, 300) << run.err;
    EXPECT_NE(run.out.find(viewer_e2e::counts_line(3, "naan", 2)), std::string::npos) << u.name << run.out;
  }
}

TEST_F(ListFaults, UnreadableLast_EndsWithCode2AndTheName) {
  for (const Unreadable& u : kUnreadable) {
    write_file("L.LST", std::string("A.TXT B.TXT ") + u.name);
    const host_test::Outcome run =
        faults::run(faults::velormi_path(), "naan{Enter}{Enter}{Enter}{Esc}{Esc}", {"@L.LST", "VGA"},
                    u.needs_unprivileged);
    EXPECT_EQ(run.code, 2) << u.name << "\n" << run.out.substr(0, 300) << run.err;
    EXPECT_EQ(run.out.rfind(std::string("Value returned:\r\n2") + u.name, 0), 0u) << u.name << run.out;
  }
}

TEST_F(ListFaults, UnreadableAsTheOnlyFile_RefusedAtStartUp) {
  for (const Unreadable& u : kUnreadable) {
    const host_test::Outcome run = faults::run(faults::velormi_path(), "naan{Enter}", {u.name, "VGA"},
                                               u.needs_unprivileged);
    EXPECT_EQ(run.code, 2) << u.name << "\n" << run.out.substr(0, 300) << run.err;
    EXPECT_EQ(run.out.rfind(std::string("Value returned:\r\n2") + u.name, 0), 0u) << u.name << run.out;
  }
}

}  // namespace
