// kirnu: the host makes the emulated PC and hands it the DOS command line.
#include "editor/startup.h"
#include "editor/texts.h"
#include "host/host_main.h"

int main(int argc, char** argv) { return host::host_main(argc, argv, editor::kirnu_program, editor::kUsageText); }
