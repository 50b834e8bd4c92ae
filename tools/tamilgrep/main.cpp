// tamilgrep [OPTION]... TEXT [FILE|@LIST]...
// The shell face of velormi's search: the paragraphs whose sounds match TEXT, in velormi's modes and formats,
// written as grep writes lines (see options.cpp for the options, report.h for the output).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "collection_search.h"
#include "core/search/pattern.h"
#include "core/search/read_ahead.h"
#include "file_list.h"
#include "host_source.h"
#include "options.h"
#include "progress_bar.h"

namespace {

constexpr size_t kOutputBufferBytes = 1u << 16;

// Standard output, written in large pieces; at once after each file when it is a terminal.
class Output {
 public:
  Output() : terminal_(isatty(STDOUT_FILENO) != 0) {}
  void put(const std::string& bytes) {
    buffer_ += bytes;
    if (terminal_ || buffer_.size() >= kOutputBufferBytes) flush();
  }
  void flush() {
    for (size_t done = 0; done < buffer_.size() && error_ == 0;) {
      const ssize_t put = write(STDOUT_FILENO, buffer_.data() + done, buffer_.size() - done);
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) {
        error_ = errno;
        break;
      }
      done += static_cast<size_t>(put);
    }
    buffer_.clear();
  }
  bool pending() const { return !buffer_.empty(); }
  int error() const { return error_; }

 private:
  bool terminal_;
  std::string buffer_;
  int error_ = 0;
};

void tell(tamilgrep::ProgressBar& bar, Output& out, const std::string& message) {
  out.flush();
  bar.clear();
  std::fprintf(stderr, "tamilgrep: %s\n", message.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  tamilgrep::Settings settings;
  const int code = tamilgrep::read_command_line(argc, argv, settings);
  if (code >= 0) return code;

  const tamilgrep::FileList list = tamilgrep::list_files(settings.inputs);
  std::vector<uint8_t> codes(search::pattern_code_bytes(settings.text.size()));
  const search::CodeSpan pattern =
      search::prepare_pattern(settings.mode, settings.text.data(), settings.text.size(), codes.data(), codes.size());

  const bool quiet = settings.listing == tamilgrep::Listing::kQuiet;
  tamilgrep::ProgressBar bar(!quiet && isatty(STDERR_FILENO) != 0, list.names);
  Output out;
  bool failed = false;
  for (const std::string& error : list.errors) {
    tell(bar, out, error);
    failed = true;
  }

  tamilgrep::HostSource files;
  tamilgrep::SearchRequest request;
  request.settings = &settings;
  request.pattern = pattern;
  request.names = &list.names;
  request.threads = settings.jobs != 0 ? settings.jobs : search::ahead_workers() + 1;
  uint64_t matches = 0, files_done = 0, bytes_done = 0;
  const auto deliver = [&](size_t index, tamilgrep::FileResult& r) {
    if (!r.output.empty()) {
      bar.clear();
      out.put(r.output);
    }
    if (!r.error.empty()) {
      tell(bar, out, tamilgrep::shown_name(list.names[index]) + ": " + r.error);
      failed = true;
    }
    if (r.last) {
      matches += r.matches;
      ++files_done;
      bytes_done += r.bytes;
    }
    bar.update(files_done, bytes_done, matches);
    return out.error() == 0 && !(quiet && matches > 0);
  };
  const auto during = [&](uint64_t bytes, uint64_t file_matches) {
    bar.update(files_done, bytes_done + bytes, matches + file_matches);
  };
  tamilgrep::search_collection(request, files, deliver, during);

  out.flush();
  bar.clear();
  if (out.error() != 0) {
    std::fprintf(stderr, "tamilgrep: cannot write the output: %s\n", std::strerror(out.error()));
    return 2;
  }
  if (quiet && matches > 0) return 0;
  if (failed) return 2;
  return matches > 0 ? 0 : 1;
}
