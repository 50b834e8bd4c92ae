// The prompt line and file names, shared by kirnu and velormi. `prompt_key` is a one-key line editor: it reads
// one key, applies it to a zero-terminated string at a cursor index and returns the key, so that the caller can
// redraw and decide when the input ends. File names are cleaned after every key so that only names DOS can hold
// are formed; `file_exists` asks DOS whether a name opens for reading.
#pragma once

#include <cstdint>

namespace pc {
struct Machine;
}

namespace prompt {

constexpr uint16_t kFileNameChars = 79;    // a file-name buffer holds 79 characters and a zero
constexpr uint16_t kSearchTextChars = 63;  // a search or replacement text holds 63 and a zero

constexpr uint16_t kKeyEsc = 27;
constexpr uint16_t kKeyCtrlC = 3;
constexpr uint16_t kKeyEnter = 13;
constexpr uint16_t kKeyBackspace = 8;
constexpr uint16_t kKeyHome = 0x147;
constexpr uint16_t kKeyLeft = 0x14B;
constexpr uint16_t kKeyRight = 0x14D;
constexpr uint16_t kKeyEnd = 0x14F;
constexpr uint16_t kKeyDel = 0x153;

// Applies one key code (its low nine bits) to `text` at `*cursor` and returns the code as prompt_key does.
// A character that would make the text longer than `capacity` characters, or a zero byte, is not inserted.
uint16_t apply_prompt_key(char* text, uint16_t capacity, uint16_t* cursor, uint16_t key);

// Reads one key (waiting as long as a person would) and applies it.
uint16_t prompt_key(pc::Machine& m, char* text, uint16_t capacity, uint16_t* cursor);

// Upper-cases a to z in place; every other byte stays.
void upper_case(char* text);

// The character if a file name may hold it, else 0.
char is_name_char(char ch);

// Cleans a name in place: upper case, a slash taken as the path separator (a backslash), at most 8 characters
// per path part and 3 per extension, only allowed characters, a leading drive kept. Returns the new cursor index.
uint16_t clean_file_name(char* name, uint16_t cursor);

// Upper-cases the name in place; true when DOS opens it for reading.
bool file_exists(pc::Machine& m, char* name);

}  // namespace prompt
