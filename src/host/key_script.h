// Key scripts: the text of --keys, typed to the program instead of a person. A character types itself (line ends
// are only layout and type nothing; use {Enter}; a character beyond ASCII in UTF-8 types nothing, as no PC key
// gives it); {Name} is a named key ({Enter}, {Esc}, {F1}, {PgUp}, ...), with
// an optional Ctrl-, Alt- or Shift- before the name or a single character ({Ctrl-X}, {Alt-2}, {Shift-Tab}); {{ is
// a "{"; {shot FILE.png} writes a screenshot when the script gets there; {timeout} makes the next wait end
// without a key; {ahead} types the key after it ahead, so that a look without waiting already sees it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/pc.h"

namespace host {

struct ScriptEvent {
  enum class Kind { kKey, kShot, kTimeout };
  Kind kind = Kind::kKey;
  pc::Key key{};      // kKey
  uint8_t shift_state = 0;  // kKey: the BIOS shift-state bits of the Ctrl-, Alt- or Shift- before its name
  bool ahead = false; // kKey: typed ahead of the wait that would take it
  std::string file;   // kShot
};

struct ScriptParse {
  bool ok = false;
  std::string error;  // what is wrong and where, when !ok
  std::vector<ScriptEvent> events;
};

ScriptParse parse_key_script(std::string_view text);

}  // namespace host
