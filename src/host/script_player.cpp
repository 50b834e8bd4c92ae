// Playing a key script (see script_player.h).
#include "host/script_player.h"

namespace host {

constexpr pc::Key kEsc{0x1B, 0x01};

namespace {

void type(const ScriptSink& sink, const ScriptEvent& e) {
  if (sink.set_shift_state) sink.set_shift_state(e.shift_state);
  sink.push_key(e.key);
}

}  // namespace

void ScriptPlayer::type_ahead_keys(const ScriptSink& sink) {
  while (key_ahead()) type(sink, events_[next_++]);
}

bool ScriptPlayer::wait(const ScriptSink& sink) {
  // Shots do not end the wait; if only shots are left, they are written and this same wait goes on
  // to Esc.
  while (next_ < events_.size()) {
    const ScriptEvent& e = events_[next_++];
    switch (e.kind) {
      case ScriptEvent::Kind::kShot:
        sink.write_shot(e.file);
        break;
      case ScriptEvent::Kind::kTimeout:
        return false;
      case ScriptEvent::Kind::kKey:
        type(sink, e);
        // Keys typed ahead go in with this one.
        type_ahead_keys(sink);
        return true;
    }
  }
  // Counted before the test: waits 1 to 100 past the end get Esc, the 101st throws with no key
  // pushed.
  if (++waits_after_end_ > kMaxWaitsAfterEnd) throw StillWaiting{};
  sink.push_key(kEsc);
  return true;
}

void ScriptPlayer::look(const ScriptSink& sink) { type_ahead_keys(sink); }

}  // namespace host
