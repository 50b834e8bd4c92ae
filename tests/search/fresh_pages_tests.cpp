// Arrays of pages kept for reuse: a freed array's mapping goes to the next array of the same size only, to one
// of them only, and an array made fresh is never one kept.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/search/fresh_pages.h"

namespace {

using search::FreshPages;
using search::PageReuse;

TEST(FreshPages, Reused_GoesToTheNextOfTheSameSizeOnly_Once) {
  constexpr size_t kOdd = 3 * 4096 + 8;  // a size no other test's arrays have
  const uint8_t* first = nullptr;
  {
    FreshPages<uint8_t> a(kOdd, PageReuse::kReused);
    a[kOdd - 1] = 7;
    first = a.data();
  }
  FreshPages<uint8_t> other_size(kOdd + 4096, PageReuse::kReused);
  FreshPages<uint8_t> fresh(kOdd);
  EXPECT_NE(other_size.data(), first);
  EXPECT_NE(fresh.data(), first);
  FreshPages<uint8_t> b(kOdd, PageReuse::kReused);
  EXPECT_EQ(b.data(), first);
  EXPECT_EQ(b[kOdd - 1], 7);  // the bytes the last user left
  FreshPages<uint8_t> c(kOdd, PageReuse::kReused);
  EXPECT_NE(c.data(), first);  // b has it
  c[0] = 1;
  b[0] = 2;
  EXPECT_EQ(c[0], 1);
}

}  // namespace
