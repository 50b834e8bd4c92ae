// The SDL2 window (see window.h): an RGB texture of the PC's screen picture, drawn into a 4:3 logical area whose
// scale on screen is a whole factor; key presses become PC keys through the key table by their SDL scancodes,
// which are the USB usage numbers that table uses.
#include <cstdlib>

#include "host/pc_keys.h"
#include "host/sdl/sdl_library.h"
#include "host/window.h"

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

class SdlWindow : public Window {
 public:
  SdlWindow(const SdlLibrary& sdl, std::string title, int scale)
      : sdl_(sdl), title_(std::move(title)), scale_(scale) {}
  ~SdlWindow() override {
    if (texture_) sdl_.DestroyTexture(texture_);
    if (renderer_) sdl_.DestroyRenderer(renderer_);
    if (window_) sdl_.DestroyWindow(window_);
    sdl_.Quit();  // all of SDL, its D-Bus connection included
  }

  void show(const pc::Picture& picture) override {
    if (picture.width_px == 0 || picture.height_px == 0) return;
    if (!ensure_window(picture)) return;
    if (!visible_) {
      sdl_.ShowWindow(window_);
      sdl_.RaiseWindow(window_);
      visible_ = true;
      shown_.clear();
    }
    // A screen that has not changed is presented again only when the desktop asks for it.
    if (picture.rgb == shown_ && !exposed_) return;
    shown_ = picture.rgb;
    sdl_.UpdateTexture(texture_, nullptr, picture.rgb.data(), picture.width_px * 3);
    present();
  }

  void hide() override {
    if (window_ && visible_) sdl_.HideWindow(window_);
    visible_ = false;
  }

  bool visible() const override { return visible_; }

  WindowInput poll(int timeout_ms) override {
    WindowInput input;
    SDL_Event e;
    bool got = timeout_ms > 0 ? sdl_.WaitEventTimeout(&e, timeout_ms) == 1 : sdl_.PollEvent(&e) == 1;
    while (got) {
      handle(e, &input);
      got = sdl_.PollEvent(&e) == 1;
    }
    Modifiers now = modifiers_of(sdl_.GetModState());
    now.insert = insert_;
    input.shift_state = shift_state_byte(now);
    // The screen cannot change while the program waits, so only the desktop's requests are answered here.
    if (exposed_ && visible_ && texture_ != nullptr) present();
    return input;
  }

  int frame_interval_ms() const override { return frame_ms_; }

 private:
  void handle(const SDL_Event& e, WindowInput* input) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      input->close_requested = true;
    } else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                             e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      exposed_ = true;
    } else if (e.type == SDL_KEYDOWN) {
      Modifiers mods = modifiers_of(static_cast<SDL_Keymod>(e.key.keysym.mod));
      mods.insert = insert_;
      pc::Key key;
      if (pc_key_for_usage(static_cast<uint16_t>(e.key.keysym.scancode), mods, &key)) {
        input->keys.push_back(key);
        if (key.scan == kInsScan && key.ascii == 0 && e.key.repeat == 0) insert_ = !insert_;  // as the BIOS does
      }
    }
  }

  void present() {
    exposed_ = false;
    sdl_.SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl_.RenderClear(renderer_);
    sdl_.RenderCopy(renderer_, texture_, nullptr, nullptr);
    sdl_.RenderPresent(renderer_);
  }

  bool ensure_window(const pc::Picture& picture) {
    if (window_ == nullptr) {
      int scale = scale_;
      if (scale == 0) {
        SDL_Rect usable{0, 0, 0, 0};
        scale = sdl_.GetDisplayUsableBounds(0, &usable) == 0
                    ? fitting_scale(picture.width_px, picture.height_px, usable.w, usable.h)
                    : 1;
      }
      scale_ = scale;
      WindowGeometry g = window_geometry(picture.width_px, picture.height_px, scale_);
      window_ = sdl_.CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, g.width_px,
                                 g.height_px, SDL_WINDOW_RESIZABLE);
      if (window_ == nullptr) return false;
      renderer_ = sdl_.CreateRenderer(window_, -1, 0);
      if (renderer_ == nullptr) renderer_ = sdl_.CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (renderer_ == nullptr) return false;
      SDL_DisplayMode mode;
      if (sdl_.GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) frame_ms_ = 1000 / mode.refresh_rate;
      visible_ = true;
    }
    if (texture_ == nullptr || picture.width_px != texture_width_ || picture.height_px != texture_height_) {
      if (texture_) sdl_.DestroyTexture(texture_);
      texture_ = sdl_.CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, picture.width_px,
                                   picture.height_px);
      if (texture_ == nullptr) return false;
      texture_width_ = picture.width_px;
      texture_height_ = picture.height_px;
      WindowGeometry g = window_geometry(picture.width_px, picture.height_px, 1);
      sdl_.RenderSetLogicalSize(renderer_, g.width_px, g.height_px);
      sdl_.RenderSetIntegerScale(renderer_, SDL_TRUE);
      WindowGeometry shown = window_geometry(picture.width_px, picture.height_px, scale_);
      sdl_.SetWindowSize(window_, shown.width_px, shown.height_px);
    }
    return true;
  }

  const SdlLibrary& sdl_;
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
  std::vector<uint8_t> shown_;   // the picture last presented
  int frame_ms_ = 16;
};

}  // namespace

std::unique_ptr<Window> open_sdl_window(const std::string& title, int scale, std::string* why) {
  // Without a desktop SDL would fall back to its invisible drivers; that is no window for a person.
  bool driver_chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driver_chosen && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    *why = "no display could be opened (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  const SdlLibrary* library = sdl_library(why);
  if (library == nullptr) return nullptr;
  if (library->InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *why = std::string("no display could be opened (") + library->GetError() + ")";
    return nullptr;
  }
  std::string driver = library->GetCurrentVideoDriver() ? library->GetCurrentVideoDriver() : "";
  if (!driver_chosen && (driver == "offscreen" || driver == "dummy")) {
    library->Quit();  // all of SDL, its D-Bus connection included
    *why = "no display could be opened";
    return nullptr;
  }
  return std::make_unique<SdlWindow>(*library, title, scale);
}

}  // namespace host

