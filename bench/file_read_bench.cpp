// What it costs to bring a file's bytes from the page cache into a block of memory, as the read-ahead does for
// each batch: pread into the same block each time (the kernel copies), or mmap of the file's range over the
// block (read only, MAP_FIXED, with MAP_POPULATE or left to page faults), in MB/s of file bytes, for several
// block sizes and with 1 and 4 threads reading parts of the file at once. One byte of each page is read, so
// every page is really there. The file is READ_FILE, or else 64 MB of the generated collection in a temporary
// file that is removed at once (it stays open). The first pass over the file brings it into the page cache.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "corpus/romanized_corpus.h"

namespace {

constexpr uint64_t kGeneratedBytes = 64u << 20;
constexpr uint32_t kPageBytes = 4096;

enum Way : int64_t { kPread = 0, kMapPopulate = 1, kMapFaults = 2 };

struct OpenFile {
  int fd = -1;
  uint64_t size = 0;
};

const OpenFile& file() {
  static const OpenFile opened = [] {
    OpenFile f;
    if (const char* name = std::getenv("READ_FILE")) {
      f.fd = open(name, O_RDONLY | O_CLOEXEC);
    } else {
      const char* folder = std::getenv("TMPDIR");
      std::string path = std::string(folder != nullptr && *folder != 0 ? folder : "/tmp") + "/file_read-XXXXXX";
      f.fd = mkstemp(path.data());
      if (f.fd >= 0) {
        unlink(path.c_str());
        const std::string text = corpus::make_text(kGeneratedBytes);
        for (size_t at = 0; at < text.size();) {
          const ssize_t put = write(f.fd, text.data() + at, text.size() - at);
          if (put <= 0) break;
          at += static_cast<size_t>(put);
        }
      }
    }
    struct stat st {};
    if (f.fd < 0 || fstat(f.fd, &st) != 0) {
      std::fprintf(stderr, "file_read_bench: cannot open the file to read\n");
      std::exit(2);
    }
    f.size = static_cast<uint64_t>(st.st_size);
    return f;
  }();
  return opened;
}

void BM_BlocksOfFile(benchmark::State& state) {
  const OpenFile& f = file();
  const auto block = static_cast<uint64_t>(state.range(0));
  const auto way = static_cast<Way>(state.range(1));
  // Each thread reads its own share of the blocks, into its own area.
  const uint64_t blocks = f.size / block;
  const uint64_t first = blocks * static_cast<uint64_t>(state.thread_index()) / state.threads();
  const uint64_t end = blocks * static_cast<uint64_t>(state.thread_index() + 1) / state.threads();
  auto* area = static_cast<uint8_t*>(
      mmap(nullptr, block, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  const int populate = way == kMapPopulate ? MAP_POPULATE : 0;
  uint64_t sum = 0;
  for (auto _ : state) {
    for (uint64_t k = first; k < end; ++k) {
      const auto at = static_cast<off_t>(k * block);
      if (way == kPread) {
        if (pread(f.fd, area, block, at) != static_cast<ssize_t>(block)) state.SkipWithError("short read");
      } else if (mmap(area, block, PROT_READ, MAP_PRIVATE | MAP_FIXED | populate, f.fd, at) == MAP_FAILED) {
        state.SkipWithError("mmap failed");
      }
      for (uint64_t b = 0; b < block; b += kPageBytes) sum += area[b];
    }
  }
  benchmark::DoNotOptimize(sum);
  munmap(area, block);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (end - first) * block));
  state.SetLabel(way == kPread ? "pread" : way == kMapPopulate ? "mmap, populated" : "mmap, page faults");
}
BENCHMARK(BM_BlocksOfFile)
    ->ArgsProduct({{1 << 16, 1 << 18, 1 << 21}, {kPread, kMapPopulate, kMapFaults}})
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
