// The mappings kept for reuse (see fresh_pages.h): a small table under a lock, shared by every thread.
#include "core/search/fresh_pages.h"

#include <mutex>

namespace search {
namespace {

constexpr size_t kMostKept = 96;               // a read-ahead's arrays and working areas, and a few more
constexpr size_t kMostKeptBytes = 16u << 20;   // ... within a bound on what stays mapped

struct Kept {
  void* area;
  size_t bytes;
};

struct KeptPages {
  std::mutex mutex;
  Kept kept[kMostKept];
  size_t count = 0;
  size_t bytes = 0;
};

KeptPages& kept_pages() {
  static KeptPages pages;
  return pages;
}

}  // namespace

void* take_kept_pages(size_t bytes) {
  KeptPages& p = kept_pages();
  std::lock_guard<std::mutex> lock(p.mutex);
  for (size_t k = p.count; k-- > 0;) {
    if (p.kept[k].bytes != bytes) continue;
    void* area = p.kept[k].area;
    p.kept[k] = p.kept[--p.count];
    p.bytes -= bytes;
    return area;
  }
  return nullptr;
}

bool keep_pages(void* area, size_t bytes) {
  KeptPages& p = kept_pages();
  std::lock_guard<std::mutex> lock(p.mutex);
  if (p.count == kMostKept || p.bytes + bytes > kMostKeptBytes) return false;
  p.kept[p.count++] = Kept{area, bytes};
  p.bytes += bytes;
  return true;
}

}  // namespace search
