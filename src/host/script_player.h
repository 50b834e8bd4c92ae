// Plays a key script to the keyboard BIOS as a person would answer the screen: one key for each wait (a read
// with a count above 0), shots and time-outs where the script has them, and keys typed ahead for the looks
// without waiting. When the script has run out a look sees nothing and every wait gets Esc; a program that
// still waits after kMaxWaitsAfterEnd of those is stopped (StillWaiting), so a scripted run never hangs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/key_script.h"

namespace host {

constexpr uint32_t kMaxWaitsAfterEnd = 100;
constexpr int kExitStillWaiting = 124;  // exit code of a run stopped because the program kept waiting

// Thrown out of a wait when the program keeps waiting after the script ended; host_main turns it into a message
// and kExitStillWaiting.
struct StillWaiting {};

// What playing does to the outside: a key into the type-ahead buffer, a screenshot into a file, and (when set)
// the shift-state byte of the modifiers a key is typed with, set before the key.
struct ScriptSink {
  std::function<void(pc::Key)> push_key;
  std::function<void(const std::string&)> write_shot;
  std::function<void(uint8_t)> set_shift_state = nullptr;
};

class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

  // A wait: plays shots up to the next key or time-out. True when a key was typed (Esc once the script has
  // ended), false for a scripted time-out.
  bool wait(const ScriptSink& sink);
  // A look without waiting: types the keys at the head of the script that are typed ahead.
  void look(const ScriptSink& sink);
  // Whether the head of the script is a key typed ahead, that is whether a look would type anything. A long
  // pass looks after every paragraph; this lets it pass by cheaply when there is nothing to type.
  bool key_ahead() const {
    return next_ < events_.size() && events_[next_].kind == ScriptEvent::Kind::kKey && events_[next_].ahead;
  }

  bool ended() const { return next_ >= events_.size(); }
  uint32_t waits_after_end() const { return waits_after_end_; }

 private:
  void type_ahead_keys(const ScriptSink& sink);

  std::vector<ScriptEvent> events_;
  size_t next_ = 0;               // the next event to play
  uint32_t waits_after_end_ = 0;  // waits answered with Esc after the end
};

}  // namespace host
