// The SDL2 window (see window.h): an RGB texture of the PC's screen picture, drawn into a 4:3 logical area whose
// scale on screen is a whole factor. Printable characters come from SDL's text input, so the desktop's layout,
// dead keys and compose decide them; other keys, and the Ctrl and Alt combinations, come by their SDL
// scancodes, which are the USB usage numbers of the key table. The clipboard and the title are SDL's.
#include <SDL.h>

#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "core/encodings/utf8.h"
#include "host/pc_keys.h"
#include "host/window.h"
#include "host/window_module.h"

namespace host {
namespace {

constexpr uint8_t kInsScan = 0x52;

Modifiers modifiers_of(SDL_Keymod m) {
  Modifiers mods;
  mods.left_shift = (m & KMOD_LSHIFT) != 0;
  mods.right_shift = (m & KMOD_RSHIFT) != 0;
  mods.ctrl = (m & KMOD_CTRL) != 0;
  mods.alt = (m & KMOD_ALT) != 0;
  mods.caps_lock = (m & KMOD_CAPS) != 0;
  mods.num_lock = (m & KMOD_NUM) != 0;
  mods.scroll_lock = (m & KMOD_SCROLL) != 0;
  return mods;
}

// A Ctrl or Alt combination on a key that types a character, held back until the text input that may follow
// it in the same batch of events is seen: with Ctrl that text is dropped; with Alt alone, text other than the
// key's own character means the Alt was the layout's AltGr (a German @ or \), and the text is what was typed.
struct HeldCombination {
  bool active = false;
  bool has_key = false;     // the PC gives a key for the combination
  WindowKey key{};
  bool ctrl = false;
  SDL_Keycode own = 0;      // the character the key types alone in the desktop's layout
};

class SdlWindow : public Window {
 public:
  SdlWindow(std::string title, int scale) : title_(std::move(title)), scale_(scale) { SDL_StartTextInput(); }
  ~SdlWindow() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();  // all of SDL, its D-Bus connection included
  }

  void show(const pc::Picture& picture) override {
    if (picture.width_px == 0 || picture.height_px == 0) return;
    if (!ensure_window(picture)) return;
    if (!visible_) {
      SDL_ShowWindow(window_);
      SDL_RaiseWindow(window_);
      visible_ = true;
      shown_.clear();
    }
    // A screen that has not changed is presented again only when the desktop asks for it.
    if (picture.rgb == shown_ && !exposed_) return;
    shown_ = picture.rgb;
    SDL_UpdateTexture(texture_, nullptr, picture.rgb.data(), picture.width_px * 3);
    present();
  }

  void hide() override {
    if (window_ && visible_) SDL_HideWindow(window_);
    visible_ = false;
  }

  bool visible() const override { return visible_; }

  WindowInput poll(int timeout_ms) override {
    WindowInput input;
    SDL_Event e;
    bool got = timeout_ms > 0 ? SDL_WaitEventTimeout(&e, timeout_ms) == 1 : SDL_PollEvent(&e) == 1;
    while (got) {
      handle(e, &input);
      got = SDL_PollEvent(&e) == 1;
    }
    release_held(&input);
    input.shift_state = shift_state_byte(current_modifiers());
    // The screen cannot change while the program waits, so only the desktop's requests are answered here.
    if (exposed_ && visible_ && texture_ != nullptr) present();
    return input;
  }

  int frame_interval_ms() const override { return frame_ms_; }

  void set_title(const std::string& title) override {
    title_ = title;
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title_.c_str());
  }

  bool set_clipboard(const std::string& utf8) override { return SDL_SetClipboardText(utf8.c_str()) == 0; }

  bool clipboard(std::string* utf8) override {
    if (!SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return false;
    utf8->assign(text);
    SDL_free(text);
    return !utf8->empty();
  }

 private:
  Modifiers current_modifiers() const {
    Modifiers now = modifiers_of(SDL_GetModState());
    now.insert = insert_;
    return now;
  }

  void handle(const SDL_Event& e, WindowInput* input) {
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      input->close_requested = true;
    } else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                             e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      exposed_ = true;
    } else if (e.type == SDL_KEYDOWN) {
      key_down(e.key, input);
    } else if (e.type == SDL_TEXTINPUT) {
      text_typed(e.text.text, input);
    }
  }

  void key_down(const SDL_KeyboardEvent& k, WindowInput* input) {
    release_held(input);
    Modifiers mods = modifiers_of(static_cast<SDL_Keymod>(k.keysym.mod));
    mods.insert = insert_;
    const auto usage = static_cast<uint16_t>(k.keysym.scancode);
    if (usage_types_text(usage, mods)) return;  // its character comes as text input
    pc::Key key{};
    const bool has_key = pc_key_for_usage(usage, mods, &key);
    if (has_key && key.scan == kInsScan && key.ascii == 0 && k.repeat == 0) insert_ = !insert_;  // as the BIOS does
    const WindowKey pressed{key, shift_state_byte(mods)};
    Modifiers alone = mods;
    alone.ctrl = alone.alt = false;
    if ((mods.ctrl || mods.alt) && usage_types_text(usage, alone)) {
      held_ = HeldCombination{true, has_key, pressed, mods.ctrl, SDL_GetKeyFromScancode(k.keysym.scancode)};
      return;
    }
    if (has_key) input->keys.push_back(pressed);
  }

  void text_typed(const char* text, WindowInput* input) {
    const auto* typed = reinterpret_cast<const uint8_t*>(text);
    const size_t length = std::strlen(text);
    if (held_.active) {
      uint32_t first = 0;
      const bool own = length == 1 && encodings::read_utf8(typed, length, &first) == 1 &&
                       std::tolower(static_cast<int>(first)) == static_cast<int>(held_.own);
      if (held_.ctrl || own) {
        release_held(input);
        return;
      }
      held_ = HeldCombination{};  // AltGr: the text is the character typed
    }
    const uint8_t shift = shift_state_byte(current_modifiers());
    for (size_t at = 0; at < length;) {
      uint32_t character = 0;
      const uint8_t bytes = encodings::read_utf8(typed + at, length - at, &character);
      at += bytes != 0 ? bytes : 1;  // SDL's text is UTF-8; a stray byte is no character
      pc::Key key;
      if (bytes != 0 && pc_key_for_character(character, &key)) input->keys.push_back(WindowKey{key, shift});
    }
  }

  void release_held(WindowInput* input) {
    if (held_.active && held_.has_key) input->keys.push_back(held_.key);
    held_ = HeldCombination{};
  }

  void present() {
    exposed_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  bool ensure_window(const pc::Picture& picture) {
    if (window_ == nullptr) {
      int scale = scale_;
      if (scale == 0) {
        SDL_Rect usable{0, 0, 0, 0};
        scale = SDL_GetDisplayUsableBounds(0, &usable) == 0
                    ? fitting_scale(picture.width_px, picture.height_px, usable.w, usable.h)
                    : 1;
      }
      scale_ = scale;
      WindowGeometry g = window_geometry(picture.width_px, picture.height_px, scale_);
      window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, g.width_px,
                                 g.height_px, SDL_WINDOW_RESIZABLE);
      if (window_ == nullptr) return false;
      renderer_ = SDL_CreateRenderer(window_, -1, 0);
      if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (renderer_ == nullptr) return false;
      SDL_DisplayMode mode;
      if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) frame_ms_ = 1000 / mode.refresh_rate;
      visible_ = true;
    }
    if (texture_ == nullptr || picture.width_px != texture_width_ || picture.height_px != texture_height_) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, picture.width_px,
                                   picture.height_px);
      if (texture_ == nullptr) return false;
      texture_width_ = picture.width_px;
      texture_height_ = picture.height_px;
      WindowGeometry g = window_geometry(picture.width_px, picture.height_px, 1);
      SDL_RenderSetLogicalSize(renderer_, g.width_px, g.height_px);
      SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
      WindowGeometry shown = window_geometry(picture.width_px, picture.height_px, scale_);
      SDL_SetWindowSize(window_, shown.width_px, shown.height_px);
    }
    return true;
  }

  std::string title_;
  int scale_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  uint16_t texture_width_ = 0;
  uint16_t texture_height_ = 0;
  bool visible_ = false;
  bool exposed_ = false;         // the desktop needs the picture drawn again
  bool insert_ = false;          // the BIOS insert state, toggled by Ins
  HeldCombination held_;         // a Ctrl or Alt combination waiting for its text input
  std::vector<uint8_t> shown_;   // the picture last presented
  int frame_ms_ = 16;
};

// SDL's X11 text input (the input method, dead keys and compose) and the window title follow the C library's
// character locale: the user's when it is UTF-8, else C.UTF-8, so that a title like "kirnu — NOTES.TXT" and
// composed characters come through. Only the character type is changed; the programs look at bytes only.
void use_utf8_character_locale() {
  const char* user = std::setlocale(LC_CTYPE, "");
  if (user != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C");
}

}  // namespace

std::unique_ptr<Window> open_sdl_window(const std::string& title, int scale, std::string* why) {
  // Without a desktop SDL would fall back to its invisible drivers; that is no window for a person.
  bool driver_chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driver_chosen && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    *why = "no display could be opened (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  use_utf8_character_locale();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *why = std::string("no display could be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driver_chosen && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();  // all of SDL, its D-Bus connection included
    *why = "no display could be opened";
    return nullptr;
  }
  return std::make_unique<SdlWindow>(title, scale);
}

}  // namespace host

// The module's one export (window_module.h).
extern "C" __attribute__((visibility("default"))) host::Window* kv_open_window(const char* title, int scale,
                                                                                 std::string* why) {
  return host::open_sdl_window(title, scale, why).release();
}
