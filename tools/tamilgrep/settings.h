// What a tamilgrep command line asks for.
#pragma once

#include <string>
#include <vector>

#include "core/search/match.h"

namespace tamilgrep {

// What is written for the files searched: the matching paragraphs, one object a line for each, a count for
// every file, the names of the files with a match, or nothing (the exit code alone).
enum class Listing { kParagraphs, kJson, kCounts, kFiles, kQuiet };

// The form a paragraph is written in: as it is in its file, as Romanized Tamil, or as Unicode Tamil (UTF-8).
enum class TextForm { kOwn, kRomanized, kUnicode };

struct Settings {
  search::SearchMode mode = search::SearchMode::kAnywhere;
  Listing listing = Listing::kParagraphs;
  TextForm form = TextForm::kOwn;
  bool file_names = true;   // "FILE:" before each match (and each count)
  bool numbers = true;      // "N:" before each match, N the paragraph's number in its file from 1
  bool null_end = false;    // a match (or a file name with -l) ends with a NUL byte instead of a line end
  unsigned jobs = 0;        // threads that search; 0 for one per core
  std::string text;         // what is searched for, as typed
  std::vector<std::string> inputs;  // files and @lists as given; empty for standard input
};

}  // namespace tamilgrep
