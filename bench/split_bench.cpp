// The paragraph split of the save pass in MB/s of file bytes: a file split the way the read-ahead splits it, in
// blocks of kAheadTextBytes behind the bytes carried over from the block before, at most kAheadParagraphs
// paragraphs a block. Only the split is timed (the copy into the block stands for the file read). The file is
// SPLIT_FILE, or else 64 MB of the generated collection; it is split with its own line ends (LF when it holds no
// CR) and, with every CR taken out, as an LF file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/search/paragraph.h"
#include "core/search/read_ahead.h"
#include "corpus/romanized_corpus.h"

namespace {

constexpr uint64_t kGeneratedBytes = 64u << 20;

const std::string& file_bytes() {
  static const std::string bytes = [] {
    const char* name = std::getenv("SPLIT_FILE");
    if (name == nullptr) return corpus::make_text(kGeneratedBytes);
    std::ifstream in(name, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "split_bench: cannot read %s\n", name);
      std::exit(2);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

const std::string& lf_bytes() {
  static const std::string bytes = [] {
    std::string out = file_bytes();
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    return out;
  }();
  return bytes;
}

// Splits all of `file` as the read-ahead does; returns the paragraphs and adds the time the split took.
uint64_t split_file(const std::string& file, search::LineEnds ends, std::vector<uint8_t>& block,
                    std::vector<uint32_t>& starts, std::vector<uint32_t>& lengths, double* seconds) {
  const auto* data = reinterpret_cast<const uint8_t*>(file.data());
  const uint64_t size = file.size();
  uint64_t at = 0;    // the first byte not yet split
  uint64_t read = 0;  // the first byte not yet read
  uint64_t paragraphs = 0;
  for (;;) {
    read = std::min<uint64_t>(size, read + search::kAheadTextBytes);
    const auto held = static_cast<uint32_t>(read - at);
    if (block.size() < held) block.resize(held);
    std::memcpy(block.data(), data + at, held);
    const bool file_end = read == size;
    const auto start = std::chrono::steady_clock::now();
    const uint32_t count = search::split_paragraphs(block.data(), held, file_end, ends, search::kAheadParagraphs,
                                                    starts.data(), lengths.data());
    *seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(lengths.data());
    paragraphs += count;
    at += starts[count];
    if (file_end && at == size) return paragraphs;
    if (file_end && count == 0) return paragraphs;  // bytes left that settle nothing: a fault of the split
  }
}

void split(benchmark::State& state, const std::string& file, search::LineEnds ends) {
  std::vector<uint8_t> block(search::kCarryRoom + search::kAheadTextBytes);
  std::vector<uint32_t> starts(search::kAheadParagraphs + 1), lengths(search::kAheadParagraphs);
  uint64_t paragraphs = 0;
  double all_seconds = 0;
  for (auto _ : state) {
    double seconds = 0;
    paragraphs = split_file(file, ends, block, starts, lengths, &seconds);
    state.SetIterationTime(seconds);
    all_seconds += seconds;
  }
  state.counters["MB/s"] =
      static_cast<double>(file.size()) / 1e6 * static_cast<double>(state.iterations()) / all_seconds;
  state.counters["paragraphs"] = static_cast<double>(paragraphs);
}

void BM_SplitFile(benchmark::State& state) {
  const std::string& file = file_bytes();
  const bool has_cr = file.find('\r') != std::string::npos;
  split(state, file, has_cr ? search::LineEnds::kCrLf : search::LineEnds::kLf);
}
// The best of the repetitions too: on a shared machine the fastest run is the one least disturbed.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(BM_SplitFile)->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void BM_SplitFileWithoutCr(benchmark::State& state) { split(state, lf_bytes(), search::LineEnds::kLf); }
BENCHMARK(BM_SplitFileWithoutCr)->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

}  // namespace
