// An array of fresh zero pages from the system (an anonymous mapping): making one clears nothing, and a page
// counts towards the process's memory only once it is written. The read-ahead's batches and working areas are
// sized for the largest paragraph and batch, while a pass over ordinary text uses a small part of each.
//
// The read-ahead's arrays are made kReused: when one is freed, its mapping is kept (a bounded number of them)
// for the next array of the same size, which then starts with the bytes the last one left. A read-ahead made
// after another (the save pass after the search pass) so takes over its pages instead of unmapping them (which
// interrupts every core the process runs on) and faulting in new ones.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <new>

namespace search {

enum class PageReuse : bool { kFresh, kReused };

// A kept mapping of exactly `bytes`, or nullptr when none is kept.
void* take_kept_pages(size_t bytes);
// Keeps the mapping for the next take_kept_pages; false when enough are kept (the caller unmaps it).
bool keep_pages(void* area, size_t bytes);

template <class T>
class FreshPages {
 public:
  explicit FreshPages(size_t count, PageReuse reuse = PageReuse::kFresh) : count_(count), reuse_(reuse) {
    void* area = reuse == PageReuse::kReused ? take_kept_pages(bytes()) : nullptr;
    if (area == nullptr) {
      area = mmap(nullptr, bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (area == MAP_FAILED) throw std::bad_alloc();
    }
    data_ = static_cast<T*>(area);
  }
  ~FreshPages() {
    if (reuse_ == PageReuse::kFresh || !keep_pages(data_, bytes())) munmap(data_, bytes());
  }
  FreshPages(const FreshPages&) = delete;
  FreshPages& operator=(const FreshPages&) = delete;

  T* data() { return data_; }
  const T* data() const { return data_; }
  size_t size() const { return count_; }
  T& operator[](size_t k) { return data_[k]; }
  const T& operator[](size_t k) const { return data_[k]; }

 private:
  size_t bytes() const { return count_ * sizeof(T); }

  T* data_ = nullptr;
  size_t count_;
  PageReuse reuse_;
};

}  // namespace search
