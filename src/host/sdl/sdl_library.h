// The SDL2 library, loaded when a window is first opened rather than when the program starts: a run without a
// window (headless, or the text screen) then does not pay for mapping SDL2 and the thirty-odd libraries it
// needs, which took most of a short run's start-up.
#pragma once

#include <SDL.h>

#include <string>

namespace host {

// Every SDL2 function the window uses.
#define KV_SDL_FUNCTIONS(X)                                                                                    \
  X(CreateRenderer) X(CreateTexture) X(CreateWindow) X(DestroyRenderer) X(DestroyTexture) X(DestroyWindow)    \
  X(GetCurrentVideoDriver) X(GetDisplayUsableBounds) X(GetError) X(GetModState) X(GetWindowDisplayMode)       \
  X(HideWindow) X(InitSubSystem) X(PollEvent) X(Quit) X(RaiseWindow) X(RenderClear) X(RenderCopy)             \
  X(RenderPresent) X(RenderSetIntegerScale) X(RenderSetLogicalSize) X(SetRenderDrawColor) X(SetWindowSize)    \
  X(ShowWindow) X(UpdateTexture) X(WaitEventTimeout)

struct SdlLibrary {
#define KV_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
  KV_SDL_FUNCTIONS(KV_SDL_MEMBER)
#undef KV_SDL_MEMBER
};

// The library, loaded on the first call; nullptr, with the reason in `why`, when it or one of its functions
// cannot be found.
const SdlLibrary* sdl_library(std::string* why);

}  // namespace host
