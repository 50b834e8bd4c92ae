// Keyboard layouts as a person meets them: an Xorg server (dummy video driver, where setxkbmap takes effect) set
// to a German or a French map, xdotool typing by the map's keys. Printable characters must reach the programs as
// the characters the layout gives; F-keys, arrows and Ctrl combinations by the key's position as on a US PC.
#include <gtest/gtest.h>

#ifdef KV_HOST_WINDOW

#include <string>
#include <vector>

#include "host/x_session.h"

namespace {

using host_test::read_file;
using host_test::TestFolder;

class LayoutTest : public host_test::XSessionTest<host_test::XServerKind::kXorgDummy> {
 protected:
  void SetUp() override {
    if (!no_server().empty()) GTEST_SKIP() << no_server();
  }

  // The keysym the server's map gives key `name` (an XKB key name, "AD06") alone.
  static std::string symbol_of(const std::string& name) {
    const std::string map = on_display("xkbcomp", {"-xkb", display_, "-"}).out;
    const size_t key = map.find("key <" + name + "> {");
    if (key == std::string::npos) return "";
    const size_t symbols = map.find("symbols[Group1]= [", key);
    if (symbols == std::string::npos) return "";
    size_t at = map.find_first_not_of(' ', symbols + 18);
    return map.substr(at, map.find_first_of(" ,]", at) - at);
  }

  // Sets the layout and checks that the server took it, so the test can never pass on a US map by accident.
  static void use_layout(const std::string& layout, const std::string& key, const std::string& symbol) {
    on_display("setxkbmap", {"-layout", layout});
    ASSERT_EQ(symbol_of(key), symbol) << "the server does not use the " << layout << " map";
  }
};

struct Layout {
  const char* layout;
  const char* key;           // a key that tells the map from a US one,
  const char* symbol;        // and its symbol on this map
  std::vector<std::string> typed;  // xdotool key presses for key_echo
  const char* codes;         // the PC keys they give
  const char* ctrl_key;      // a Ctrl combination typed in kirnu,
  const char* ctrl_byte;     // and the character it inserts: the Ctrl key of that position on a US keyboard
};

const Layout kLayouts[] = {
    // z and y swap places; AltGr+q is @, AltGr+7 a brace; Alt and Ctrl go by position (z is where US y is).
    // (AltGr+ß, the backslash, is left out: pressed from xdotool it makes SDL 2.26 read one byte past a buffer of
    // its own, which stops the sanitizer build inside SDL.)
    {"de", "AD06", "z", {"z", "y", "ISO_Level3_Shift+q", "ISO_Level3_Shift+7", "alt+z", "ctrl+z", "F1", "Up"},
     "2C7A 1579 0340 1A7B 1500 1519 3B00 4800 011B ", "ctrl+z", "\x19"},
    // a, q, z, w and m move; the digits need Shift; dead keys compose (^ then space is ^, ^ then e is ê, which no
    // PC key gives); the same Alt and Ctrl by position.
    {"fr", "AD01", "a",
     {"a", "q", "m", "shift+ampersand", "dead_circumflex", "space", "dead_circumflex", "e", "alt+a", "ctrl+a", "F1",
      "Up"},
     "1E61 1071 326D 0231 075E 1000 1011 3B00 4800 011B ", "ctrl+a", "\x11"},
};

TEST_F(LayoutTest, CharactersComeFromTheLayout_OtherKeysByPosition) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.layout);
    use_layout(l.layout, l.key, l.symbol);
    if (HasFatalFailure()) return;
    {
      TestFolder folder;
      const std::string id = start({"--scale=1"});
      ASSERT_FALSE(id.empty()) << "no key_echo window appeared";
      std::vector<std::string> keys{"key", "--delay", "30"};
      keys.insert(keys.end(), l.typed.begin(), l.typed.end());
      keys.push_back("Escape");
      xdotool(keys);
      EXPECT_EQ(finish(), 0);
      EXPECT_EQ(keys_only(read_file("out.txt")), l.codes);
    }
    {
      // "thamizh" typed by the layout's keys is saved as typed; F4 copies "am", End and Ins paste it.
      TestFolder folder;
      const std::string id = start_program(KV_KIRNU_PATH, "kirnu", {"--scale=1", "new.txt", "VGA"});
      ASSERT_FALSE(id.empty()) << "no kirnu window appeared";
      xdotool({"key", "--delay", "40", "Return"});
      xdotool({"type", "--delay", "40", "thamizh"});
      xdotool({"key", "--delay", "40", "Home", "Right", "Right", "F4", "Right", "Right", "F4", "End", "Insert",
               l.ctrl_key, "Escape", "Return"});
      EXPECT_EQ(finish(), 0);
      EXPECT_EQ(read_file("new.txt"), std::string("thamizham") + l.ctrl_byte + "\r\n");
    }
  }
}

}  // namespace

#else

TEST(LayoutTest, NeedsTheSdl2Window) { GTEST_SKIP() << "built without SDL2 or X11: no window to test"; }

#endif
