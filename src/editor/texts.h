// kirnu's built-in texts: the English usage text written by "/help", the closing text written after every exit
// message, the one-line notice written last, and the Tamil help text shown by F1. They are kept here as constant
// data with LF line ends; whoever writes or shows them turns each LF into the CR LF of a DOS text.
#pragma once

namespace editor {

extern const char kUsageText[];
extern const char kClosingText[];
extern const char kNoticeText[];
extern const char kTamilHelpText[];

}  // namespace editor
