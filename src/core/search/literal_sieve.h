// A multi-literal scanner for the prefilter's literals, which come in many spellings of one window of a search
// (often dozens, sharing their last bytes: "aan tha", "An dha", "aaNnq Tha"). Each literal goes into one of
// eight buckets, those with the same last bytes together. For each of the last few bytes of a literal (counted
// from its end), a table by byte gives the buckets whose literals may have that byte there; a vector of text
// positions is looked up in it at once (with byte permutes in AVX-512, by the byte's low and high half in AVX2),
// and only a position whose byte at every place leaves a bucket is checked against that bucket's literals. On
// text whose words are common, a general literal matcher confirms a great many positions where a literal's last
// bytes are common (" tha"); the sieve looks at more bytes of each position before it confirms one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace search {

class LiteralSieve {
 public:
  static constexpr uint32_t kBuckets = 8;
  static constexpr uint32_t kMostPlaces = 8;  // the last bytes of a literal looked at before it is confirmed

  // The sieve for `literals` (ids by their index), or none when there is none or one is empty.
  static std::unique_ptr<LiteralSieve> make(const std::vector<std::string>& literals);

  // Called for every occurrence of a literal in the text scanned: its id and the offset just past its end.
  using OnMatch = void (*)(uint32_t id, uint64_t end, void* context);

  // Every occurrence of every literal in the `size` bytes at `text`, overlapping ones too, in order of their
  // ends (those ending at the same offset in no set order).
  void scan(const uint8_t* text, uint64_t size, OnMatch on_match, void* context) const;

  // The forms of scan this processor can run (the plain byte tables first, the widest vectors last), and a scan
  // in one of them (for tests: every form finds the same).
  static uint32_t forms();
  void scan_in_form(uint32_t form, const uint8_t* text, uint64_t size, OnMatch on_match, void* context) const;

  uint32_t places() const { return places_; }

 private:
  struct Literal {
    std::string bytes;
    uint32_t id;
    uint64_t tail;       // its last 8 bytes (or all), as the 8 bytes ending where it ends are read
    uint64_t tail_mask;  // the bits of those
  };
  LiteralSieve() = default;
  // Confirms the buckets `buckets` at the position whose last byte is text[last].
  void confirm(const uint8_t* text, uint64_t last, uint32_t buckets, OnMatch on_match, void* context) const;
  // Confirms each lane set in `lanes` (bit k: the position whose last byte is text[last + k]), with the buckets
  // the vector scan left it in lane_buckets[k].
  void confirm_lanes(const uint8_t* text, uint64_t last, uint64_t lanes, const uint8_t* lane_buckets,
                     OnMatch on_match, void* context) const;
  template <uint32_t kPlaces>
  uint64_t scan_avx2(const uint8_t* text, uint64_t size, OnMatch on_match, void* context) const;
  template <uint32_t kPlaces>
  uint64_t scan_vbmi(const uint8_t* text, uint64_t size, OnMatch on_match, void* context) const;
  template <uint32_t kPlaces>
  uint64_t scan_for(int width, const uint8_t* text, uint64_t size, OnMatch on_match, void* context) const;
  void scan_width(int width, const uint8_t* text, uint64_t size, OnMatch on_match, void* context) const;
  void scan_plain_from(const uint8_t* text, uint64_t from, uint64_t size, OnMatch on_match, void* context) const;

  uint32_t places_ = 0;                       // bytes looked at, counted back from a literal's end
  uint8_t low_[kMostPlaces][16] = {};         // by place (0: the last byte) and low half of the byte
  uint8_t high_[kMostPlaces][16] = {};        // by place and high half
  uint8_t byte_[kMostPlaces][256] = {};       // by place and whole byte (exact)
  uint8_t folded_[kMostPlaces][128] = {};     // by place and byte, those from 0x80 on with those 0x80 below
  std::vector<Literal> bucket_[kBuckets];
};

}  // namespace search
