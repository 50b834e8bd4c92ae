// The desktop services of the multiplex interrupt: the close button's states as a program and the host step
// through them, and the title and clipboard handed to the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/fake_host.h"
#include "pc/pc.h"

namespace {

using pc::FakeHost;

// A host with a desktop: it keeps the title and the clipboard's text.
class DesktopHost : public FakeHost {
 public:
  std::string title;
  std::vector<uint8_t> clipboard;
  // Decides only what the two clipboard calls report. The stored text stays when this turns false,
  // so a test can make the clipboard fail without emptying it.
  bool has_clipboard = true;
  void window_title(const char* t) override { title = t; }
  bool clipboard_put(const uint8_t* text, uint32_t size) override {
    clipboard.assign(text, text + size);
    return has_clipboard;
  }
  bool clipboard_take(std::vector<uint8_t>* text) override {
    *text = clipboard;
    // An empty clipboard is reported the same way as none at all.
    return has_clipboard && !clipboard.empty();
  }
};

TEST(DesktopServices, CloseButton_StepsThroughPressAcknowledgeAndCancel) {
  FakeHost host;
  auto m = pc::make_machine(host, false);
  // This must come before the first enable_close: a press is refused only while the program has
  // never enabled the button. Once it has, a press is accepted even when the button is disabled
  // again, as the last part of this test shows.
  EXPECT_FALSE(pc::press_close(*m)) << "a program that never enabled the button: the host types Esc instead";
  EXPECT_EQ(pc::query_close(*m), pc::kCloseNotSelected);

  pc::enable_close(*m, true);
  EXPECT_TRUE(pc::press_close(*m));
  EXPECT_EQ(pc::query_close(*m), pc::kCloseSelected);
  EXPECT_TRUE(pc::close_awaits_acknowledgement(*m));
  pc::acknowledge_close(*m);
  EXPECT_EQ(pc::query_close(*m), pc::kCloseAcknowledged);
  EXPECT_FALSE(pc::close_awaits_acknowledgement(*m));
  pc::cancel_close(*m);
  EXPECT_EQ(pc::query_close(*m), pc::kCloseNotSelected);

  // The state is back at not selected here, so the acknowledgement must change nothing rather than
  // jump ahead to acknowledged.
  pc::acknowledge_close(*m);
  EXPECT_EQ(pc::query_close(*m), pc::kCloseNotSelected) << "nothing to acknowledge";

  // Disabling does not drop a press, it only holds it back: press_close still returns true, but
  // nothing awaits acknowledgement until the button is enabled again.
  pc::enable_close(*m, false);
  EXPECT_TRUE(pc::press_close(*m));
  EXPECT_FALSE(pc::close_awaits_acknowledgement(*m)) << "disabled: the press waits, no Esc for it";
  pc::enable_close(*m, true);
  EXPECT_TRUE(pc::close_awaits_acknowledgement(*m)) << "enabled again: the press that waited counts";
  EXPECT_EQ(pc::query_close(*m), pc::kCloseSelected);
}

TEST(DesktopServices, TitleAndClipboard_ReachTheHost_AGetCopiesWhatFits) {
  DesktopHost host;
  auto m = pc::make_machine(host, false);
  pc::set_window_title(*m, "NOTES.TXT *");
  EXPECT_EQ(host.title, "NOTES.TXT *");

  const uint8_t text[] = {'n', 'a', 'a', 'n', '\r', '\n'};
  EXPECT_TRUE(pc::clipboard_set_text(*m, text, sizeof text));
  uint8_t buffer[4] = {};
  uint32_t copied = 0;
  // The return value is the full length of the text, while copied counts the bytes that fitted.
  // With 6 bytes of text and a 4-byte buffer that is 6 and 4, so the CR and LF are left out and a
  // caller can see that its buffer was too small.
  EXPECT_EQ(pc::clipboard_get_text(*m, buffer, sizeof buffer, &copied), 6u);
  EXPECT_EQ(copied, 4u);
  EXPECT_EQ(std::string(buffer, buffer + 4), "naan");

  host.has_clipboard = false;
  EXPECT_FALSE(pc::clipboard_set_text(*m, text, sizeof text));
  EXPECT_EQ(pc::clipboard_get_text(*m, buffer, sizeof buffer, &copied), 0u);
  // copied still held 4 from the call above, so this also shows that a failed get resets it.
  EXPECT_EQ(copied, 0u);

  FakeHost plain;  // a host without a desktop
  auto bare = pc::make_machine(plain, false);
  EXPECT_FALSE(pc::clipboard_set_text(*bare, text, sizeof text));
  EXPECT_EQ(pc::clipboard_get_text(*bare, buffer, sizeof buffer, &copied), 0u);
}

}  // namespace
