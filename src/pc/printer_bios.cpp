// The printer BIOS on LPT1: every byte goes to the host's printer destination, which answers with the status.
#include "pc/machine.h"

namespace pc {

uint8_t printer_print_char(Machine& m, uint8_t byte) { return m.host->printer_byte(byte); }

}  // namespace pc
