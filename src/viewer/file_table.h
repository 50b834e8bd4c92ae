// The file table of a search pass: the files of the collection in search order, from the command-line file
// argument. "@NAME" names a list file whose names are the runs of bytes 0x21 to 0x7E; every other byte
// separates them. The table and the list buffer grow with the list file, so no size of list is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/search/input_format.h"
#include "viewer/file_service.h"

namespace viewer {

using search::format_of_name;
using search::InputFormat;

// Splits the bytes of a list file into names, in order.
std::vector<std::string> split_list_file(const uint8_t* bytes, uint32_t count);

enum class LoadResult : uint8_t { kLoaded, kListUnopenable, kListEmpty };

// Fills `names` from the file argument (already upper-cased). kListUnopenable: the list file does not open
// (exit 2 with the name after "@"); kListEmpty: its directory entry gives size 0 or is missing (exit 2 with the
// argument as typed).
LoadResult load_file_table(FileService& files, const std::string& argument, std::vector<std::string>& names);

}  // namespace viewer
