// The search of a whole collection, file by file, with its results given in file order. Small files (the many
// of a large collection) are each read whole and searched on one of several threads, so that many are searched
// at the same time and a file costs little more than its open and read; a large file is searched by the
// read-ahead of velormi's passes, its paragraphs converted on all cores, when its turn comes. Either way the
// paragraphs are split, converted and compared by the same code as velormi's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/search/match.h"
#include "host_source.h"
#include "report.h"

namespace tamilgrep {

// What the search of one file gave.
struct FileResult {
  std::string output;       // what the report wrote for it
  uint64_t matches = 0;
  uint64_t bytes = 0;       // read
  std::string error;        // why it could not be read (all or part of it), empty when it could
  bool last = true;         // false for a piece of a large file's output, given on before the file is done
                            // (its matches are then not counted yet)
};

// Progress within a file being searched, for the progress bar: bytes read of it, matches so far.
using ProgressNote = std::function<void(uint64_t bytes, uint64_t matches)>;

struct SearchRequest {
  const Settings* settings = nullptr;
  search::CodeSpan pattern;
  const std::vector<std::string>* names = nullptr;  // as given; "-" is standard input
  unsigned threads = 1;                             // that search small files, and convert for large ones
};

// Searches every file of the request and calls `deliver` with each file's result on the calling thread, in the
// order of the names; `deliver` returns false to stop the search there. `during` is called now and then while
// a large file is searched.
void search_collection(const SearchRequest& request, HostSource& files,
                       const std::function<bool(size_t index, FileResult& result)>& deliver,
                       const ProgressNote& during);

}  // namespace tamilgrep
