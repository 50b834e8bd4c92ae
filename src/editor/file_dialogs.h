// Loading and saving: the open and save dialogs in the prompt panel (Tamil and English), the overwrite question,
// and the whole-file read and write through DOS. A failed open, create or write is told to the user in the
// panel in both languages, as is a file too large to edit; a failed save leaves the modified flag set and, since the host replaces files only
// when a write succeeded, the old file intact.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"

namespace editor {

constexpr uint16_t kSaved = 13;      // save_file_dialog wrote the document
constexpr uint16_t kCancelled = 27;  // the user gave up with Esc
constexpr uint16_t kSaveFailed = 1;  // the name was given but the file could not be written

struct FileRead {
  uint16_t error = 0;   // 0, or the DOS error code of the open or the read
  uint32_t bytes = 0;   // bytes read (at most kFileReadBytes, enough to see that a file is too large)
};
FileRead read_whole_file(Editor& e, const char* name, uint8_t* buffer);
struct FileWrite {
  uint16_t error = 0;    // 0, or the DOS error code of the create, the write (a short write too) or the close
  bool created = false;  // the create succeeded, so a failure came later
};
FileWrite write_whole_file(Editor& e, const char* name, const uint8_t* buffer, uint32_t length);

// A file too large to edit ends the program (at start-up) or is refused in the panel (F3).
enum class TooLarge : uint8_t { kEndProgram, kRefuse };
// Asks for a name and loads that file; false when it was refused as too large, the document and the screen then
// as they were.
bool open_file_dialog(Editor& e, char* name, TooLarge too_large);
uint16_t save_file_dialog(Editor& e, char* name);
// The save at the size limit: tells why it is asked and asks again until the document is saved.
void forced_save_dialog(Editor& e, char* name);

// Clears the four prompt-panel rows.
void clear_prompt_panel(Editor& e);

}  // namespace editor
