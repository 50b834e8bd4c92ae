// Loading the file table from a file name or a list file.
#include "viewer/file_table.h"

namespace viewer {
namespace {

bool is_name_byte(uint8_t byte) { return byte >= 0x21 && byte <= 0x7E; }

}  // namespace

std::vector<std::string> split_list_file(const uint8_t* bytes, uint32_t count) {
  std::vector<std::string> names;
  uint32_t start = 0;
  for (uint32_t i = 0; i <= count; ++i) {
    if (i < count && is_name_byte(bytes[i])) continue;
    if (i > start) names.emplace_back(reinterpret_cast<const char*>(bytes + start), i - start);
    start = i + 1;
  }
  return names;
}

LoadResult load_file_table(FileService& files, const std::string& argument, std::vector<std::string>& names) {
  names.clear();
  if (argument.empty() || argument[0] != '@') {
    names.push_back(argument);
    return LoadResult::kLoaded;
  }
  std::string list = argument.substr(1);
  uint16_t handle = 0;
  if (!files.open(list.c_str(), &handle)) return LoadResult::kListUnopenable;
  // The directory entry gives the size to read, as DOS reports it; the whole of it is read.
  uint32_t size = files.find_size(list.c_str());
  if (size == 0) {
    files.close(handle);
    return LoadResult::kListEmpty;
  }
  std::vector<uint8_t> bytes(size);
  uint32_t done = 0;
  while (done < size) {
    uint32_t got = files.read(handle, bytes.data() + done, size - done);
    if (got == 0) break;
    done += got;
  }
  files.close(handle);
  names = split_list_file(bytes.data(), done);
  return LoadResult::kLoaded;
}

}  // namespace viewer
