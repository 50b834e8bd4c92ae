#include "host/script_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the player does, as "k0061" for a key (its ASCII) and "s FILE" for a shot.
struct Recorder {
  std::vector<std::string> log;
  host::ScriptSink sink() {
    return host::ScriptSink{[this](pc::Key k) {
                              char buf[8];
                              std::snprintf(buf, sizeof buf, "k%04X", k.scan << 8 | k.ascii);
                              log.push_back(buf);
                            },
                            [this](const std::string& f) { log.push_back("s " + f); }};
  }
};

host::ScriptPlayer player(const char* script) {
  host::ScriptParse p = host::parse_key_script(script);
  EXPECT_TRUE(p.ok) << p.error;
  return host::ScriptPlayer(p.events);
}

TEST(ScriptPlayer, EachWait_TypesOneKey_AndLooksTypeNothing) {
  host::ScriptPlayer play = player("ab");
  Recorder r;
  EXPECT_FALSE(play.key_ahead());
  play.look(r.sink());
  EXPECT_TRUE(r.log.empty());
  EXPECT_TRUE(play.wait(r.sink()));
  EXPECT_EQ(r.log, (std::vector<std::string>{"k1E61"}));
  play.look(r.sink());
  EXPECT_TRUE(play.wait(r.sink()));
  EXPECT_EQ(r.log, (std::vector<std::string>{"k1E61", "k3062"}));
  EXPECT_TRUE(play.ended());
}

TEST(ScriptPlayer, ShotsAndTimeouts_HappenAtTheWaitThatReachesThem) {
  host::ScriptPlayer play = player("a{shot x.png}{timeout}{shot y.png}b");
  Recorder r;
  EXPECT_TRUE(play.wait(r.sink()));   // a
  play.look(r.sink());                // a look does not reach the shot
  EXPECT_EQ(r.log.size(), 1u);
  EXPECT_FALSE(play.wait(r.sink()));  // the shot, then the time-out: no key
  EXPECT_EQ(r.log, (std::vector<std::string>{"k1E61", "s x.png"}));
  EXPECT_TRUE(play.wait(r.sink()));   // the second shot, then b
  EXPECT_EQ(r.log, (std::vector<std::string>{"k1E61", "s x.png", "s y.png", "k3062"}));
}

TEST(ScriptPlayer, KeysTypedAhead_AreSeenByTheNextLook) {
  host::ScriptPlayer play = player("a{ahead}{Esc}b");
  Recorder r;
  EXPECT_TRUE(play.wait(r.sink()));  // a, and the Esc typed ahead behind it
  EXPECT_EQ(r.log, (std::vector<std::string>{"k1E61", "k011B"}));
  play.look(r.sink());
  EXPECT_EQ(r.log.size(), 2u);       // b is not typed ahead
  EXPECT_TRUE(play.wait(r.sink()));
  EXPECT_EQ(r.log.back(), "k3062");
}

TEST(ScriptPlayer, AheadKeyAtTheStart_IsTypedByALook) {
  host::ScriptPlayer play = player("{ahead}{Esc}{ahead}x{Enter}");
  Recorder r;
  EXPECT_TRUE(play.key_ahead());
  play.look(r.sink());
  EXPECT_EQ(r.log, (std::vector<std::string>{"k011B", "k2D78"}));
  EXPECT_FALSE(play.key_ahead());  // Enter waits for a wait: the host need not look
  play.look(r.sink());
  EXPECT_EQ(r.log.size(), 2u);
}

TEST(ScriptPlayer, AfterTheEnd_WaitsGetEsc_ThenTheRunIsStopped) {
  host::ScriptPlayer play = player("a");
  Recorder r;
  play.wait(r.sink());
  for (uint32_t i = 0; i < host::kMaxWaitsAfterEnd; ++i) {
    play.look(r.sink());
    EXPECT_TRUE(play.wait(r.sink()));
    EXPECT_EQ(r.log.back(), "k011B");
  }
  EXPECT_EQ(r.log.size(), 1 + host::kMaxWaitsAfterEnd);  // the looks typed nothing
  EXPECT_THROW(play.wait(r.sink()), host::StillWaiting);
}

}  // namespace
