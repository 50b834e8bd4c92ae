// The selections file's block writer: every block written in order, whatever the filler does meanwhile, and a
// write that fails (a full disk) told at the end.
#include "viewer/block_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "viewer/memory_files.h"

namespace {

// Memory files whose writes fail once `room` bytes were written, as on a full disk.
class FillingFiles : public viewer_test::MemoryFiles {
 public:
  size_t room = SIZE_MAX;
  bool write(uint16_t handle, const void* buffer, uint32_t count) override {
    if (count > room) return false;
    room -= count;
    return MemoryFiles::write(handle, buffer, count);
  }
};

// Writes `blocks` blocks of `size` bytes, block k holding k % size bytes of its letter and then bytes not to
// be written; returns what the file should hold.
std::string write_blocks(FillingFiles& files, size_t blocks, size_t size, bool* ok) {
  uint16_t handle = 0;
  EXPECT_EQ(files.create("SEL.TXT", &handle), 0);
  std::string expected;
  {
    viewer::BlockWriter writer(files, handle);
    std::vector<char> block(size);
    for (size_t k = 0; k < blocks; ++k) {
      EXPECT_EQ(block.size(), size);
      const size_t count = k % size;
      std::fill(block.begin(), block.end(), '#');
      std::fill(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(count),
                static_cast<char>('a' + k % 26));
      expected.append(block.data(), count);
      writer.write(block, count);
    }
    *ok = writer.finish();
  }
  files.close(handle);
  return expected;
}

TEST(BlockWriter, EveryBlockInOrder) {
  constexpr size_t kWaiting = viewer::BlockWriter::kWaitingBlocks;
  for (size_t blocks : {size_t{0}, size_t{1}, kWaiting, 3 * kWaiting + 1, size_t{200}}) {
    FillingFiles files;
    bool ok = false;
    const std::string expected = write_blocks(files, blocks, 64, &ok);
    EXPECT_TRUE(ok) << blocks;
    EXPECT_EQ(files.written["SEL.TXT"], expected) << blocks;
  }
}

TEST(BlockWriter, AFailedWriteIsToldAtTheEnd) {
  FillingFiles files;
  files.room = 500;
  bool ok = true;
  write_blocks(files, 100, 64, &ok);
  EXPECT_FALSE(ok);
  EXPECT_LE(files.written["SEL.TXT"].size(), 500u);
}

}  // namespace
