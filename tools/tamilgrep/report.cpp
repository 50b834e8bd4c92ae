// Writing matches, counts and names (see report.h).
#include "report.h"

#include <cinttypes>
#include <cstdio>

#include "core/search/paragraph_codes.h"
#include "core/search/romanized_form.h"
#include "json.h"

namespace tamilgrep {

// Only a reference to the settings is kept, so they must outlive the report. The code buffer gets
// its full size here, once, and each conversion is handed it as working space.
Report::Report(const Settings& settings) : settings_(settings), codes_(search::kCodeBufferBytes) {}

std::string shown_name(const std::string& input) { return input == "-" ? "(standard input)" : input; }

// With these two listings match() writes nothing and file_done() asks at most whether the count is
// above zero, so one match settles the file. Counts need every match.
bool Report::first_match_enough() const {
  return settings_.listing == Listing::kFiles || settings_.listing == Listing::kQuiet;
}

void Report::append_unicode(search::InputFormat format, const Found& found, std::string& out) {
  search::append_unicode(format, found.text, found.length, codes_.data(), out);
}

void Report::append_form(search::InputFormat format, const Found& found, TextForm form, std::string& out) {
  if (form == TextForm::kUnicode) return append_unicode(format, found, out);
  if (form == TextForm::kRomanized) return search::append_romanized(format, found.text, found.length, codes_.data(), out);
  // As velormi stores it: the byte order mark of a UTF-8 file belongs to no paragraph.
  const uint32_t mark = search::byte_order_mark_bytes(format, found.text, found.length);
  out.append(reinterpret_cast<const char*>(found.text) + mark, found.length - mark);
}

void Report::match(const std::string& name, search::InputFormat format, const Found& found, std::string& out) {
  char number[24];
  switch (settings_.listing) {
    case Listing::kParagraphs: {
      if (settings_.file_names) out.append(name).push_back(':');
      // The largest 64-bit number has 20 digits; with the colon and the closing NUL that is 22
      // bytes of the 24.
      if (settings_.numbers) out.append(number, std::snprintf(number, sizeof number, "%" PRIu64 ":", found.number));
      // Marks where the paragraph begins, so that an empty one still gets its line end: the last
      // byte of the output would then belong to the prefix or to an earlier match.
      const size_t start = out.size();
      append_form(format, found, settings_.form, out);
      // The NUL comes after any line end the paragraph has, which is kept.
      if (settings_.null_end) {
        out.push_back('\0');
      } else if (out.size() == start || out.back() != '\n') {
        out.push_back('\n');  // a paragraph without a line end of its own (at the end of its file, or cut)
      }
      return;
    }
    case Listing::kJson: {
      out.append("{\"file\":");
      append_json_string(name, out);
      out.append(number, std::snprintf(number, sizeof number, ",\"paragraph\":%" PRIu64, found.number));
      out.append(number, std::snprintf(number, sizeof number, ",\"offset\":%" PRIu64, found.offset));
      out.append(number, std::snprintf(number, sizeof number, ",\"length\":%" PRIu32, found.length));
      scratch_.clear();
      append_form(format, found, settings_.form, scratch_);
      const auto* text = reinterpret_cast<const uint8_t*>(scratch_.data());
      // A paragraph in its file's own encoding may not be valid UTF-8, which a JSON string needs;
      // its bytes then go out as base64 under another key.
      if (is_utf8(text, scratch_.size())) {
        out.append(",\"text\":");
        append_json_string(text, scratch_.size(), out);
      } else {
        out.append(",\"bytes\":");
        append_base64(text, scratch_.size(), out);
      }
      // The text pointer looks into this buffer, so it may be refilled only now that the text is
      // written.
      scratch_.clear();
      append_unicode(format, found, scratch_);
      out.append(",\"unicode\":");
      append_json_string(scratch_, out);
      out.append("}\n");
      return;
    }
    case Listing::kCounts:
    case Listing::kFiles:
    case Listing::kQuiet:
      return;
  }
}

// A count is written even when it is zero: three matches in a.txt give "a.txt:3", or "3" without
// file names.
void Report::file_done(const std::string& name, uint64_t matches, std::string& out) {
  const char end = settings_.null_end ? '\0' : '\n';
  if (settings_.listing == Listing::kCounts) {
    char count[24];
    if (settings_.file_names) out.append(name).push_back(':');
    out.append(count, std::snprintf(count, sizeof count, "%" PRIu64, matches)).push_back(end);
  } else if (settings_.listing == Listing::kFiles && matches > 0) {
    out.append(name).push_back(end);
  }
}

}  // namespace tamilgrep
