/*
 * Exercises the DOS-style file calls on real files: a created file gathers its text apart from the
 * old one, a close puts it in place, and a discard or a failure leaves the old file whole. Each
 * HostFiles test works inside its own TestFolder as the current folder, so counting the
 * directory's entries shows whether a temporary file was left. The calls return 0 or a DOS error
 * code. Settings that belong to the whole process, such as the umask and the file size limit, are
 * put back or changed in a child.
 */
#include "host/host_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/background_flush.h"
#include "pc/pc.h"
#include "test_folder.h"

namespace {

using host_test::read_file;
using host_test::TestFolder;
using host_test::write_file;

// Hands the error code to the caller and checks that a failing write reports zero bytes. A write
// that may stop part way therefore calls host_file_write directly.
uint16_t write_text(pc::HostFile* f, const std::string& text) {
  uint32_t done = 0;
  uint16_t r = host::host_file_write(f, text.data(), static_cast<uint32_t>(text.size()), &done);
  EXPECT_EQ(done, r == 0 ? done : 0u);
  return r;
}

mode_t mode_of(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

TEST(HostFiles, Create_ReplacesTheOldFileOnlyWhenClosed_KeepingItsMode) {
  TestFolder folder;
  write_file("Story.txt", "old text");
  // Not the 0644 a new file would usually get, so a mode that was not carried over shows up.
  chmod("Story.txt", 0640);
  // Giving a file to another owner takes root, so ownership is set and checked only then.
  bool can_give_away = geteuid() == 0;
  if (can_give_away) {
    ASSERT_EQ(chown("Story.txt", 1234, 1235), 0);
  }
  pc::HostFile* f = nullptr;
  ASSERT_EQ(host::host_file_create("STORY.TXT", &f), 0);
  ASSERT_EQ(write_text(f, "new text, longer"), 0);
  EXPECT_EQ(read_file("Story.txt"), "old text");  // still whole while the new one is written
  ASSERT_EQ(host::host_file_close(f), 0);
  EXPECT_EQ(read_file("Story.txt"), "new text, longer");
  EXPECT_EQ(mode_of("Story.txt"), 0640u);
  struct stat st;
  ASSERT_EQ(stat("Story.txt", &st), 0);
  if (can_give_away) {
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 1235u);
  }
  // The DOS spelling must find Story.txt, not make a second file beside it.
  EXPECT_FALSE(std::filesystem::exists("STORY.TXT"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);  // no temporary file left
}

TEST(HostFiles, Create_NewFile_GetsTheNameInLowerCase_AndTheUsualMode) {
  TestFolder folder;
  // The usual mode is 0666 less the mask, here 0644. The mask holds over both create and close, so
  // it does not matter which of them sets the mode.
  mode_t mask = umask(022);
  pc::HostFile* f = nullptr;
  ASSERT_EQ(host::host_file_create("C:NEW.TXT", &f), 0);
  ASSERT_EQ(write_text(f, "x"), 0);
  ASSERT_EQ(host::host_file_close(f), 0);
  umask(mask);
  EXPECT_EQ(read_file("new.txt"), "x");
  EXPECT_EQ(mode_of("new.txt"), 0644u);
}

TEST(HostFiles, Create_ThroughALink_ReplacesTheFileItPointsTo) {
  TestFolder folder;
  std::filesystem::create_directory("real");
  write_file("real/target.txt", "old");
  std::filesystem::create_symlink("real/target.txt", "link.txt");
  pc::HostFile* f = nullptr;
  ASSERT_EQ(host::host_file_create("LINK.TXT", &f), 0);
  write_text(f, "new");
  ASSERT_EQ(host::host_file_close(f), 0);
  // Renaming a new file over link.txt would have replaced the link itself.
  EXPECT_TRUE(std::filesystem::is_symlink("link.txt"));
  EXPECT_EQ(read_file("real/target.txt"), "new");
}

TEST(HostFiles, FailedWrite_LeavesTheOldFileWhole) {
  TestFolder folder;
  write_file("KEEP.TXT", "precious");
  // A file size limit makes the write fail part way, as a full disk would.
  signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit;
  getrlimit(RLIMIT_FSIZE, &old_limit);
  // Only the soft limit is lowered, so it can be raised again without privileges.
  rlimit small = old_limit;
  small.rlim_cur = 4;
  setrlimit(RLIMIT_FSIZE, &small);
  pc::HostFile* f = nullptr;
  ASSERT_EQ(host::host_file_create("KEEP.TXT", &f), 0);
  // Starts above the 25 bytes of the text, so the check below fails unless the write sets it.
  uint32_t done = 99;
  std::string text = "much more than four bytes";
  host::host_file_write(f, text.data(), static_cast<uint32_t>(text.size()), &done);
  // Lifted before the close, which must still fail: the handle has to remember the failed write.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  EXPECT_LT(done, text.size());
  EXPECT_NE(host::host_file_close(f), 0);
  EXPECT_EQ(read_file("KEEP.TXT"), "precious");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST(HostFiles, Discard_LeavesTheOldFile) {
  TestFolder folder;
  write_file("A.TXT", "old");
  pc::HostFile* f = nullptr;
  ASSERT_EQ(host::host_file_create("A.TXT", &f), 0);
  write_text(f, "half");
  host::host_file_discard(f);
  EXPECT_EQ(read_file("A.TXT"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

// Files larger than the background flush's piece: the flushes run while the writing goes on, and neither the
// close nor a discard may lose, tear or leave anything.
TEST(HostFiles, LargeCreatedFile_FlushedWhileWritten_ClosesWholeOrIsDiscarded) {
  TestFolder folder;
  std::string piece(65536, 'x');
  // Letters at every 97th byte (a at 0, t at 97, m at 194) make a shifted or torn stretch visible.
  for (size_t k = 0; k < piece.size(); k += 97) piece[k] = static_cast<char>('a' + k % 26);
  // Enough for three full flush pieces; the five extra writes make up for the rounding of the
  // division and leave some data over.
  const int pieces = static_cast<int>(3 * host::kFlushEvery / piece.size()) + 5;
  for (bool keep : {true, false}) {
    write_file("BIG.SEL", "old");
    pc::HostFile* f = nullptr;
    ASSERT_EQ(host::host_file_create("BIG.SEL", &f), 0);
    for (int k = 0; k < pieces; ++k) ASSERT_EQ(write_text(f, piece), 0);
    if (keep) {
      ASSERT_EQ(host::host_file_close(f), 0);
      const std::string text = read_file("BIG.SEL");
      ASSERT_EQ(text.size(), piece.size() * pieces);
      for (int k = 0; k < pieces; ++k) ASSERT_EQ(text.compare(k * piece.size(), piece.size(), piece), 0) << k;
    } else {
      host::host_file_discard(f);
      EXPECT_EQ(read_file("BIG.SEL"), "old");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
  }
}

// A flush starts once a piece is waiting, and one that fails (a pipe cannot be flushed) is reported.
TEST(BackgroundFlush, StartsAfterAPiece_AndReportsAFailedFlush) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  host::BackgroundFlush flush;
  // One byte short of a piece: no flush starts, so finish has no failure to report even on a pipe.
  flush.wrote(fds[1], host::kFlushEvery - 1);
  EXPECT_TRUE(flush.finish());
  // The count carries on over finish, so this single byte completes the piece and starts the flush
  // that fails.
  flush.wrote(fds[1], 1);
  EXPECT_FALSE(flush.finish());
  close(fds[0]);
  close(fds[1]);
}

TEST(HostFiles, OpenReadSeek_ReadTheHostFile) {
  TestFolder folder;
  write_file("thirukkural.txt", "0123456789");
  pc::HostFile* f = nullptr;
  ASSERT_EQ(host::host_file_open("THIRUKKU.TXT", 0, &f), 0);
  char buf[32] = {};
  uint32_t done = 0;
  ASSERT_EQ(host::host_file_read(f, buf, 4, &done), 0);
  EXPECT_EQ(std::string(buf, done), "0123");
  uint64_t at = 0;
  // Origin 2 counts from the end: 10 - 3 gives position 7.
  ASSERT_EQ(host::host_file_seek(f, -3, 2, &at), 0);
  EXPECT_EQ(at, 7u);
  ASSERT_EQ(host::host_file_read(f, buf, 32, &done), 0);
  EXPECT_EQ(std::string(buf, done), "789");
  // Reading at the end is no error; it succeeds with zero bytes.
  ASSERT_EQ(host::host_file_read(f, buf, 32, &done), 0);
  EXPECT_EQ(done, 0u);
  EXPECT_NE(host::host_file_seek(f, 0, 3, &at), 0);
  EXPECT_EQ(host::host_file_close(f), 0);
}

TEST(HostFiles, Errors_AreDosErrorCodes) {
  TestFolder folder;
  std::filesystem::create_directory("DIR");
  write_file("RO.TXT", "read only");
  chmod("RO.TXT", 0444);
  pc::HostFile* f = nullptr;
  EXPECT_EQ(host::host_file_open("MISSING.TXT", 0, &f), pc::kDosFileNotFound);
  EXPECT_EQ(host::host_file_open("NODIR\\A.TXT", 0, &f), pc::kDosPathNotFound);
  EXPECT_EQ(host::host_file_open("DIR", 0, &f), pc::kDosAccessDenied);
  EXPECT_EQ(host::host_file_open("", 0, &f), pc::kDosFileNotFound);
  EXPECT_EQ(host::host_file_create("NODIR\\A.TXT", &f), pc::kDosPathNotFound);
  EXPECT_EQ(host::host_file_create("DIR", &f), pc::kDosAccessDenied);
  EXPECT_EQ(host::host_file_create("", &f), pc::kDosPathNotFound);
  // Replacing a file by a rename needs permission on the folder only, which is given here, so the
  // refusal has to come from the file's own mode.
  EXPECT_EQ(host::host_file_create("RO.TXT", &f), pc::kDosAccessDenied);
  EXPECT_EQ(read_file("RO.TXT"), "read only");
}

TEST(HostFiles, Find_GivesTheSize) {
  TestFolder folder;
  std::filesystem::create_directory("DIR");
  // Larger than 65535, so a size cut to 16 bits would come out as 4464.
  write_file("Big List.lst", std::string(70000, 'x'));
  uint32_t size = 0;
  ASSERT_EQ(host::host_file_find("BIGLIST.LST", &size), 0);
  EXPECT_EQ(size, 70000u);
  EXPECT_EQ(host::host_file_find("NONE.LST", &size), pc::kDosNoMoreFiles);
  EXPECT_EQ(host::host_file_find("DIR", &size), pc::kDosNoMoreFiles);
  EXPECT_EQ(host::host_file_find("NODIR\\A.LST", &size), pc::kDosPathNotFound);
}

}  // namespace

namespace {

// Saving a writable file in a folder that takes no temporary: the data is staged in $TMPDIR and written over the
// file in place. Here the writing over fails half-way (a file size limit set after the data was staged, as a
// disk filling up would), and the copy of the old file must be put back. Run in a child as a user that cannot
// write the folder (root can write any folder, so root gives its permissions away first).
TEST(HostFiles, InPlaceSaveThatFails_PutsTheOldFileBack) {
  TestFolder folder;
  chmod(folder.path().c_str(), 0755);
  std::filesystem::create_directories("tmp");
  chmod("tmp", 0777);
  std::filesystem::create_directories("box");
  // The sizes matter: 300 new bytes overrun the limit of 200 set below, while these 100 old bytes
  // still fit under it when they are put back.
  const std::string old_text(100, 'o');
  write_file("box/T.TXT", old_text);
  chmod("box/T.TXT", 0666);
  // Set after the file is written, since from here on the folder takes no new entries from a
  // normal user.
  chmod("box", 0555);
  const std::string tmp = folder.path() + "/tmp";
  // The child keeps the lost privileges, the environment change and the size limit away from the
  // other tests. Its exit codes 10 to 13 tell which step went wrong.
  const pid_t pid = fork();
  if (pid == 0) {
    // The group goes first, because after setuid the process may no longer change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    setenv("TMPDIR", tmp.c_str(), 1);
    signal(SIGXFSZ, SIG_IGN);
    pc::HostFile* f = nullptr;
    if (host::host_file_create("BOX\\T.TXT", &f) != 0) _exit(11);
    const std::string new_text(300, 'n');
    uint32_t done = 0;
    // All 300 bytes must be staged before the limit is set, so that the failure falls in the
    // close.
    if (host::host_file_write(f, new_text.data(), 300, &done) != 0 || done != 300) _exit(12);
    rlimit small{200, 200};
    setrlimit(RLIMIT_FSIZE, &small);
    _exit(host::host_file_close(f) != 0 ? 0 : 13);  // the save must fail
  }
  int status = 0;
  waitpid(pid, &status, 0);
  chmod("box", 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  EXPECT_EQ(read_file("box/T.TXT"), old_text);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("box"), {}), 1);
  // Neither the staged text nor the copy of the old file may stay behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("tmp"), {}), 0);
}

}  // namespace
