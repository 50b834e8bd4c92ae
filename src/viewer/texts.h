// The viewer's built-in texts: the usage text and the lines of the exit routine.
#pragma once

namespace viewer {

extern const char kUsageText[];

// Written at every exit, after the messages.
constexpr char kNoticeLine[] = "\r\nVELORMI 1.0 - Romanized Tamil text viewer. Free to use and to copy.\r\n";

}  // namespace viewer
