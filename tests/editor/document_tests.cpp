// The document buffer: loading into the table, typing, line breaks, joins, block edits and the size limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/document_fixture.h"

using editor_test::document_text;
using editor_test::expect_consistent;
using editor_test::make_document;

TEST(Document, NewDocument_IsOneEmptyLineWithSpareLines) {
  editor::Document d;
  editor::new_document(d, 6);
  EXPECT_EQ(d.length, 2);
  EXPECT_EQ(d.last_entry, 7);
  for (uint16_t i = 0; i <= 7; ++i) EXPECT_EQ(d.line_starts[i], 2 * i);
  expect_consistent(d);
}

TEST(Document, TypingAbEnterCd_BuildsTwoLines) {
  editor::Document d;
  editor::new_document(d, 6);
  editor::type_char(d, 'a');
  editor::type_char(d, 'b');
  editor::line_break(d);
  editor::type_char(d, 'c');
  editor::type_char(d, 'd');
  EXPECT_EQ(document_text(d), "ab\r\ncd\r\n");
  EXPECT_EQ(d.length, 8);
  EXPECT_EQ(d.last_entry, 8);
  EXPECT_EQ(d.line_starts[1], 4);
  EXPECT_EQ(d.line_starts[2], 8);
  EXPECT_EQ(d.line_starts[8], 8 + 12);
  EXPECT_EQ(d.cursor, 6);
  EXPECT_EQ(d.cursor_line, 1);
  expect_consistent(d);
}

TEST(Document, RebuildLineTable_KeepsEveryByteAndEndsWithLineEnd) {
  struct Case {
    std::string file;
    std::string document;
    uint16_t lines;
  };
  const std::vector<Case> cases = {
      {"", "\r\n", 1},                        // an empty file is one empty line
      {"abc", "abc\r\n", 1},                  // no final line end: one is added
      {"a\r\nb\r\n", "a\r\nb\r\n", 2},        // already complete
      {"a\r", "a\r\n", 1},                    // a lone final CR only lacks its LF
      {"a\nb\nc", "a\nb\nc\r\n", 1},          // LF-only line ends are content: one line
      {"\r\r\r", "\r\r\r\n", 2},              // a CR after a CR is that line end's LF
      {"x\ry\r\n", "x\ry\r\n", 2},            // a CR before another byte still ends the line
      {std::string("a\0b", 3), std::string("a\0b\r\n", 5), 1},  // zero bytes are kept
  };
  for (const Case& c : cases) {
    auto d = make_document(c.file);
    EXPECT_EQ(document_text(*d), c.document) << "file of " << c.file.size() << " bytes";
    EXPECT_EQ(editor::line_count(*d), c.lines) << c.document;
    expect_consistent(*d);
  }
}

TEST(Document, BackspaceAtLineStart_JoinsLandingOnOldLineEnd) {
  auto d = make_document("ab\r\ncd\r\n");
  d->cursor = 4;
  d->cursor_line = 1;
  EXPECT_EQ(editor::backspace(*d), editor::Erase::kJoined);
  EXPECT_EQ(document_text(*d), "abcd\r\n");
  EXPECT_EQ(d->cursor, 2);
  EXPECT_EQ(d->cursor_line, 0);
  expect_consistent(*d);
}

TEST(Document, DeleteOnLineEnd_JoinsNextLine) {
  auto d = make_document("ab\r\ncd\r\n");
  d->cursor = 2;
  EXPECT_EQ(editor::delete_forward(*d), editor::Erase::kJoined);
  EXPECT_EQ(document_text(*d), "abcd\r\n");
  EXPECT_EQ(d->cursor, 2);
  expect_consistent(*d);
}

TEST(Document, DeleteAndBackspace_Cases) {
  struct Case {
    std::string text;
    uint16_t cursor;
    bool forward;
    std::string after;
    uint16_t cursor_after;
    editor::Erase erase;
  };
  const std::vector<Case> cases = {
      {"\r\n", 0, false, "\r\n", 0, editor::Erase::kNothing},       // empty document: Backspace
      {"\r\n", 0, true, "\r\n", 0, editor::Erase::kNothing},        // empty document: Delete
      {"abc\r\n", 1, true, "ac\r\n", 1, editor::Erase::kInLine},     // the character under the cursor
      {"abc\r\n", 1, false, "bc\r\n", 0, editor::Erase::kInLine},    // the character before it
      {"abc\r\n", 3, true, "ab\r\n", 2, editor::Erase::kInLine},     // at L - 2: the one before
      {"ab\r\n\r\n", 4, true, "ab\r\n", 2, editor::Erase::kJoined},  // an empty last line joins up
  };
  for (const Case& c : cases) {
    auto d = make_document(c.text);
    d->cursor = c.cursor;
    d->cursor_line = editor::line_of(*d, c.cursor);
    const bool changed_before = d->modified;
    const editor::Erase e = c.forward ? editor::delete_forward(*d) : editor::backspace(*d);
    EXPECT_EQ(e, c.erase) << c.text << " at " << c.cursor;
    EXPECT_EQ(document_text(*d), c.after) << c.text << " at " << c.cursor;
    EXPECT_EQ(d->cursor, c.cursor_after) << c.text << " at " << c.cursor;
    EXPECT_FALSE(changed_before);
    expect_consistent(*d);
  }
}

TEST(Document, MarkupPair_LeavesCursorBetweenCommands) {
  auto d = make_document("ab\r\ncd\r\n");
  d->cursor = 1;
  editor::markup_pair(*d);
  EXPECT_EQ(document_text(*d), "a\\et\\btb\r\ncd\r\n");
  EXPECT_EQ(d->cursor, 4);
  EXPECT_TRUE(d->modified);
  expect_consistent(*d);
}

TEST(Document, InsertBlockAndDeleteRange_KeepTableAcrossLines) {
  auto d = make_document("ab\r\ncd\r\nef\r\n");
  const std::string block = "X\r\nY\r\nZ";
  editor::insert_block(*d, 1, reinterpret_cast<const uint8_t*>(block.data()), block.size());
  EXPECT_EQ(document_text(*d), "aX\r\nY\r\nZb\r\ncd\r\nef\r\n");
  EXPECT_EQ(editor::line_count(*d), 5);
  expect_consistent(*d);
  editor::delete_range(*d, 1, block.size() + 4);  // the block, b, the line end and c
  EXPECT_EQ(document_text(*d), "ad\r\nef\r\n");
  EXPECT_EQ(editor::line_count(*d), 2);
  expect_consistent(*d);
}

TEST(Document, CopyRange_TakesEitherOrder) {
  auto d = make_document("abcdef\r\n");
  uint8_t clip[8] = {};
  EXPECT_EQ(editor::copy_range(*d, clip, 4, 1), 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(clip), 3), "bcd");
}

TEST(Document, Paste_InsertsOnlyWhatFitsUnderLimit) {
  std::string text(editor::kMaxDocumentChars - 5, 'a');
  text += "\r\n";
  auto d = make_document(text);
  const std::string clip = "1234567890";
  const uint16_t done = editor::paste(*d, reinterpret_cast<const uint8_t*>(clip.data()), clip.size());
  EXPECT_EQ(done, 3);
  EXPECT_EQ(d->length, editor::kMaxDocumentChars);
  EXPECT_EQ(d->cursor, 3);
  EXPECT_EQ(document_text(*d).substr(0, 4), "123a");
  expect_consistent(*d);
}

TEST(Document, Paste_PastLimitAlreadyInsertsNothing) {
  // A file of exactly the limit without its final line end is two characters past the limit once loaded.
  auto d = make_document(std::string(editor::kMaxDocumentChars, 'a'));
  ASSERT_EQ(d->length, editor::kMaxDocumentChars + 2);
  const uint8_t clip[] = {'x'};
  EXPECT_EQ(editor::paste(*d, clip, 1), 0);
  EXPECT_EQ(d->length, editor::kMaxDocumentChars + 2);
}

TEST(Document, LargestDocuments_FitBufferAndTable) {
  // Nothing but line ends: the most lines a document can have, past the limit by one added line break.
  std::string text;
  while (text.size() + 2 <= editor::kMaxDocumentChars) text += "\r\n";
  auto d = make_document(text, editor::kMaxWindowRows);
  d->cursor = d->length - 2;
  d->cursor_line = editor::line_count(*d) - 1;
  editor::line_break(*d);
  editor::markup_pair(*d);
  EXPECT_EQ(editor::line_count(*d), editor::kMaxDocumentChars / 2 + 1);
  expect_consistent(*d);
}

TEST(Document, NextSameChar_FindsNextOrDocumentEnd) {
  auto d = make_document("a b c\r\nd\r\n");
  EXPECT_EQ(editor::next_same_char(*d, 1), 3);  // a space: the next space
  EXPECT_EQ(editor::next_same_char(*d, 3), 8);  // the last space: the end of the document
  EXPECT_EQ(editor::next_same_char(*d, 5), 8);  // a CR: the next line end
  EXPECT_EQ(editor::next_same_char(*d, 0), 8);  // no other a
}
