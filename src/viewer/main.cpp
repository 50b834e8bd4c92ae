// velormi: the host parses its options, builds the emulated PC and runs the viewer on it.
#include "host/host_main.h"
#include "viewer/program.h"
#include "viewer/texts.h"

int main(int argc, char** argv) { return host::host_main(argc, argv, viewer::velormi_program, viewer::kUsageText); }
