// Paragraph-at-a-time conversion (see font_input.h), reading host files through the search's input stream.
#include "font_input.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "core/translit/codes.h"
#include "core/translit/composer.h"
#include "core/translit/scanner.h"
#include "core/translit/unicode.h"
#include "core/encodings/font_decode.h"
#include "core/encodings/romanize.h"
#include "core/encodings/unicode_text.h"
#include "core/search/input_stream.h"
#include "core/search/paragraph.h"

namespace tamilconv {
namespace {

// Converts a file paragraph by paragraph into Unicode, Romanized text or bracketed codes.
// convert_paragraphs reads through a search::InputStream that sits on HostFiles, turns each
// paragraph into phonetic codes with the Romanized scanner or the font decoder, and passes the
// codes to the writer for the target. It then seeks back to copy the bytes that ended the
// paragraph, so the input has to be seekable. The text, code and output buffers are allocated once
// and reused for each paragraph, while the composer state is made anew. The word tables serve the
// lookups that turn option words into formats and targets.
struct FormatWord {
  const char* word;
  encodings::Format format;
};
// word         format
constexpr FormatWord kFormatWords[] = {
    {"romanized", encodings::Format::kRomanized},
    {"myl",       encodings::Format::kMylai},
    {"qel",       encodings::Format::kQel},
    {"unicode",   encodings::Format::kUnicode},
};

struct TargetWord {
  const char* word;
  Target target;
};
// word         target
constexpr TargetWord kTargetWords[] = {
    {"unicode",   Target::kUnicode},
    {"romanized", Target::kRomanized},
    {"codes",     Target::kCodes},
};

// One host file (or standard input) as the search's byte source; standard input is read whole first, since
// the reader seeks back.
class HostFiles : public search::ByteSource {
 public:
  // Borrows the FILE: convert_paragraphs opens it and closes it after the stream is done.
  explicit HostFiles(std::FILE* file) : file_(file) {}
  // The file is already open, so the name is ignored and the handle is a fixed 1 that the other
  // methods do not look at.
  bool open(const char*, uint16_t* handle) override {
    *handle = 1;
    return file_ != nullptr;
  }
  uint32_t read(uint16_t, void* buffer, uint32_t count) override {
    return static_cast<uint32_t>(std::fread(buffer, 1, count, file_));
  }
  uint64_t seek(uint16_t, uint64_t position) override {
    fseeko(file_, static_cast<off_t>(position), SEEK_SET);
    return position;
  }
  // Leaves the file position at the end, so a seek must come before the next read.
  uint64_t size(uint16_t) override {
    fseeko(file_, 0, SEEK_END);
    return static_cast<uint64_t>(ftello(file_));
  }
  void close(uint16_t) override {}
  uint32_t find_size(const char*) override { return 0; }
  // The stdio error flag stays set after a failed read, so one check after the loop covers the
  // reads before it.
  bool failed() const { return std::ferror(file_) != 0; }

 private:
  std::FILE* file_;
};

bool is_run_code(uint8_t c) { return translit::is_letter(c) || c == '@' || c == '^' || c == '_'; }

}  // namespace

// `in_run` means a bracket is open, and `spaced` means the line already holds an item, so the next
// one needs a space before it. The codes H, o, 0x20, 0x20, R come out as "[Ho] 0x20 0x20 [R]".
void write_code_notation(const uint8_t* codes, uint32_t count, std::FILE* out) {
  bool in_run = false;
  bool spaced = false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t c = codes[i];
    // Clearing both flags makes the next line start without a leading space; for CR LF the second
    // byte finds no open bracket and is simply copied.
    if (c == '\r' || c == '\n') {
      if (in_run) std::fputc(']', out);
      in_run = spaced = false;
      std::fputc(c, out);
    } else if (is_run_code(c)) {
      if (!in_run) {
        if (spaced) std::fputc(' ', out);
        std::fputc('[', out);
        in_run = spaced = true;
      }
      std::fputc(c, out);
    } else {
      if (in_run) std::fputc(']', out);
      in_run = false;
      if (spaced) std::fputc(' ', out);
      spaced = true;
      std::fprintf(out, "0x%02X", c);
    }
  }
  if (in_run) std::fputc(']', out);
}

namespace {

// Unicode for one paragraph, which starts as a Tamil passage as the viewer's display starts it.
void write_unicode(const uint8_t* codes, uint32_t count, encodings::VowelSigns vowel_signs, std::FILE* out) {
  // A local state keeps anything left over from one paragraph out of the next.
  translit::ComposerState state;
  translit::set_tamil_passage(state);
  std::string text;
  encodings::append_unicode(state, codes, count, vowel_signs, text);
  std::fwrite(text.data(), 1, text.size(), out);
}

// The line (from 1) of the first byte from 0x80 in a paragraph that holds UTF-8 Tamil, or 0.
uint64_t utf8_tamil_line(const uint8_t* text, uint32_t length, uint64_t first_line) {
  if (!encodings::holds_utf8_tamil(text, length)) return 0;
  uint64_t line = first_line;
  // Counts the line feeds before the first byte from 0x80: with first_line 5 and text "a\nb\n"
  // followed by 0xE0, the result is 7.
  for (uint32_t i = 0; i < length && text[i] < 0x80; ++i) line += text[i] == '\n';
  return line;
}

}  // namespace

// Matches the whole word, case included, and leaves *format untouched when nothing matches.
bool format_of_word(const std::string& word, encodings::Format* format) {
  for (const FormatWord& f : kFormatWords) {
    if (word == f.word) {
      *format = f.format;
      return true;
    }
  }
  return false;
}

bool target_of_word(const std::string& word, Target* target) {
  for (const TargetWord& t : kTargetWords) {
    if (word == t.word) {
      *target = t.target;
      return true;
    }
  }
  return false;
}

encodings::Format format_of_file(const std::string& path) {
  std::string upper = path;
  // The cast matters for names with bytes from 0x80: toupper is undefined for a negative char.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return encodings::format_of_name(upper);
}

FileOutcome convert_paragraphs(const std::string& path, encodings::Format format, Target target,
                               encodings::VowelSigns vowel_signs, std::FILE* out) {
  std::FILE* file = path == "-" ? std::tmpfile() : std::fopen(path.c_str(), "rb");
  if (file == nullptr) return FileOutcome{FileOutcome::kUnreadable};
  if (path == "-") {
    char block[1 << 16];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, stdin)) > 0) std::fwrite(block, 1, n, file);
    std::rewind(file);
  }
  HostFiles files(file);
  search::InputStream stream;
  stream.files = &files;
  search::stream_open(stream, path.c_str());
  std::vector<uint8_t> text(search::kParagraphBytes + 1);
  std::vector<uint8_t> codes(3 * search::kParagraphBytes + 2);
  // codes_to_romanized is given no capacity, so this buffer must be large enough for a full
  // `codes` before the call.
  std::vector<char> written(encodings::kRomanizedCharsPerCode * codes.size());
  FileOutcome outcome;
  uint64_t line = 1;  // where the paragraph starts
  for (;;) {
    // Kept so that the end of the text can be found again as start + length once the reader has
    // moved past it.
    const uint64_t start = search::stream_position(stream);
    const search::ParagraphEnd end = search::read_paragraph(stream, search::LineEnds::kCrLf, text.data());
    const uint32_t consumed = end.consumed;
    // A paragraph that consumed no bytes marks the end of the input.
    if (consumed == 0) break;
    const uint32_t length = end.text;
    uint32_t n;
    if (format == encodings::Format::kRomanized) {
      // Checked before anything of this paragraph is converted, so the output stops cleanly at the
      // paragraph before; outcome.line stays 0 when no such text is found.
      outcome.line = utf8_tamil_line(text.data(), length, line);
      if (outcome.line != 0) {
        outcome.result = FileOutcome::kUtf8Tamil;
        break;
      }
      n = translit::romanized_to_codes(text.data(), static_cast<uint16_t>(length), length, codes.data(),
                                       static_cast<uint16_t>(codes.size() - 1));
    } else {
      n = encodings::font_text_to_codes(text.data(), length, codes.data(), format);
    }
    switch (target) {
      case Target::kUnicode: write_unicode(codes.data(), n, vowel_signs, out); break;
      case Target::kRomanized:
        std::fwrite(written.data(), 1, encodings::codes_to_romanized(codes.data(), n, written.data()), out);
        break;
      case Target::kCodes: write_code_notation(codes.data(), n, out); break;
    }
    line += static_cast<uint64_t>(std::count(text.begin(), text.begin() + length, '\n'));
    // The bytes the paragraph consumed after its text: the blank line that ended it.
    if (length < consumed) {
      // The reader is already past these bytes, so its place is saved, the bytes are read again
      // and the place is restored. With start 100, length 40 and consumed 44, the four bytes at
      // 140 to 143 are copied. Without the restore, the next paragraph would depend on where this
      // loop stopped.
      const uint64_t end = search::stream_position(stream);
      search::stream_seek(stream, start + length);
      for (uint32_t k = length; k < consumed; ++k) {
        search::stream_fill(stream);
        const uint8_t c = stream.buffer[stream.buffer_index++];
        // The count above covered only the text, so line feeds in the ending are added here to
        // keep `line` right for the next paragraph.
        line += c == '\n';
        std::fputc(c, out);
      }
      search::stream_seek(stream, end);
    }
  }
  // A read error overrides the result set in the loop, and it must be asked for while the file is
  // still open; output already written stays.
  if (files.failed()) outcome.result = FileOutcome::kUnreadable;
  search::stream_close(stream);
  std::fclose(file);
  return outcome;
}

}  // namespace tamilconv
