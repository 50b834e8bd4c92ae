// The literal sieve: bucket tables built from the literals, a vector lookup of many positions at once (AVX-512
// VBMI or AVX2, chosen at run time), the plain byte tables elsewhere and for the last positions of a text.
#include "core/search/literal_sieve.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <vector>
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KV_SIEVE_DISPATCH 1  // wider vectors where the processor has them
#endif

namespace search {
namespace {

// A literal's bytes from its end backwards, for putting those with the same last bytes next to each other.
std::string reversed(const std::string& s) { return std::string(s.rbegin(), s.rend()); }

// The 8 bytes that end with text[last], the first in the lowest bits.
uint64_t word_ending_at(const uint8_t* text, uint64_t last) {
  uint64_t word;
  std::memcpy(&word, text + last - 7, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

}  // namespace

std::unique_ptr<LiteralSieve> LiteralSieve::make(const std::vector<std::string>& literals) {
  if (literals.empty()) return nullptr;
  size_t shortest = SIZE_MAX;
  for (const std::string& l : literals) shortest = std::min(shortest, l.size());
  if (shortest == 0) return nullptr;
  std::unique_ptr<LiteralSieve> sieve(new LiteralSieve);
  sieve->places_ = static_cast<uint32_t>(std::min<size_t>(shortest, kMostPlaces));

  std::vector<uint32_t> order(literals.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(),
            [&](uint32_t a, uint32_t b) { return reversed(literals[a]) < reversed(literals[b]); });
  const size_t per_bucket = (order.size() + kBuckets - 1) / kBuckets;
  for (size_t k = 0; k < order.size(); ++k) {
    const uint32_t bucket = static_cast<uint32_t>(k / per_bucket);
    const std::string& bytes = literals[order[k]];
    // The literal's last 8 bytes (fewer when it is shorter) as word_ending_at gives them, and the bits they fill.
    const size_t tail = std::min<size_t>(bytes.size(), 8);
    uint64_t word = 0;
    for (size_t b = 0; b < tail; ++b) {
      word |= uint64_t{static_cast<uint8_t>(bytes[bytes.size() - 1 - b])} << (56 - 8 * b);
    }
    const uint64_t mask = tail == 8 ? ~uint64_t{0} : ~(~uint64_t{0} >> (8 * tail));
    sieve->bucket_[bucket].push_back({bytes, order[k], word, mask});
    const uint8_t bit = static_cast<uint8_t>(1u << bucket);
    for (uint32_t place = 0; place < sieve->places_; ++place) {
      const uint8_t byte = static_cast<uint8_t>(bytes[bytes.size() - 1 - place]);
      sieve->low_[place][byte & 15] |= bit;
      sieve->high_[place][byte >> 4] |= bit;
      sieve->byte_[place][byte] |= bit;
      sieve->folded_[place][byte & 0x7F] |= bit;
    }
  }
  return sieve;
}

void LiteralSieve::confirm(const uint8_t* text, uint64_t last, uint32_t buckets, OnMatch on_match,
                           void* context) const {
  for (uint32_t place = 0; place < places_ && buckets != 0; ++place) buckets &= byte_[place][text[last - place]];
  const uint64_t word = last >= 7 && buckets != 0 ? word_ending_at(text, last) : 0;
  while (buckets != 0) {
    const uint32_t bucket = static_cast<uint32_t>(__builtin_ctz(buckets));
    buckets &= buckets - 1;
    if (last >= 7) {  // the last 8 bytes at once, then the rest of a longer literal
      for (const Literal& literal : bucket_[bucket]) {
        const size_t length = literal.bytes.size();
        if ((word & literal.tail_mask) != literal.tail || length > last + 1) continue;
        if (length <= 8 || std::memcmp(text + last + 1 - length, literal.bytes.data(), length - 8) == 0) {
          on_match(literal.id, last + 1, context);
        }
      }
      continue;
    }
    for (const Literal& literal : bucket_[bucket]) {
      const size_t length = literal.bytes.size();
      if (length <= last + 1 && std::memcmp(text + last + 1 - length, literal.bytes.data(), length) == 0) {
        on_match(literal.id, last + 1, context);
      }
    }
  }
}

void LiteralSieve::confirm_lanes(const uint8_t* text, uint64_t last, uint64_t lanes, const uint8_t* lane_buckets,
                                 OnMatch on_match, void* context) const {
  for (; lanes != 0; lanes &= lanes - 1) {
    const uint32_t lane = static_cast<uint32_t>(__builtin_ctzll(lanes));
    confirm(text, last + lane, lane_buckets[lane], on_match, context);
  }
}

void LiteralSieve::scan_plain_from(const uint8_t* text, uint64_t from, uint64_t size, OnMatch on_match,
                                   void* context) const {
  for (uint64_t last = std::max<uint64_t>(from, places_ - 1); last < size; ++last) {
    uint32_t buckets = byte_[0][text[last]];
    for (uint32_t place = 1; place < places_ && buckets != 0; ++place) buckets &= byte_[place][text[last - place]];
    if (buckets != 0) confirm(text, last, buckets, on_match, context);
  }
}

#if defined(KV_SIEVE_DISPATCH)
namespace {

__attribute__((target("avx2"))) inline __m256i table_avx2(const uint8_t* half) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(half)));
}

}  // namespace

// 32 positions at a time: the buckets each leaves after all its places, then those confirmed in order.
template <uint32_t kPlaces>
__attribute__((target("avx2,bmi"))) uint64_t LiteralSieve::scan_avx2(const uint8_t* text, uint64_t size,
                                                                    OnMatch on_match, void* context) const {
  __m256i low[kPlaces], high[kPlaces];
  for (uint32_t p = 0; p < kPlaces; ++p) {
    low[p] = table_avx2(low_[p]);
    high[p] = table_avx2(high_[p]);
  }
  const __m256i nibble = _mm256_set1_epi8(15);
  uint64_t last = kPlaces - 1;
  for (; last + 32 <= size; last += 32) {
    __m256i buckets = _mm256_set1_epi8(-1);
    for (uint32_t p = 0; p < kPlaces; ++p) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + last - p));
      const __m256i by_low = _mm256_shuffle_epi8(low[p], _mm256_and_si256(v, nibble));
      const __m256i by_high = _mm256_shuffle_epi8(high[p], _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble));
      buckets = _mm256_and_si256(buckets, _mm256_and_si256(by_low, by_high));
    }
    uint32_t lanes = ~static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(buckets, _mm256_setzero_si256())));
    if (lanes == 0) continue;
    alignas(32) uint8_t lane_buckets[32];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lane_buckets), buckets);
    confirm_lanes(text, last, lanes, lane_buckets, on_match, context);
  }
  return last;
}

// 64 positions at a time, each byte looked up whole in a table of 128 (a byte from 0x80 on shares the entry
// of the byte 0x80 below it): one permute a place, where the processor has byte permutes.
template <uint32_t kPlaces>
__attribute__((target("avx512bw,avx512vbmi,bmi"))) uint64_t LiteralSieve::scan_vbmi(const uint8_t* text,
                                                                                 uint64_t size, OnMatch on_match,
                                                                                 void* context) const {
  __m512i low[kPlaces], high[kPlaces];
  for (uint32_t p = 0; p < kPlaces; ++p) {
    low[p] = _mm512_loadu_si512(folded_[p]);
    high[p] = _mm512_loadu_si512(folded_[p] + 64);
  }
  uint64_t last = kPlaces - 1;
  for (; last + 64 <= size; last += 64) {
    __m512i buckets = _mm512_permutex2var_epi8(low[0], _mm512_loadu_si512(text + last), high[0]);
    for (uint32_t p = 1; p < kPlaces; ++p) {
      const __m512i v = _mm512_loadu_si512(text + last - p);
      buckets = _mm512_and_si512(buckets, _mm512_permutex2var_epi8(low[p], v, high[p]));
    }
    uint64_t lanes = _mm512_test_epi8_mask(buckets, buckets);
    if (lanes == 0) continue;
    alignas(64) uint8_t lane_buckets[64];
    _mm512_store_si512(lane_buckets, buckets);
    confirm_lanes(text, last, lanes, lane_buckets, on_match, context);
  }
  return last;
}

template <uint32_t kPlaces>
uint64_t LiteralSieve::scan_for(int width, const uint8_t* text, uint64_t size, OnMatch on_match,
                                void* context) const {
  if constexpr (kPlaces > 1) {
    if (places_ < kPlaces) return scan_for<kPlaces - 1>(width, text, size, on_match, context);
  }
  if (width == 128) return scan_vbmi<kPlaces>(text, size, on_match, context);
  if (width == 32) return scan_avx2<kPlaces>(text, size, on_match, context);
  return places_ - 1;
}
#endif

namespace {

// The vector scans this processor can run (0: the plain tables), the fastest last: 32 bytes by half-byte tables
// (AVX2), 64 bytes looked up whole with byte permutes (128, for AVX-512 VBMI).
const std::vector<int>& widths_for_this_cpu() {
  static const std::vector<int> widths = [] {
    std::vector<int> w = {0};
#if defined(KV_SIEVE_DISPATCH)
    if (__builtin_cpu_supports("bmi")) {
      if (__builtin_cpu_supports("avx2")) w.push_back(32);
      if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi")) w.push_back(128);
    }
#endif
    return w;
  }();
  return widths;
}

}  // namespace

void LiteralSieve::scan_width(int width, const uint8_t* text, uint64_t size, OnMatch on_match,
                              void* context) const {
#if defined(KV_SIEVE_DISPATCH)
  const uint64_t last = scan_for<kMostPlaces>(width, text, size, on_match, context);
#else
  const uint64_t last = places_ - 1;
#endif
  scan_plain_from(text, last, size, on_match, context);
}

void LiteralSieve::scan(const uint8_t* text, uint64_t size, OnMatch on_match, void* context) const {
  static const int width = widths_for_this_cpu().back();
  scan_width(width, text, size, on_match, context);
}

uint32_t LiteralSieve::forms() { return static_cast<uint32_t>(widths_for_this_cpu().size()); }

void LiteralSieve::scan_in_form(uint32_t form, const uint8_t* text, uint64_t size, OnMatch on_match,
                                void* context) const {
  scan_width(widths_for_this_cpu().at(form), text, size, on_match, context);
}

}  // namespace search
