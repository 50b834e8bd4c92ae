// The exit routine and the paged text writer.
#include "editor/exit.h"

#include <cstring>
#include <string>

#include "core/render/adapters.h"
#include "core/prompt/paged_text.h"
#include "editor/texts.h"
#include "pc/pc.h"

namespace editor {

// Ends the program in a fixed order: text screen first, then the message and closing texts through
// DOS handles, then the DOS exit, so nothing after that last call runs.
const char kTooLargeMessage[] = "\nCan not edit files larger than 65472 characters.\n";

const char* too_large_message(uint32_t file_bytes) {
  static constexpr char kWithLineEnd[] =
      "\nCan not edit files larger than 65472 characters.\n"
      "The line end that the file's last line lacks takes it past the limit.\n";
  // At or below the limit only the added line end can be at fault: 65471 characters with an open
  // last line need 2 more, making 65473.
  return file_bytes <= kMaxDocumentChars ? kWithLineEnd : kTooLargeMessage;
}

namespace {

constexpr uint16_t kWaitForever = 32766;

void write_bytes(Editor& e, uint16_t handle, const std::string& bytes) {
  if (bytes.empty()) return;
  uint32_t done = 0;
  pc::dos_write(machine(e), handle, bytes.data(), static_cast<uint32_t>(bytes.size()), &done);
}

}  // namespace

void write_text_paged(Editor& e, uint16_t handle, const char* text, uint16_t lines_per_page) {
  prompt::write_paged(machine(e), handle, text, lines_per_page, kWaitForever);
}

void exit_program(Editor& e, uint8_t code, const char* message) {
  render::restore_text_screen(e.display);
  if (code != 0) {
    // Holds for codes up to 9, which give one digit; the CR LF is spelled out because write_bytes
    // converts nothing.
    const std::string value = std::string("Value returned:\r\n") + static_cast<char>('0' + code);
    write_bytes(e, pc::kStdout, value);
  }
  write_text_paged(e, pc::kStdout, message, 22);
  write_text_paged(e, pc::kStdout, kClosingText, 0);
  write_text_paged(e, pc::kStdout, kNoticeText, 0);
  pc::dos_exit(machine(e), code);
}

}  // namespace editor
