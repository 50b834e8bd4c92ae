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
#include "core/search/input_stream.h"
#include "core/search/paragraph.h"

namespace tamilconv {
namespace {

struct FormatWord {
  const char* word;
  encodings::Format format;
};
// word         format
constexpr FormatWord kFormatWords[] = {
    {"romanized", encodings::Format::kRomanized},
    {"myl",       encodings::Format::kMylai},
    {"qel",       encodings::Format::kQel},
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
  explicit HostFiles(std::FILE* file) : file_(file) {}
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
  uint64_t size(uint16_t) override {
    fseeko(file_, 0, SEEK_END);
    return static_cast<uint64_t>(ftello(file_));
  }
  void close(uint16_t) override {}
  uint32_t find_size(const char*) override { return 0; }
  bool failed() const { return std::ferror(file_) != 0; }

 private:
  std::FILE* file_;
};

bool is_run_code(uint8_t c) { return translit::is_letter(c) || c == '@' || c == '^' || c == '_'; }

// Phonetic codes in the bracket notation of --codes; line-end codes end the line as they are.
void write_codes(const uint8_t* codes, uint32_t count, std::FILE* out) {
  bool in_run = false;
  bool spaced = false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t c = codes[i];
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

// Unicode for one paragraph, which starts as a Tamil passage as the viewer's display starts it.
void write_unicode(const uint8_t* codes, uint32_t count, std::vector<char>& text, std::FILE* out) {
  translit::ComposerState state;
  translit::set_tamil_passage(state);
  uint32_t start = 0;
  while (start < count) {
    const uint16_t n = static_cast<uint16_t>(std::min<uint32_t>(count - start, 0xFFFF));
    const uint32_t end = start + n;
    text.resize(static_cast<size_t>(translit::kMaxUnicodeBytesPerCode) * n + 1);
    const uint32_t bytes = translit::codes_to_unicode(state, codes + start, n, text.data(),
                                                      static_cast<uint32_t>(text.size()));
    std::fwrite(text.data(), 1, bytes, out);
    start = end;
  }
}

}  // namespace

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
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return encodings::format_of_name(upper);
}

bool convert_paragraphs(const std::string& path, encodings::Format format, Target target, std::FILE* out) {
  std::FILE* file = path == "-" ? std::tmpfile() : std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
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
  std::vector<char> written(encodings::kRomanizedCharsPerCode * codes.size());
  for (;;) {
    const uint64_t start = search::stream_position(stream);
    const search::ParagraphEnd end = search::read_paragraph(stream, search::LineEnds::kCrLf, text.data());
    const uint32_t consumed = end.consumed;
    if (consumed == 0) break;
    const uint32_t length = end.text;
    uint32_t n;
    if (format == encodings::Format::kRomanized) {
      n = translit::romanized_to_codes(text.data(), static_cast<uint16_t>(length), length, codes.data(),
                                       static_cast<uint16_t>(codes.size() - 1));
    } else {
      n = encodings::font_text_to_codes(text.data(), length, codes.data(), format);
    }
    switch (target) {
      case Target::kUnicode: write_unicode(codes.data(), n, written, out); break;
      case Target::kRomanized:
        std::fwrite(written.data(), 1, encodings::codes_to_romanized(codes.data(), n, written.data()), out);
        break;
      case Target::kCodes: write_codes(codes.data(), n, out); break;
    }
    // The bytes the paragraph consumed after its text: the blank line that ended it.
    if (length < consumed) {
      const uint64_t end = search::stream_position(stream);
      search::stream_seek(stream, start + length);
      for (uint32_t k = length; k < consumed; ++k) {
        search::stream_fill(stream);
        std::fputc(stream.buffer[stream.buffer_index++], out);
      }
      search::stream_seek(stream, end);
    }
  }
  const bool ok = !files.failed();
  search::stream_close(stream);
  std::fclose(file);
  return ok;
}

}  // namespace tamilconv
