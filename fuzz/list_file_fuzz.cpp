// The viewer's list file split and the file table loaded from it. Names are the runs of bytes 0x21 to 0x7E:
// every name must be a whole run, in order, none empty, and the table loaded through "@LIST" must hold the
// same names; the list file is closed again.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "viewer/file_table.h"
#include "viewer/memory_files.h"

namespace {

bool is_name_byte(uint8_t b) { return b >= 0x21 && b <= 0x7E; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> names = viewer::split_list_file(data, static_cast<uint32_t>(size));

  // Rebuild the runs independently and compare.
  std::vector<std::string> runs;
  std::string run;
  for (size_t i = 0; i <= size; ++i) {
    if (i < size && is_name_byte(data[i])) {
      run += static_cast<char>(data[i]);
    } else if (!run.empty()) {
      runs.push_back(run);
      run.clear();
    }
  }
  FUZZ_CHECK(names == runs);
  for (const std::string& name : names) {
    FUZZ_CHECK(!name.empty());
    viewer::format_of_name(name);
  }

  viewer_test::MemoryFiles files;
  files.files["LIST.TXT"] = std::string(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> table;
  const viewer::LoadResult result = viewer::load_file_table(files, "@LIST.TXT", table);
  FUZZ_CHECK(files.open_count == 0);
  if (size == 0) {
    FUZZ_CHECK(result == viewer::LoadResult::kListEmpty);
  } else {
    FUZZ_CHECK(result == viewer::LoadResult::kLoaded);
    FUZZ_CHECK(table == names);
  }
  return 0;
}
