// The paragraph read: a copy of the stream's buffer up to each line end, and the end tests after it; and the
// same tests over bytes in memory, without a copy, where a block of many paragraphs is split with one scan for
// its line ends.
#include "core/search/paragraph.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace search {
namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;
constexpr uint8_t kSpace = 0x20;

bool is_digit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

// The two line-end forms. A blank line is the line end twice; the cut of an over-long paragraph falls before the
// last `first` byte.
template <LineEnds E>
struct Form;
template <>
struct Form<LineEnds::kCrLf> {
  static constexpr uint8_t first = kCr;  // a line end begins with it
  static constexpr uint32_t size = 2;    // bytes of one line end
  // Whether the `count` bytes of `text`, which end with an LF, end with a blank line after a line.
  static bool blank_line(const uint8_t* text, uint32_t count) {
    return count > 3 && text[count - 4] == kCr && text[count - 3] == kLf && text[count - 2] == kCr;
  }
};
template <>
struct Form<LineEnds::kLf> {
  static constexpr uint8_t first = kLf;
  static constexpr uint32_t size = 1;
  static bool blank_line(const uint8_t* text, uint32_t count) { return count > 1 && text[count - 2] == kLf; }
};

// Where a paragraph of kParagraphBytes is cut: before its last line end that is not its first byte (the next
// paragraph starts with that line end); else after its last space or LF, so that no word is split; else after
// all its bytes.
template <LineEnds E>
uint32_t cut_point(const uint8_t* text) {
  for (uint32_t k = kParagraphBytes - 1; k >= 1; --k) {
    if (text[k] == Form<E>::first) return k;
  }
  for (uint32_t k = kParagraphBytes; k-- > 0;) {
    if (text[k] == kSpace || text[k] == kLf) return k + 1;
  }
  return kParagraphBytes;
}

template <LineEnds E>
ParagraphEnd cut_end(const uint8_t* bytes) {
  const uint32_t at = cut_point<E>(bytes);
  return {at, at};
}

template <LineEnds E>
ParagraphEnd cut_paragraph(InputStream& s, uint8_t* text) {
  const uint32_t at = cut_point<E>(text);
  if (at < kParagraphBytes) stream_seek_relative(s, -static_cast<int64_t>(kParagraphBytes - at));
  text[at] = 0;
  return {at, at};
}

ParagraphEnd file_ended(InputStream& s, uint8_t* text, uint32_t count) {
  s.eof = true;
  text[count] = 0;
  return {count, count};
}

template <LineEnds E>
ParagraphEnd read_paragraph_as(InputStream& s, uint8_t* text) {
  uint32_t count = 0;
  for (;;) {
    if (!stream_fill(s)) return file_ended(s, text, count);
    const uint8_t* from = s.buffer.data() + s.buffer_index;
    uint32_t take = s.buffer_length - s.buffer_index;
    if (take > kParagraphBytes - count) take = kParagraphBytes - count;
    const void* lf = std::memchr(from, kLf, take);
    if (lf != nullptr) take = static_cast<uint32_t>(static_cast<const uint8_t*>(lf) - from) + 1;
    std::memcpy(text + count, from, take);
    count += take;
    s.buffer_index += take;
    if (count == kParagraphBytes) return cut_paragraph<E>(s, text);
    if (lf == nullptr) continue;
    if (Form<E>::blank_line(text, count)) {
      text[count - Form<E>::size] = 0;
      return {count - Form<E>::size, count};
    }
    // Look at the byte after the line end: the end of the file, or a digit that starts the next paragraph.
    if (!stream_fill(s)) return file_ended(s, text, count);
    if (is_digit(s.buffer[s.buffer_index])) {
      text[count] = 0;
      return {count, count};
    }
  }
}

template <LineEnds E>
ParagraphEnd find_paragraph_end_as(const uint8_t* bytes, uint32_t available, bool file_end) {
  const uint32_t limit = std::min(available, kParagraphBytes);
  uint32_t at = 0;  // the start of the line being looked at
  for (;;) {
    const void* lf = std::memchr(bytes + at, kLf, limit - at);
    if (lf == nullptr) {
      if (limit == kParagraphBytes) return cut_end<E>(bytes);
      if (file_end) return {available, available};  // the last line, without a line end
      return {};
    }
    const uint32_t end = static_cast<uint32_t>(static_cast<const uint8_t*>(lf) - bytes) + 1;
    if (end == kParagraphBytes) return cut_end<E>(bytes);
    if (Form<E>::blank_line(bytes, end)) return {end - Form<E>::size, end};
    // The byte after the line end: the end of the file, or a digit that starts the next paragraph.
    if (end == available) return file_end ? ParagraphEnd{end, end} : ParagraphEnd{};
    if (is_digit(bytes[end])) return {end, end};
    at = end;
  }
}

}  // namespace

ParagraphEnd read_paragraph(InputStream& s, LineEnds ends, uint8_t* text) {
  return ends == LineEnds::kLf ? read_paragraph_as<LineEnds::kLf>(s, text)
                               : read_paragraph_as<LineEnds::kCrLf>(s, text);
}

ParagraphEnd find_paragraph_end(const uint8_t* bytes, uint32_t available, bool file_end, LineEnds ends) {
  return ends == LineEnds::kLf ? find_paragraph_end_as<LineEnds::kLf>(bytes, available, file_end)
                               : find_paragraph_end_as<LineEnds::kCrLf>(bytes, available, file_end);
}

namespace {

constexpr uint32_t kWindowBytes = 64;

// Whether the line end at bytes[at] may end a paragraph, among `size` bytes: it closes a blank line, or a digit
// follows it. (Whether the blank line lies within the paragraph is told by the caller.)
template <LineEnds E>
bool may_end_at(const uint8_t* bytes, uint32_t at, uint32_t size) {
  if (bytes[at] != kLf) return false;
  if (at + 1 >= 2 * Form<E>::size && Form<E>::blank_line(bytes, at + 1)) return true;
  return at + 1 < size && is_digit(bytes[at + 1]);
}

// may_end_at for the 64 bytes at `bytes`, one bit each (bit k for bytes[k]); bytes[-3] to bytes[64] are read.
template <LineEnds E>
uint64_t end_bits(const uint8_t* bytes) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8(static_cast<char>(kLf));
  const __m128i cr = _mm_set1_epi8(static_cast<char>(kCr));
  const __m128i zero_digit = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  auto load = [&](uint32_t k, int shift) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + static_cast<int>(k) + shift));
  };
  uint64_t bits = 0;
  for (uint32_t k = 0; k < kWindowBytes; k += 16) {
    const __m128i is_lf = _mm_cmpeq_epi8(load(k, 0), lf);
    __m128i blank;
    if constexpr (E == LineEnds::kCrLf) {
      blank = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(load(k, -1), cr), _mm_cmpeq_epi8(load(k, -2), lf)),
                            _mm_cmpeq_epi8(load(k, -3), cr));
    } else {
      blank = _mm_cmpeq_epi8(load(k, -1), lf);
    }
    const __m128i after = _mm_sub_epi8(load(k, 1), zero_digit);
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(after, nine), after);
    const __m128i end = _mm_and_si128(is_lf, _mm_or_si128(blank, digit));
    bits |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(end))) << k;
  }
  return bits;
#else
  uint64_t bits = 0;
  for (uint32_t k = 0; k < kWindowBytes; ++k) bits |= static_cast<uint64_t>(may_end_at<E>(bytes - 3, k + 3, k + 5)) << k;
  return bits;
#endif
}

// The line ends of a block that may end a paragraph, in turn, found 64 bytes at a time.
template <LineEnds E>
class EndCandidates {
 public:
  EndCandidates(const uint8_t* bytes, uint32_t size) : bytes_(bytes), size_(size) { restart(0); }

  // From `from` on again.
  void restart(uint32_t from) {
    window_ = from - from % kWindowBytes;
    bits_ = window_bits() & (~uint64_t{0} << (from - window_));
  }

  // The next one's position, or the block's size when there is none.
  uint32_t next() {
    while (bits_ == 0) {
      window_ += kWindowBytes;
      if (window_ >= size_) return size_;
      bits_ = window_bits();
    }
    const uint32_t at = window_ + static_cast<uint32_t>(std::countr_zero(bits_));
    bits_ &= bits_ - 1;
    return at;
  }

 private:
  uint64_t window_bits() const {
    if (window_ >= size_) return 0;
    if (window_ >= 3 && size_ - window_ > kWindowBytes) return end_bits<E>(bytes_ + window_);
    uint64_t bits = 0;  // at the block's edges, one byte at a time: nothing outside it is read
    for (uint32_t k = 0; k < kWindowBytes && window_ + k < size_; ++k) {
      bits |= static_cast<uint64_t>(may_end_at<E>(bytes_, window_ + k, size_)) << k;
    }
    return bits;
  }

  const uint8_t* bytes_;
  uint32_t size_;
  uint32_t window_ = 0;  // the 64 bytes being looked at start here
  uint64_t bits_ = 0;    // their candidates not yet returned
};

// Most paragraphs end well within the block, at a blank line or before a digit, and are split here as the scan
// meets the line ends that may end one; a paragraph near the size limit or at the end of the block is left to
// find_paragraph_end, and the scan goes on after it.
template <LineEnds E>
uint32_t split_paragraphs_as(const uint8_t* bytes, uint32_t available, bool file_end, uint32_t most,
                             uint32_t* starts, uint32_t* texts) {
  EndCandidates<E> ends(bytes, available);
  uint32_t count = 0;
  uint32_t start = 0;  // of the paragraph being split
  while (count < most && start < available) {
    const uint32_t lf = ends.next();
    const uint32_t line_end = lf + 1;  // past the line end (past the block when there is none)
    if (lf == available || line_end - start >= kParagraphBytes || line_end == available) {
      const ParagraphEnd end = find_paragraph_end_as<E>(bytes + start, available - start, file_end);
      if (end.consumed == 0) break;
      starts[count] = start;
      texts[count++] = end.text;
      start += end.consumed;
      ends.restart(start);
      continue;
    }
    const uint32_t length = line_end - start;
    uint32_t text = 0;
    if (Form<E>::blank_line(bytes + start, length)) {
      text = length - Form<E>::size;  // a blank line ends it
    } else if (is_digit(bytes[line_end])) {
      text = length;  // the next line starts with a digit
    } else {
      continue;  // a blank line that begins before this paragraph
    }
    starts[count] = start;
    texts[count++] = text;
    start = line_end;
  }
  starts[count] = start;
  return count;
}

}  // namespace

uint32_t split_paragraphs(const uint8_t* bytes, uint32_t available, bool file_end, LineEnds ends, uint32_t most,
                          uint32_t* starts, uint32_t* texts) {
  return ends == LineEnds::kLf ? split_paragraphs_as<LineEnds::kLf>(bytes, available, file_end, most, starts, texts)
                               : split_paragraphs_as<LineEnds::kCrLf>(bytes, available, file_end, most, starts, texts);
}

}  // namespace search
