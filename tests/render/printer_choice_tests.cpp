// The printer choice and the after-printing prompt in both programs' variants, and the form feed at exit.
#include <gtest/gtest.h>

#include <optional>

#include "core/render/printer.h"
#include "render/printer_display_fixture.h"

namespace render {
namespace {

using render_test::PrinterDisplay;

using PrinterChoice = PrinterDisplay;

// The programs differ in two flags. The editor turns print_mode on for either printer but marks a
// page pending only for the LaserJet; the viewer leaves print_mode off and marks a page pending
// for both. A key that picks no printer, or no key at all, leaves all four flags false.
TEST_F(PrinterChoice, Keys_SetTheFlagsOfEachProgram) {
  constexpr auto kEditor = PrintingProgram::kEditor;
  constexpr auto kViewer = PrintingProgram::kViewer;
  struct Case {
    PrintingProgram program;
    std::optional<pc::Key> key;  // none: the wait runs out
    bool epson, laserjet, print_mode, page_pending;
  };
  const Case cases[] = {
      // program  key                         epson  laser  mode   pending
      {kEditor,  render_test::key_of('e'),   true,  false, true,  false},
      {kEditor,  render_test::key_of('E'),   true,  false, true,  false},
      {kEditor,  render_test::key_of('h'),   false, true,  true,  true},
      {kEditor,  render_test::key_of('H'),   false, true,  true,  true},
      {kEditor,  render_test::kEscKey,       false, false, false, false},
      {kEditor,  render_test::kEnterKey,     false, false, false, false},
      {kEditor,  pc::Key{0, 0x45},           false, false, false, false},  // extended key, scan code 'E'
      {kEditor,  pc::Key{0, 0x48},           false, false, false, false},  // extended key, scan code 'H'
      {kEditor,  std::nullopt,               false, false, false, false},
      {kViewer,  render_test::key_of('e'),   true,  false, false, true},
      {kViewer,  render_test::key_of('H'),   false, true,  false, true},
      {kViewer,  render_test::kEscKey,       false, false, false, false},
      {kViewer,  std::nullopt,               false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "program " << int(c.program) << " key " << (c.key ? int(c.key->ascii) : -1)
                                    << "/" << (c.key ? int(c.key->scan) : -1));
    PrinterState p;
    p.program = c.program;
    p.epson_selected = p.laserjet_selected = true;  // stale choice: cleared whatever the key
    // A key left unread by one case would otherwise answer the next case's prompt.
    host.typed.clear();
    // With nothing queued the wait for a key runs out, which is how the cases without a key are
    // played.
    if (c.key) host.typed.push_back(*c.key);
    choose_printer(*display, p, status);
    EXPECT_EQ(p.epson_selected, c.epson);
    EXPECT_EQ(p.laserjet_selected, c.laserjet);
    EXPECT_EQ(p.print_mode, c.print_mode);
    EXPECT_EQ(p.page_pending, c.page_pending);
  }
  // The printed text is not cleared between cases, so this one check covers them all: making a
  // choice sends nothing to the printer.
  EXPECT_TRUE(host.printed.empty());
}

// A page left in the printer by an earlier job still has to be fed at exit, so declining a new
// choice must clear the selection without touching page_pending.
TEST_F(PrinterChoice, PagePending_SurvivesAChoiceOfNothing) {
  printer.page_pending = true;
  host.typed = {render_test::kEscKey};
  choose_printer(*display, printer, status);
  EXPECT_TRUE(printer.page_pending);
}

TEST_F(PrinterChoice, ChoicePrompt_IsDrawnOnTheStatusLine) {
  host.typed = {render_test::kEscKey};
  choose_printer(*display, printer, status);
  const pc::Picture shot = pc::screen_picture(*machine);
  ASSERT_EQ(shot.width_px, 640);
  int ink = 0, above = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Pixels are stored row by row with three bytes each, so x = 2, y = 1 starts at byte (640 +
      // 2) * 3 = 1926.
      const uint8_t* rgb = &shot.rgb[(static_cast<size_t>(y) * 640 + x) * 3];
      const bool white = rgb[0] == 0xFF && rgb[1] == 0xFF && rgb[2] == 0xFF;  // colour 15, the prompt's ink
      // The prompt may use the 24 rows from status.y_px down. White pixels above them are counted
      // apart, to catch drawing that strays into the text area; rows below are not looked at.
      if (white && y >= status.y_px && y < status.y_px + 24) ++ink;
      if (white && y < status.y_px) ++above;
    }
  }
  // A loose lower bound shows that text was drawn without tying the test to the prompt's wording
  // or glyph shapes.
  EXPECT_GT(ink, 100);
  EXPECT_EQ(above, 0);
}

using AfterPrint = PrinterDisplay;

TEST_F(AfterPrint, ThreeLineFeedsThenAnotherKey_ThreeCrLfAndThePageStaysPending) {
  printer.laserjet_selected = printer.print_mode = printer.page_pending = true;
  // L in either case sends one CR LF and keeps the prompt open; Enter then ends it without
  // ejecting.
  host.typed = {render_test::key_of('L'), render_test::key_of('l'), render_test::key_of('L'), render_test::kEnterKey};
  after_print_prompt(*display, printer, status);
  EXPECT_EQ(sent(), "\r\n\r\n\r\n");
  EXPECT_TRUE(host.typed.empty());
  EXPECT_FALSE(printer.laserjet_selected);
  EXPECT_FALSE(printer.print_mode);
  // Line feeds do not eject the sheet, so the flag has to stay set for feed_pending_page to act on
  // at exit.
  EXPECT_TRUE(printer.page_pending);
}

TEST_F(AfterPrint, Eject_FeedsThePageAndNothingIsLeftForTheExit) {
  for (PrintingProgram program : {PrintingProgram::kEditor, PrintingProgram::kViewer}) {
    SCOPED_TRACE(int(program));
    PrinterState p;
    p.program = program;
    p.laserjet_selected = p.page_pending = true;
    // 17 is an arbitrary mid-page count that shows whether the eject resets the counter: the
    // editor goes back to kPageLines, while the viewer leaves 17 alone.
    p.page_line_counter = 17;
    host.printed.clear();
    // The last L is there to stay unread, proving that E closes the prompt.
    host.typed = {render_test::key_of('L'), render_test::key_of('E'), render_test::key_of('L')};
    after_print_prompt(*display, p, status);
    EXPECT_EQ(sent(), "\r\n\f");
    EXPECT_EQ(host.typed.size(), 1u);  // the prompt ended at the eject
    EXPECT_FALSE(p.page_pending);
    EXPECT_EQ(p.page_line_counter, program == PrintingProgram::kEditor ? kPageLines : 17);
    // The eject has already cleared page_pending, so the exit feed must add no second form feed
    // and the sent text stays the same.
    feed_pending_page(*machine, p);
    EXPECT_EQ(sent(), "\r\n\f");
  }
}

TEST_F(AfterPrint, WaitRunsOut_EndsThePromptAndClearsTheChoice) {
  // No key is queued, so the prompt ends through its time-out, which must drop the choice just as
  // a key would.
  printer.epson_selected = printer.print_mode = true;
  after_print_prompt(*display, printer, status);
  EXPECT_TRUE(host.printed.empty());
  EXPECT_FALSE(printer.epson_selected);
  EXPECT_FALSE(printer.print_mode);
}

TEST_F(AfterPrint, ExitFeed_FollowsEachProgramsPageRule) {
  struct Case {
    PrintingProgram program;
    char key;
    const char* at_exit;  // what the exit sends after a job that was not ejected
  };
  const Case cases[] = {
      // program                  key  at exit
      {PrintingProgram::kEditor,  'e', ""},
      {PrintingProgram::kEditor,  'h', "\f"},
      {PrintingProgram::kViewer,  'e', "\f"},
      {PrintingProgram::kViewer,  'h', "\f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.program) << " " << c.key);
    PrinterState p;
    p.program = c.program;
    // Both prompts read from the same queue: the first key answers choose_printer, and Enter
    // closes after_print_prompt without an eject.
    host.typed = {render_test::key_of(c.key), render_test::kEnterKey};
    choose_printer(*display, p, status);
    after_print_prompt(*display, p, status);
    // Clearing here leaves only what the exit feed itself sends to be compared.
    host.printed.clear();
    feed_pending_page(*machine, p);
    EXPECT_EQ(sent(), c.at_exit);
    host.printed.clear();
    // The first call uses up page_pending, so a repeated call at exit cannot push out a blank
    // sheet.
    feed_pending_page(*machine, p);
    EXPECT_EQ(sent(), "");  // fed once only
  }
}

}  // namespace
}  // namespace render
