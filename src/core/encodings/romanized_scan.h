// Romanized text of any length scanned as one passage sequence, as the scanner scans a paragraph: the text is
// handed to the scanner in pieces that end after a byte that carries no spelling context (a space, most
// punctuation, "_"), with the passage state carried from piece to piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace encodings {

// The most bytes handed to the scanner at once (their codes fit its 16-bit counts).
constexpr std::size_t kScanPieceBytes = 16384;

// True for a byte after which a piece may end: the scanner has written everything it holds before it, and no
// sequence, command or escape runs across it. A carriage return is not one, so CR LF stays together.
bool is_piece_end(uint8_t c);

// Appends the codes of `length` bytes of Romanized text, starting as a Tamil passage.
void scan_romanized_text(const uint8_t* text, std::size_t length, std::string& codes);

}  // namespace encodings
