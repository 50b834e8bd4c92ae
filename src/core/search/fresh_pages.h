// An array of fresh zero pages from the system (an anonymous mapping): making one clears nothing, and a page
// counts towards the process's memory only once it is written. The read-ahead's batches and working areas are
// sized for the largest paragraph and batch, while a pass over ordinary text uses a small part of each.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <new>

namespace search {

template <class T>
class FreshPages {
 public:
  explicit FreshPages(size_t count) : count_(count) {
    void* area = mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<T*>(area);
  }
  ~FreshPages() { munmap(data_, count_ * sizeof(T)); }
  FreshPages(const FreshPages&) = delete;
  FreshPages& operator=(const FreshPages&) = delete;

  T* data() { return data_; }
  const T* data() const { return data_; }
  size_t size() const { return count_; }
  T& operator[](size_t k) { return data_[k]; }
  const T& operator[](size_t k) const { return data_[k]; }

 private:
  T* data_ = nullptr;
  size_t count_;
};

}  // namespace search
