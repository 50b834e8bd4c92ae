// The paragraph read: a copy of the stream's buffer up to each line end, and the end tests after it; and the
// same tests over bytes in memory, without a copy, where a block of many paragraphs is split with one scan for
// its line ends.
#include "core/search/paragraph.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KV_SPLIT_DISPATCH 1  // wider vectors where the processor has them, chosen at run time
#elif defined(__SSE2__)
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
  // Where `byte` last is among the `size` bytes from `from` on, or -1.
  const auto last = [text](uint32_t from, uint32_t size, uint8_t byte) -> int64_t {
    const void* at = memrchr(text + from, byte, size);
    return at == nullptr ? -1 : static_cast<const uint8_t*>(at) - text;
  };
  const int64_t line_end = last(1, kParagraphBytes - 1, Form<E>::first);
  if (line_end >= 0) return static_cast<uint32_t>(line_end);
  const int64_t word_end = std::max(last(0, kParagraphBytes, kSpace), last(0, kParagraphBytes, kLf));
  return word_end >= 0 ? static_cast<uint32_t>(word_end) + 1 : kParagraphBytes;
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

// Which of 64 bytes in a row are LF, CR and digits, one bit each (bit k for bytes[k]).
struct ByteClasses {
  uint64_t lf = 0;
  uint64_t cr = 0;
  uint64_t digit = 0;
};

using Classify = ByteClasses (*)(const uint8_t* bytes);

ByteClasses classes_generic(const uint8_t* bytes) {
  ByteClasses c;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8(static_cast<char>(kLf));
  const __m128i cr = _mm_set1_epi8(static_cast<char>(kCr));
  // A digit less '0' is 0 to 9: with the sign bit flipped, -128 to -119 as a signed byte.
  const __m128i digit_shift = _mm_set1_epi8(static_cast<char>(0x80 - '0'));
  const __m128i digit_bound = _mm_set1_epi8(static_cast<char>(0x80 + 10));
  for (uint32_t k = 0; k < kWindowBytes; k += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
    const auto bits = [k](__m128i is) {
      return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(is))) << k;
    };
    c.lf |= bits(_mm_cmpeq_epi8(x, lf));
    c.cr |= bits(_mm_cmpeq_epi8(x, cr));
    c.digit |= bits(_mm_cmplt_epi8(_mm_add_epi8(x, digit_shift), digit_bound));
  }
#else
  for (uint32_t k = 0; k < kWindowBytes; ++k) {
    c.lf |= static_cast<uint64_t>(bytes[k] == kLf) << k;
    c.cr |= static_cast<uint64_t>(bytes[k] == kCr) << k;
    c.digit |= static_cast<uint64_t>(is_digit(bytes[k])) << k;
  }
#endif
  return c;
}

#if defined(KV_SPLIT_DISPATCH)
__attribute__((target("avx2"))) uint64_t bits_at(__m256i is, uint32_t k) {
  return static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(is))) << k;
}

__attribute__((target("avx2"))) ByteClasses classes_avx2(const uint8_t* bytes) {
  const __m256i lf = _mm256_set1_epi8(static_cast<char>(kLf));
  const __m256i cr = _mm256_set1_epi8(static_cast<char>(kCr));
  const __m256i digit_shift = _mm256_set1_epi8(static_cast<char>(0x80 - '0'));
  const __m256i digit_bound = _mm256_set1_epi8(static_cast<char>(0x80 + 10));
  ByteClasses c;
  const auto half = [&](uint32_t k) __attribute__((target("avx2"))) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + k));
    c.lf |= bits_at(_mm256_cmpeq_epi8(x, lf), k);
    c.cr |= bits_at(_mm256_cmpeq_epi8(x, cr), k);
    c.digit |= bits_at(_mm256_cmpgt_epi8(digit_bound, _mm256_add_epi8(x, digit_shift)), k);
  };
  half(0);
  half(32);
  return c;
}
#endif

// The classes of the 64 bytes from `at` on, of which those past the block's `size` bytes count as none (and
// are not read).
template <Classify classify>
ByteClasses classes_at(const uint8_t* bytes, uint32_t size, uint32_t at) {
  if (at + kWindowBytes <= size) return classify(bytes + at);
  uint8_t tail[kWindowBytes] = {};
  if (at < size) std::memcpy(tail, bytes + at, size - at);
  return classify(tail);
}

// The line ends of a window that close a blank line, given the LF and CR bits of the window before.
template <LineEnds E>
uint64_t blank_line_bits(const ByteClasses& here, uint64_t lf_before, uint64_t cr_before) {
  if constexpr (E == LineEnds::kCrLf) {
    return here.lf & (here.cr << 1 | cr_before >> 63) & (here.lf << 2 | lf_before >> 62) &
           (here.cr << 3 | cr_before >> 61);
  } else {
    return here.lf & (here.lf << 1 | lf_before >> 63);
  }
}

constexpr uint32_t kChunkBytes = 4096;  // the bytes whose line ends are gathered before they are taken
constexpr uint32_t kWindowSteps = 2;    // line ends put down for every window whatever it holds

// The split goes through the block a chunk at a time. First the line ends of the chunk that may end a paragraph
// (those that close a blank line or are followed by a digit) are gathered, 64 bytes at a time, without a branch
// on how many a window holds: kWindowSteps of them are put down for every window, the count of those it really
// holds moves on, and a loop puts down any more. Then they are taken in turn: most paragraphs end at the first
// of them after their start. A paragraph that reaches the size limit or the end of the block, and the bytes after
// the last of them, are left to find_paragraph_end.
template <LineEnds E, Classify classify>
uint32_t split_scan(const uint8_t* bytes, uint32_t available, bool file_end, uint32_t most, uint32_t* starts,
                    uint32_t* texts) {
  constexpr uint32_t kBlankLineBytes = 2 * Form<E>::size;
  // A line end of the chunk that may end a paragraph: its position times two, plus one when it closes a blank
  // line (which ends the paragraph only when the paragraph holds all of it).
  uint32_t candidates[kChunkBytes + kWindowSteps];
  uint32_t count = 0;
  uint32_t start = 0;  // of the paragraph being split
  ByteClasses here = classes_at<classify>(bytes, available, 0);
  uint64_t lf_before = 0;  // of the window before; nothing before the block counts
  uint64_t cr_before = 0;
  for (uint32_t chunk = 0; chunk < available && count < most; chunk += kChunkBytes) {
    uint32_t found = 0;
    const uint32_t chunk_end = std::min(available - chunk, kChunkBytes) + chunk;
    for (uint32_t window = chunk; window < chunk_end; window += kWindowBytes) {
      const ByteClasses next = classes_at<classify>(bytes, available, window + kWindowBytes);
      const uint64_t blank = blank_line_bits<E>(here, lf_before, cr_before);
      const uint64_t ends = blank | (here.lf & (here.digit >> 1 | next.digit << 63));
      const auto in_window = static_cast<uint32_t>(std::popcount(ends));
      // With a top bit that is never taken, so that the compiler sees nothing to branch on where there are none.
      uint64_t left = ends | uint64_t{1} << 63;
      const auto put = [&](uint32_t at) {
        const auto bit = static_cast<uint32_t>(std::countr_zero(left)) & (kWindowBytes - 1);
        candidates[at] = (window + bit) << 1 | static_cast<uint32_t>(blank >> bit & 1);
        left &= left - 1;
      };
      put(found);
      put(found + 1);
      for (uint32_t k = kWindowSteps; k < in_window; ++k) put(found + k);
      found += in_window;
      lf_before = here.lf;
      cr_before = here.cr;
      here = next;
    }
    for (uint32_t k = 0; k < found;) {
      const uint32_t line_end = (candidates[k] >> 1) + 1;
      const uint32_t length = line_end - start;
      if (length - 1 >= kParagraphBytes - 1 || line_end >= available) {
        if (line_end <= start) {  // within a paragraph split already
          ++k;
          continue;
        }
        // Past the size limit, or not settled within the block: this paragraph one byte at a time, and this line
        // end again after it.
        const ParagraphEnd end = find_paragraph_end_as<E>(bytes + start, available - start, file_end);
        if (end.consumed == 0) goto done;
        starts[count] = start;
        texts[count++] = end.text;
        start += end.consumed;
        if (count == most) goto done;
        continue;
      }
      // In arithmetic rather than conditions, so that the compiler makes no branches of them.
      const uint32_t blank_ends = (candidates[k] & 1) & static_cast<uint32_t>(length >= kBlankLineBytes);
      const uint32_t takes = blank_ends | static_cast<uint32_t>(is_digit(bytes[line_end]));
      starts[count] = start;
      texts[count] = length - blank_ends * Form<E>::size;
      count += takes;
      start += takes * length;
      if (count == most) goto done;
      ++k;
    }
  }
  // After the last line end that may end a paragraph.
  while (count < most && start < available) {
    const ParagraphEnd end = find_paragraph_end_as<E>(bytes + start, available - start, file_end);
    if (end.consumed == 0) break;
    starts[count] = start;
    texts[count++] = end.text;
    start += end.consumed;
  }
done:
  starts[count] = start;
  return count;
}

// The split for each kind of processor: everything it calls is compiled into it (flatten), with the
// processor's instructions.
template <LineEnds E>
__attribute__((flatten)) uint32_t split_generic(const uint8_t* bytes, uint32_t available, bool file_end,
                                                uint32_t most, uint32_t* starts, uint32_t* texts) {
  return split_scan<E, classes_generic>(bytes, available, file_end, most, starts, texts);
}

#if defined(KV_SPLIT_DISPATCH)
template <LineEnds E>
__attribute__((target("popcnt"), flatten)) uint32_t split_popcnt(const uint8_t* bytes, uint32_t available,
                                                                 bool file_end, uint32_t most, uint32_t* starts,
                                                                 uint32_t* texts) {
  return split_scan<E, classes_generic>(bytes, available, file_end, most, starts, texts);
}

template <LineEnds E>
__attribute__((target("avx2,bmi,popcnt"), flatten)) uint32_t split_avx2(const uint8_t* bytes, uint32_t available,
                                                                        bool file_end, uint32_t most,
                                                                        uint32_t* starts, uint32_t* texts) {
  return split_scan<E, classes_avx2>(bytes, available, file_end, most, starts, texts);
}
#endif

using SplitFunction = uint32_t (*)(const uint8_t*, uint32_t, bool, uint32_t, uint32_t*, uint32_t*);

// The forms this processor can run, the widest vectors last.
template <LineEnds E>
const std::vector<SplitFunction>& forms_for_this_cpu() {
  static const std::vector<SplitFunction> forms = [] {
    std::vector<SplitFunction> f = {split_generic<E>};
#if defined(KV_SPLIT_DISPATCH)
    if (__builtin_cpu_supports("popcnt")) f.push_back(split_popcnt<E>);
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) f.push_back(split_avx2<E>);
#endif
    return f;
  }();
  return forms;
}

}  // namespace

uint32_t split_paragraphs(const uint8_t* bytes, uint32_t available, bool file_end, LineEnds ends, uint32_t most,
                          uint32_t* starts, uint32_t* texts) {
  static const SplitFunction crlf = forms_for_this_cpu<LineEnds::kCrLf>().back();
  static const SplitFunction lf = forms_for_this_cpu<LineEnds::kLf>().back();
  return (ends == LineEnds::kLf ? lf : crlf)(bytes, available, file_end, most, starts, texts);
}

uint32_t split_forms() { return static_cast<uint32_t>(forms_for_this_cpu<LineEnds::kCrLf>().size()); }

uint32_t split_paragraphs_in_form(uint32_t form, const uint8_t* bytes, uint32_t available, bool file_end,
                                  LineEnds ends, uint32_t most, uint32_t* starts, uint32_t* texts) {
  const SplitFunction split = ends == LineEnds::kLf ? forms_for_this_cpu<LineEnds::kLf>().at(form)
                                                    : forms_for_this_cpu<LineEnds::kCrLf>().at(form);
  return split(bytes, available, file_end, most, starts, texts);
}

}  // namespace search
