// The key-script parser on any text. A parse either succeeds with no error text or fails with one and no events;
// it never yields more keys than the text has characters. A text with every "{" doubled types exactly its own
// characters (line ends aside), one key each, as the character table gives them; a character beyond ASCII
// written in UTF-8 types nothing (no PC key gives it), and a byte that starts no UTF-8 character types itself.
#include <string>
#include <string_view>

#include "core/encodings/utf8.h"
#include "fuzz_input.h"
#include "host/key_script.h"
#include "host/pc_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const host::ScriptParse parse = host::parse_key_script(text);
  if (parse.ok) {
    FUZZ_CHECK(parse.error.empty());
    FUZZ_CHECK(parse.events.size() <= size);
  } else {
    FUZZ_CHECK(!parse.error.empty());
    FUZZ_CHECK(parse.events.empty());
  }

  std::string escaped;
  std::string typed;
  for (size_t i = 0; i < size; ++i) {
    const char c = text[i];
    escaped += c;
    if (c == '{') escaped += '{';
    uint32_t character = 0;
    const uint8_t utf8_bytes = data[i] < 0x80 ? 0 : encodings::read_utf8(data + i, size - i, &character);
    if (utf8_bytes != 0) {  // the whole character, which types nothing
      escaped.append(text.substr(i + 1, utf8_bytes - 1));
      i += utf8_bytes - 1;
      continue;
    }
    if (c != '\r' && c != '\n') typed += c;
  }
  const host::ScriptParse plain = host::parse_key_script(escaped);
  FUZZ_CHECK(plain.ok);
  FUZZ_CHECK(plain.events.size() == typed.size());
  for (size_t i = 0; i < typed.size(); ++i) {
    const host::ScriptEvent& e = plain.events[i];
    const pc::Key want = host::pc_key_for_char(static_cast<uint8_t>(typed[i]));
    FUZZ_CHECK(e.kind == host::ScriptEvent::Kind::kKey && !e.ahead);
    FUZZ_CHECK(e.key.ascii == want.ascii && e.key.scan == want.scan);
  }
  return 0;
}
