// Byte output to LPT1 through the BIOS printer service. Any fault bit (time-out, I/O error, out of paper) waits
// for a key before the byte is tried again, so a printer that is off, jammed or out of paper never holds the
// program in a loop the user cannot leave: Esc gives up the job the byte belongs to, so every later byte of it
// is dropped at once instead of asking again.
#include "core/render/keyboard.h"
#include "core/render/printer.h"
#include "pc/pc.h"

namespace render {
namespace {

constexpr uint8_t kFaultBits = pc::kPrinterTimeOut | pc::kPrinterIoError | pc::kPrinterOutOfPaper;
constexpr uint16_t kFaultWait = 32766;  // in effect until a key is pressed
constexpr uint16_t kEscKey = 27;

}  // namespace

uint8_t print_byte(pc::Machine& m, PrinterState& p, uint8_t byte) {
  if (p.job_given_up) return kPrintAbandoned;
  while ((pc::printer_print_char(m, byte) & kFaultBits) != 0) {
    if (read_key(m, kFaultWait) == kEscKey) {
      p.job_given_up = true;
      return kPrintAbandoned;
    }
  }
  return kPrintDone;
}

}  // namespace render
