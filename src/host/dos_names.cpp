// Resolving DOS names on host folders (see dos_names.h).
#include "host/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "core/prompt/prompt.h"

namespace host {
namespace {

// How a part that names no entry yet is spelt when it is created.
enum class NewPart { kAsGiven, kLowerCase };

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The name as a program holds it: upper case, backslashes between parts.
std::string dos_form(std::string_view name) {
  std::string out = upper_ascii(name);
  std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}

// The whole name cleaned as the file dialogs clean it, drive and folders included.
std::string cleaned_form(std::string_view name) {
  std::string out(name);
  out.resize(std::strlen(out.c_str()));
  prompt::clean_file_name(out.data(), 0);
  out.resize(std::strlen(out.c_str()));
  return out;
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

// The entries whose name `same` finds equal to the part.
template <typename Same>
std::vector<std::string> entries_where(const std::vector<std::string>& entries, Same same) {
  std::vector<std::string> found;
  for (const std::string& e : entries)
    if (same(e)) found.push_back(e);
  return found;
}

// The host name of one part in a folder; several fitting entries make `candidates` non-empty.
std::string resolve_part(const std::string& folder, std::string_view part, NewPart new_part,
                         std::vector<std::string>* candidates) {
  if (part == "." || part == "..") return std::string(part);
  // An entry spelt the same wins: found without listing the folder, which for a list of thousands of files in
  // one folder would be read once per file.
  std::string spelt = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  spelt += part;
  struct stat st;
  if (lstat(spelt.c_str(), &st) == 0) return std::string(part);
  const std::vector<std::string> entries = folder_entries(folder);
  const std::string upper = upper_ascii(part);
  for (auto same : {+[](const std::string& e, const std::string& u) { return upper_ascii(e) == u; },
                    +[](const std::string& e, const std::string& u) { return clean_dos_part(e) == u; }}) {
    std::vector<std::string> found = entries_where(entries, [&](const std::string& e) { return same(e, upper); });
    if (found.size() == 1) return found[0];
    if (found.size() > 1) {
      *candidates = std::move(found);
      return std::string(part);
    }
  }
  return new_part == NewPart::kLowerCase ? lower_ascii(part) : std::string(part);
}

// Resolves the parts of `rest` (separated by any of `separators`) one by one.
ResolvedName resolve_parts(std::string_view rest, const char* separators, NewPart new_part) {
  ResolvedName resolved;
  std::string& path = resolved.path;  // "" for the current folder
  if (!rest.empty() && std::string_view(separators).find(rest[0]) != std::string_view::npos) path.push_back('/');
  size_t i = 0;
  while (i < rest.size()) {
    size_t end = rest.find_first_of(separators, i);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view part = rest.substr(i, end - i);
    if (!part.empty()) {
      const std::string folder = path;
      const std::string name = resolve_part(folder, part, new_part, &resolved.candidates);
      if (!path.empty() && path.back() != '/') path.push_back('/');
      path += name;
      if (resolved.ambiguous()) return resolved;
    }
    i = end + 1;
  }
  return resolved;
}

bool has_drive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string clean_dos_part(std::string_view part) {
  if (part.find_first_of("\\/") != std::string_view::npos) return "";  // no part of a DOS name holds one
  return cleaned_form(part);
}

void link_command_line_name(HostNames* names, const std::string& word) {
  std::vector<std::string> given_words{word};
  if (word.starts_with('@')) given_words.push_back(word.substr(1));
  for (const std::string& given : given_words) {
    if (given.empty() || given.find('\\') != std::string::npos || has_drive(given)) continue;
    NameLink link;
    link.host_path = given;
    for (const std::string& form : {dos_form(given), cleaned_form(given)})
      if (!form.empty() && std::find(link.dos_forms.begin(), link.dos_forms.end(), form) == link.dos_forms.end())
        link.dos_forms.push_back(form);
    names->links.push_back(std::move(link));
  }
}

ResolvedName resolve_dos_name(const HostNames& names, std::string_view dos_name) {
  const std::string form = dos_form(dos_name);
  for (const NameLink& link : names.links) {
    if (std::find(link.dos_forms.begin(), link.dos_forms.end(), form) != link.dos_forms.end())
      return resolve_parts(link.host_path, "/", NewPart::kAsGiven);
  }
  std::string_view rest = dos_name;
  if (has_drive(rest)) rest.remove_prefix(2);
  return resolve_parts(rest, "\\/", NewPart::kLowerCase);
}

}  // namespace host
