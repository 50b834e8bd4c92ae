// The bytes that cannot change how a Romanized text goes on being read: every token that starts with one, in a
// Tamil passage, writes no passage switch, no Roman escape and no backslash that starts a backslash word
// (derived from the scanner's token table). The scanner's state after a text made of such bytes is the state
// a text starts with, so a piece that starts after them where the scanner may cut (encodings::is_piece_end)
// scans to the codes the whole text has there.
#pragma once

#include <cstdint>

namespace search {

// Whether every one of the `length` bytes of `text` is such a byte.
bool all_plain(const uint8_t* text, uint32_t length);

}  // namespace search
