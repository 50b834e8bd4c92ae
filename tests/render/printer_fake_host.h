// The test host of the emulated PC with a printer that can refuse chosen attempts with a fault status, so that
// print_byte's time-out, I/O error and out-of-paper paths can be driven byte by byte.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "pc/fake_host.h"

namespace render_test {

constexpr uint8_t kStatusOk = pc::kPrinterSelected | pc::kPrinterNotBusy;

class PrinterFakeHost : public pc::FakeHost {
 public:
  std::map<size_t, uint8_t> statuses;  // attempt number (from 0) -> status to return; with a fault bit
                                       // (time-out, I/O error, out of paper) the byte is not taken
  size_t attempts = 0;                 // printer_byte calls so far

  uint8_t printer_byte(uint8_t byte) override {
    const auto found = statuses.find(attempts++);
    printer_status = found != statuses.end() ? found->second : kStatusOk;
    return FakeHost::printer_byte(byte);
  }

  std::vector<uint8_t> printed_bytes() const { return std::vector<uint8_t>(printed.begin(), printed.end()); }
};

inline pc::Key key_of(char c) { return pc::Key{static_cast<uint8_t>(c), 0}; }
constexpr pc::Key kEscKey{27, 0x01};
constexpr pc::Key kEnterKey{13, 0x1C};

}  // namespace render_test
