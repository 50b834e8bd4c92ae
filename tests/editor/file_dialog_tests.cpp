// The file dialogs when DOS fails: a file that opens but cannot be read, a create that fails, a short write.
// The user is told in the panel, the text and the modified flag stay, and no old file is touched.
#include <gtest/gtest.h>

#include <string>

#include "editor/document_fixture.h"
#include "editor/file_dialogs.h"
#include "editor/screen_fixture.h"

using editor_test::document_text;
using editor_test::ScreenFixture;

namespace {

void type(ScreenFixture& f, const std::string& keys) {
  for (char c : keys) f.host.typed.push_back({static_cast<uint8_t>(c), 0x01});
}

}  // namespace

TEST(FileDialogs, ReadFails_ToldAndTextKept) {
  ScreenFixture f("current\r\n");
  f.host.files["BAD.TXT"] = "never shown\r\n";
  f.host.fail_read = true;
  char name[80] = "bad.txt";
  type(f, "\r");   // Enter on the name
  type(f, "z");    // the key that dismisses the message
  editor::open_file_dialog(f.e(), name, editor::TooLarge::kRefuse);
  EXPECT_EQ(document_text(f.doc()), "current\r\n");
  EXPECT_STREQ(name, "BAD.TXT");
  EXPECT_TRUE(f.host.typed.empty());  // the message waited for its key
}

TEST(FileDialogs, SaveFails_ToldModifiedKeptOldFileIntact) {
  const struct {
    const char* name;
    bool fail_create;
    bool fail_write;
  } cases[] = {{"create fails", true, false}, {"write cut short", false, true}};
  for (const auto& c : cases) {
    ScreenFixture f("new text\r\n");
    f.doc().modified = true;
    f.host.files["OLD.TXT"] = "old text\r\n";
    f.host.fail_create = c.fail_create;
    f.host.fail_write = c.fail_write;
    char name[80] = "OLD.TXT";
    type(f, "\r\r");  // Enter on the name, Enter to the overwrite question
    type(f, "z");     // dismisses the message
    EXPECT_EQ(editor::save_file_dialog(f.e(), name), editor::kSaveFailed) << c.name;
    EXPECT_TRUE(f.doc().modified) << c.name;
    EXPECT_EQ(f.host.files["OLD.TXT"], "old text\r\n") << c.name;
    EXPECT_TRUE(f.host.typed.empty()) << c.name;
  }
}

TEST(FileDialogs, SaveWritesDocumentAndClearsModified) {
  ScreenFixture f("text\r\n");
  f.doc().modified = true;
  char name[80] = "";
  type(f, "my file.txt\r");
  EXPECT_EQ(editor::save_file_dialog(f.e(), name), editor::kSaved);
  EXPECT_STREQ(name, "MYFILE.TXT");
  EXPECT_EQ(f.host.files["MYFILE.TXT"], "text\r\n");
  EXPECT_FALSE(f.doc().modified);
}
