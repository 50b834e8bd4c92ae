// Reading UTF-8 text one character at a time, for the desktop's text input and the key scripts.
#pragma once

#include <cstddef>
#include <string_view>

namespace host {

constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The character that starts at `*at`, moving `*at` past it; kNotUtf8 (and one byte on) where no well-formed
// UTF-8 sequence starts there.
char32_t next_utf8_char(std::string_view text, size_t* at);

}  // namespace host
