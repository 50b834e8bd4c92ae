// The key script parser (see key_script.h).
#include "host/key_script.h"

#include "core/encodings/utf8.h"
#include "host/pc_keys.h"

namespace host {
namespace {

struct Prefix {
  const char* text;
  KeyColumn column;
  uint8_t shift_state;  // the modifier held, as the BIOS shift-state byte shows it
};
// prefix    column of the key table  shift state
constexpr Prefix kPrefixes[] = {
    {"Ctrl-",  KeyColumn::kCtrl,      0x04},
    {"Alt-",   KeyColumn::kAlt,       0x08},
    {"Shift-", KeyColumn::kShift,     0x02},
};

bool starts_with_ignoring_case(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

// A {Name} inside the braces as a key, with the modifier it names; false when it names none.
bool named_key(std::string_view name, pc::Key* key, uint8_t* shift_state) {
  for (const Prefix& p : kPrefixes) {
    std::string_view t = p.text;
    if (name.size() > t.size() && starts_with_ignoring_case(name, t)) {
      *shift_state = p.shift_state;
      return pc_key_for_name(name.substr(t.size()), p.column, key);
    }
  }
  return pc_key_for_name(name, KeyColumn::kPlain, key);
}

}  // namespace

ScriptParse parse_key_script(std::string_view text) {
  ScriptParse parse;
  bool ahead = false;
  auto fail = [&](size_t at, const std::string& what) {
    parse.error = "key script, at character " + std::to_string(at + 1) + ": " + what;
    parse.events.clear();
    return parse;
  };
  auto add_key = [&](pc::Key key, uint8_t shift_state = 0) {
    ScriptEvent e;
    e.key = key;
    e.shift_state = shift_state;
    e.ahead = ahead;
    ahead = false;
    parse.events.push_back(e);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') continue;
    if (c != '{') {
      // A character beyond ASCII written in UTF-8 is one no PC key gives: it types nothing, as in the window.
      // A byte that starts no UTF-8 character types itself, as the Alt-and-keypad entry gives it.
      uint32_t character = 0;
      const uint8_t bytes = static_cast<uint8_t>(c) < 0x80 ? 0 : encodings::read_utf8(
          reinterpret_cast<const uint8_t*>(text.data()) + i, text.size() - i, &character);
      if (bytes != 0) {
        i += bytes - 1;
        continue;
      }
      add_key(pc_key_for_char(static_cast<uint8_t>(c)));
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      add_key(pc_key_for_char('{'));
      ++i;
      continue;
    }
    size_t close = text.find('}', i + 1);
    if (close == std::string_view::npos) return fail(i, "\"{\" without \"}\" (write {{ for a \"{\")");
    std::string_view body = text.substr(i + 1, close - i - 1);
    if (body == "ahead") {
      ahead = true;
    } else if (body == "timeout") {
      if (ahead) return fail(i, "{ahead} must be followed by a key");
      ScriptEvent e;
      e.kind = ScriptEvent::Kind::kTimeout;
      parse.events.push_back(e);
    } else if (body.substr(0, 5) == "shot ") {
      if (ahead) return fail(i, "{ahead} must be followed by a key");
      std::string_view file = body.substr(5);
      while (!file.empty() && file.front() == ' ') file.remove_prefix(1);
      while (!file.empty() && file.back() == ' ') file.remove_suffix(1);
      if (file.empty()) return fail(i, "{shot} needs a file name: {shot FILE.png}");
      ScriptEvent e;
      e.kind = ScriptEvent::Kind::kShot;
      e.file.assign(file);
      parse.events.push_back(e);
    } else {
      pc::Key key;
      uint8_t shift_state = 0;
      if (!named_key(body, &key, &shift_state)) return fail(i, "no such key {" + std::string(body) + "}");
      add_key(key, shift_state);
    }
    i = close;
  }
  if (ahead) return fail(text.size() - 1, "{ahead} at the end of the script types nothing");
  parse.ok = true;
  return parse;
}

}  // namespace host
