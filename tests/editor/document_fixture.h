// Builds documents from text for the editor's unit tests, and checks the line table against the bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "editor/document.h"

namespace editor_test {

inline std::unique_ptr<editor::Document> make_document(const std::string& text, uint16_t rows = 6) {
  auto d = std::make_unique<editor::Document>();
  d->rows = rows;
  std::memcpy(d->bytes, text.data(), text.size());
  d->length = static_cast<uint16_t>(text.size());
  editor::rebuild_line_table(*d);
  return d;
}

inline std::string document_text(const editor::Document& d) {
  return std::string(reinterpret_cast<const char*>(d.bytes), d.length);
}

// The table as a fresh scan would build it: every line ends in a CR, spare lines follow, the zero byte last.
inline void expect_consistent(const editor::Document& d) {
  ASSERT_EQ(d.line_starts[0], 0);
  for (uint16_t i = 0; i < d.last_entry; ++i) {
    ASSERT_GE(d.line_starts[i + 1], d.line_starts[i] + 2) << "line " << i;
    ASSERT_EQ(d.bytes[d.line_starts[i + 1] - 2], editor::kCr) << "line " << i;
  }
  EXPECT_EQ(d.line_starts[d.last_entry], d.length + 2 * d.rows);
  EXPECT_EQ(d.bytes[d.length + 2 * d.rows], 0);
  EXPECT_EQ(d.line_starts[editor::line_count(d)], d.length);
  EXPECT_EQ(d.cursor_line, editor::line_of(d, d.cursor));
}

}  // namespace editor_test
