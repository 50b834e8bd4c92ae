// The JSON pieces of tamilgrep's --json lines: strings escaped, bytes in base64, the test for UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tamilgrep {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool is_utf8(const uint8_t* bytes, size_t count);

// Appends the UTF-8 bytes as a quoted JSON string.
void append_json_string(const uint8_t* bytes, size_t count, std::string& out);
inline void append_json_string(const std::string& s, std::string& out) {
  append_json_string(reinterpret_cast<const uint8_t*>(s.data()), s.size(), out);
}

// Appends the bytes in base64 (RFC 4648, with padding), quoted.
void append_base64(const uint8_t* bytes, size_t count, std::string& out);

}  // namespace tamilgrep
