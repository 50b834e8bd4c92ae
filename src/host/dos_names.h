// DOS names on host folders. A program forms DOS names (upper case, backslashes, 8.3 parts, perhaps a drive);
// the host folders hold long, mixed-case names. Two sources of names meet here:
//   - the file named on the command line, which the program turns into an 8.3 name of its own: the host keeps
//     the link from that name back to the path the user gave, so that the file named is the file used;
//   - names the program forms itself (typed in a dialog, read from a list file), resolved part by part
//     against each host folder: an entry spelt exactly as the part; else the one entry whose upper-cased name
//     is equal; else the one entry whose name, cleaned to 8.3 as the file dialogs clean what is typed, is
//     equal; else the part is new and is spelt in lower case (DOS names are all upper case, Linux names
//     usually lower). Where several entries fit a part and none is spelt exactly, the name is ambiguous: it
//     names no file, and nothing is created under it.
// Slash and backslash both separate parts of a DOS name, a drive letter is ignored, and a name that starts
// with a separator starts at the host's root folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// A path the user gave on the command line and the DOS names the program may make of it.
struct NameLink {
  std::vector<std::string> dos_forms;  // upper case, backslashes between parts
  std::string host_path;               // as given
};

// The names linked for one run; the host owns it and passes it to every lookup.
struct HostNames {
  std::vector<NameLink> links;
};

inline const HostNames kNoLinkedNames{};

// Links `word` (a program argument that may name a file: the programs take it as typed, upper-cased, or
// cleaned as their dialogs clean names; a leading "@" names a list file) to the DOS names made of it. A word
// holding a backslash or a drive is a DOS name itself and is resolved as one, so it is not linked.
void link_command_line_name(HostNames* names, const std::string& word);

struct ResolvedName {
  std::string path;                     // the host path ("" for an empty name)
  std::vector<std::string> candidates;  // when ambiguous: the host entries that fit, else empty
  bool ambiguous() const { return !candidates.empty(); }
};

// The host path for a DOS name; relative names are resolved from the current folder.
ResolvedName resolve_dos_name(const HostNames& names, std::string_view dos_name);

// The 8.3 form of one part of a name, as the file dialogs clean it: "thirukkural.txt" gives THIRUKKU.TXT.
std::string clean_dos_part(std::string_view part);

// ASCII upper case (a to z only).
std::string upper_ascii(std::string_view s);

}  // namespace host
