// The collection search (see collection_search.h).
#include "collection_search.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "core/search/file_form.h"
#include "core/search/paragraph_codes.h"
#include "core/search/prefilter.h"
#include "core/search/read_ahead.h"

namespace tamilgrep {
namespace {

constexpr uint64_t kWholeFileBytes = 1u << 20;   // a file up to this size is read whole and searched on one thread
constexpr uint32_t kSplitParagraphs = 4096;       // paragraphs split at a time in a file read whole
constexpr size_t kFilesAheadPerThread = 4;        // files searched ahead of the one being written, per thread
constexpr uint64_t kOutputFlushBytes = 1u << 20;  // a large file's output is given on in pieces of this size

// The name as velormi's format test takes it: upper-cased.
std::string upper(const std::string& name) {
  std::string u = name;
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// What one thread keeps from file to file.
struct Scratch {
  Scratch(const Settings& settings, HostSource& files) : report(settings) {
    stream.files = &files;
    stream.buffer.resize(1u << 16);
  }
  search::InputStream stream;
  std::vector<uint8_t> bytes;
  search::FreshPages<uint32_t> starts{kSplitParagraphs + 1};
  search::FreshPages<uint32_t> texts{kSplitParagraphs};
  search::FreshPages<uint8_t> codes{search::kCodeBufferBytes};
  search::FreshPages<uint8_t> candidates{kSplitParagraphs};  // the prefilter's marks
  search::FreshPages<uint16_t> settled{kSplitParagraphs};    // ... and where each settled
  Report report;
};

enum class Opened { kWhole, kLarge, kFailed };

// Opens file `name` on the scratch's stream and settles its form; a small file is read whole into
// scratch.bytes. kLarge leaves it open for the read-ahead.
Opened open_file(HostSource& files, const std::string& name, Scratch& s, search::FileForm* form, FileResult& r) {
  if (!search::stream_open(s.stream, name.c_str())) {
    r.error = HostSource::last_open_error();
    return Opened::kFailed;
  }
  const uint64_t size = files.size(s.stream.handle);
  *form = search::settle_form(s.stream, upper(name));
  if (size > kWholeFileBytes) return Opened::kLarge;
  s.bytes.resize(size);
  size_t held = 0;
  while (held < size) {
    const uint32_t got = search::stream_read(s.stream, s.bytes.data() + held, static_cast<uint32_t>(size - held));
    if (got == 0) break;
    held += got;
  }
  s.bytes.resize(held);
  r.error = files.read_error(s.stream.handle);
  search::stream_close(s.stream);
  return Opened::kWhole;
}

// Searches the bytes of a file read whole, split as the read-ahead splits a block that ends the file. As in the
// read-ahead, the paragraphs that `prefilter` (when active for the file's format) rules out are not converted.
void search_whole(const SearchRequest& q, const search::Prefilter& prefilter, const std::string& shown,
                  const search::FileForm& form, Scratch& s, FileResult& r) {
  const uint8_t* bytes = s.bytes.data();
  const auto size = static_cast<uint32_t>(s.bytes.size());
  const bool first_only = s.report.first_match_enough();
  const search::MatchRule rule{form.format, form.line_ends, q.settings->mode, q.pattern};
  const bool filtered = prefilter.active() && form.format == search::InputFormat::kRomanized;
  uint64_t number = 0;
  uint32_t at = 0;
  while (at < size) {
    const uint32_t count = search::split_paragraphs(bytes + at, size - at, true, form.line_ends, kSplitParagraphs,
                                                    s.starts.data(), s.texts.data());
    if (count == 0) break;
    if (filtered) {
      prefilter.mark(bytes + at, s.starts.data(), s.texts.data(), count, s.candidates.data(), s.settled.data());
    }
    for (uint32_t k = 0; k < count; ++k) {
      ++number;
      if (filtered && s.candidates[k] == 0) continue;  // holds no spelling of the pattern
      const uint8_t* text = bytes + at + s.starts[k];
      const bool matched = filtered ? search::matches_candidate(rule, text, s.texts[k], s.settled[k], s.codes.data())
                                    : search::matches_rule(rule, text, s.texts[k], s.codes.data());
      if (!matched) continue;
      ++r.matches;
      s.report.match(shown, form.format, Found{number, at + s.starts[k], text, s.texts[k]}, r.output);
      if (first_only) return;
    }
    at += s.starts[count];
  }
  r.bytes = size;
}

class CollectionSearch {
 public:
  CollectionSearch(const SearchRequest& q, HostSource& files)
      : q_(q), files_(files), results_(q.names->size()), done_(new std::atomic<uint32_t>[q.names->size()]()),
        large_(q.names->size()), window_(kFilesAheadPerThread * q.threads + 8) {}

  void run(const std::function<bool(size_t, FileResult&)>& deliver, const ProgressNote& during) {
    std::vector<std::thread> workers;
    for (unsigned k = 0; k + 1 < q_.threads && k < results_.size(); ++k) workers.emplace_back([this] { work(); });
    Scratch own(*q_.settings, files_);
    for (size_t k = 0; k < results_.size(); ++k) {
      wait_for_result(k, own);
      FileResult& r = results_[k];
      const bool go_on = large_[k] ? search_large(k, own, deliver, during) : deliver(k, r);
      r = FileResult{};
      if (!go_on) break;
      move_window(static_cast<uint32_t>(k + 1));
    }
    move_window(kStopped);  // the threads still waiting stop
    for (std::thread& t : workers) t.join();
  }

 private:
  static constexpr uint32_t kStopped = UINT32_MAX / 2;
  static constexpr size_t kNobody = SIZE_MAX;

  // Takes the files in turn, a bounded number ahead of the one being written.
  void work() {
    Scratch s(*q_.settings, files_);
    for (;;) {
      const size_t k = next_.fetch_add(1);
      if (k >= results_.size()) return;
      if (k >= written_.load() + window_) wait_for_room(k);
      if (written_.load() == kStopped) return;
      search_one(k, s);
      give_result(k);
    }
  }

  // The hand-offs: a flag or a counter, and a lock and a wake only when the other side waits (the usual case
  // is that it does not), so that a file's result costs no system call. Both sides store, then look at what the
  // other stored, in one order of all such steps (sequentially consistent atomics), so that no wake is missed.
  void give_result(size_t k) {
    done_[k].store(1);
    if (waiting_for_.load() != k) return;
    std::lock_guard<std::mutex> lock(mutex_);
    result_ready_.notify_one();
  }
  // Until file k's result is there, the writing thread searches the next files itself (all of them with one
  // thread), as far as the window lets it; it sleeps only when there is none to take.
  void wait_for_result(size_t k, Scratch& own) {
    while (done_[k].load() == 0) {
      size_t j = next_.load();
      if (j >= results_.size() || j >= written_.load() + window_) break;
      if (!next_.compare_exchange_weak(j, j + 1)) continue;
      search_one(j, own);
      done_[j].store(1);
    }
    if (done_[k].load() != 0) return;
    std::unique_lock<std::mutex> lock(mutex_);
    waiting_for_.store(k);
    result_ready_.wait(lock, [&] { return done_[k].load() != 0; });
    waiting_for_.store(kNobody);
  }
  void move_window(uint32_t written) {
    written_.store(written);
    if (blocked_.load() == 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    room_.notify_all();
  }
  void wait_for_room(size_t k) {
    std::unique_lock<std::mutex> lock(mutex_);
    blocked_.fetch_add(1);
    room_.wait(lock, [&] { return k < written_.load() + window_; });
    blocked_.fetch_sub(1);
  }

  void search_one(size_t k, Scratch& s) {
    const std::string& name = (*q_.names)[k];
    FileResult& r = results_[k];
    search::FileForm form;
    switch (open_file(files_, name, s, &form, r)) {
      case Opened::kFailed:
        return;
      case Opened::kLarge:
        search::stream_close(s.stream);  // searched by the writing thread, on all cores, when its turn comes
        large_[k] = 1;
        return;
      case Opened::kWhole:
        if (!r.error.empty()) return;
        search_whole(q_, *prefilter_, shown_name(name), form, s, r);
        s.report.file_done(shown_name(name), r.matches, r.output);
    }
  }

  // A large file on the read-ahead: its output given on in pieces as it grows.
  bool search_large(size_t k, Scratch& s, const std::function<bool(size_t, FileResult&)>& deliver,
                    const ProgressNote& during) {
    const std::string& name = (*q_.names)[k];
    const std::string shown = shown_name(name);
    FileResult r;
    search::FileForm form;
    if (!search::stream_open(s.stream, name.c_str())) {
      r.error = HostSource::last_open_error();
      return deliver(k, r);
    }
    form = search::settle_form(s.stream, upper(name));
    if (!ahead_) ahead_ = std::make_unique<search::ReadAhead>(q_.threads - 1);
    const search::MatchRule rule{form.format, form.line_ends, q_.settings->mode, q_.pattern};
    const bool first_only = s.report.first_match_enough();
    search::AheadParagraph p;
    uint64_t number = 0;
    bool go_on = true;
    bool stopped_early = false;
    while (ahead_->next(s.stream, rule, &p)) {
      ++number;
      if (p.matched) {
        ++r.matches;
        s.report.match(shown, form.format, Found{number, p.position, p.text, p.length}, r.output);
        if (first_only) {
          stopped_early = true;
          break;
        }
      }
      if ((number & 1023) == 0) {
        during(p.position + p.consumed, r.matches);
        if (r.output.size() >= kOutputFlushBytes) {
          FileResult piece;
          piece.output.swap(r.output);
          piece.last = false;
          if (!(go_on = deliver(k, piece))) {
            stopped_early = true;
            break;
          }
        }
      }
    }
    if (stopped_early) ahead_.reset();  // the rest of the file is not read
    r.error = files_.read_error(s.stream.handle);
    r.bytes = files_.size(s.stream.handle);
    search::stream_close(s.stream);
    if (!go_on) return false;
    if (r.error.empty()) s.report.file_done(shown, r.matches, r.output);
    return deliver(k, r);
  }

  const SearchRequest& q_;
  HostSource& files_;
  std::vector<FileResult> results_;
  std::unique_ptr<std::atomic<uint32_t>[]> done_;  // the result of file k is there
  std::vector<uint8_t> large_;                // file k is left to the writing thread (set before done_[k])
  size_t window_;                             // files searched at most ahead of the one being written
  std::atomic<size_t> next_{0};               // the next file a thread takes
  std::atomic<uint32_t> written_{0};          // files given on; kStopped when the search stops
  std::atomic<uint32_t> blocked_{0};          // threads waiting for written_ to move on
  std::atomic<size_t> waiting_for_{kNobody};  // the file whose result the writing thread waits for
  std::mutex mutex_;                          // for the waits
  std::condition_variable result_ready_, room_;
  std::unique_ptr<search::ReadAhead> ahead_;  // for the large files
  // For the small files; the read-ahead of the large ones uses the same one.
  const std::shared_ptr<const search::Prefilter> prefilter_ =
      search::shared_prefilter(q_.pattern, search::InputFormat::kRomanized);
};

}  // namespace

void search_collection(const SearchRequest& request, HostSource& files,
                       const std::function<bool(size_t, FileResult&)>& deliver, const ProgressNote& during) {
  CollectionSearch(request, files).run(deliver, during);
}

}  // namespace tamilgrep
