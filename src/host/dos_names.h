// DOS names on host folders. A program forms DOS names (upper case, backslashes, 8.3 parts, perhaps a drive);
// the host folders hold long, mixed-case names. Each part of a DOS name is resolved against its folder: an entry
// whose upper-cased name is equal wins (an entry spelt exactly as the part first); otherwise the single entry
// whose name, cleaned into an 8.3 name as the file dialogs clean what the user types, is equal; when none or
// several match, the part stays as the program formed it (a new name). Slash and backslash both separate parts,
// a drive letter is ignored, and a name that starts with a separator starts at the host's root folder.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The 8.3 form of one part of a name: upper case (a to z), only the characters a DOS name may hold (letters,
// digits, "@", "."), at most 8 before the period and 3 after each period. "thirukkural.txt" gives THIRUKKU.TXT.
std::string clean_dos_part(std::string_view part);

// ASCII upper case (a to z only).
std::string upper_ascii(std::string_view s);

// The host path for a DOS name; relative names are resolved from the current folder.
std::string resolve_dos_name(std::string_view dos_name);

}  // namespace host
