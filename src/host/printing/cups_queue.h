// A finished PDF handed to CUPS (libcups) as one print job: a named queue, or the default queue when the name is
// empty. The server is the one the desktop uses (or the one CUPS_SERVER names, as for every CUPS client). The
// queue's name goes to CUPS as data and never through a shell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/printing_module.h"  // CupsJob

namespace host {

CupsJob print_on_cups(const std::string& queue, const std::string& title, const std::vector<uint8_t>& pdf);

}  // namespace host
