// Resolving DOS names on host folders (see dos_names.h).
#include "host/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace host {
namespace {

constexpr int kNameQuota = 8;       // characters of a name part before the period
constexpr int kExtensionQuota = 4;  // the period and three more

bool is_dos_name_char(unsigned char c) {
  return c == '.' || c == '@' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());  // the same answer whatever order the folder lists them in
  return names;
}

// The host name of one part in a folder.
std::string resolve_part(const std::string& folder, std::string_view part) {
  if (part == "." || part == "..") return std::string(part);
  // An entry spelt the same wins: found without listing the folder, which for a list of thousands of files in
  // one folder would be read once per file.
  std::string spelt = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  spelt += part;
  struct stat st;
  if (lstat(spelt.c_str(), &st) == 0) return std::string(part);
  std::vector<std::string> entries = folder_entries(folder);
  std::string upper = upper_ascii(part);
  const std::string* same_upper = nullptr;
  for (const std::string& e : entries) {
    if (e == part) return e;
    if (same_upper == nullptr && upper_ascii(e) == upper) same_upper = &e;
  }
  if (same_upper != nullptr) return *same_upper;
  const std::string* cleaned = nullptr;
  int cleaned_count = 0;
  for (const std::string& e : entries) {
    if (clean_dos_part(e) == upper) {
      cleaned = &e;
      ++cleaned_count;
    }
  }
  if (cleaned_count == 1) return *cleaned;
  return std::string(part);
}

}  // namespace

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string clean_dos_part(std::string_view part) {
  std::string out;
  int quota = kNameQuota;
  for (char ch : upper_ascii(part)) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '.') quota = kExtensionQuota;
    if (quota > 0 && is_dos_name_char(c)) {
      out.push_back(ch);
      --quota;
    }
  }
  return out;
}

std::string resolve_dos_name(std::string_view dos_name) {
  std::string_view rest = dos_name;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z')))
    rest.remove_prefix(2);
  std::string path;  // "" for the current folder
  if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) path.push_back('/');
  size_t i = 0;
  while (i < rest.size()) {
    size_t end = rest.find_first_of("\\/", i);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view part = rest.substr(i, end - i);
    if (!part.empty()) {
      std::string name = resolve_part(path, part);
      if (!path.empty() && path.back() != '/') path.push_back('/');
      path += name;
    }
    i = end + 1;
  }
  return path;
}

}  // namespace host
