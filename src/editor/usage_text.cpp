// The English usage text and the closing and notice lines.
#include "editor/texts.h"

namespace editor {

// A raw string, so the backslashes of \et and \bt and the tabs of the card table reach the output
// as they stand; only a closing parenthesis followed directly by a double quote would end it
// early. The text starts right after the opening parenthesis, so it has no empty first line, and
// it ends with an LF. write_usage passes it whole to write_text_paged with 22 lines a page for the
// screen or 9999 for the printer, so lines added here move the screen's later page breaks. The
// colour range 0-15 matches parse_colour, which keeps the low four bits: 17 gives 1.
const char kUsageText[] = R"(KIRNU 1.0 Tamil text editor

PURPOSE:
    KIRNU is for creating, editing and printing Tamil texts typed in the
    Romanized Tamil convention.
    By Romanized Tamil, one means Tamil typed in Roman script as it sounds.
    While you type, every line is shown twice: in Tamil script in the upper
    window and as typed in the lower window.
    The files can be up to 65472 characters long.
    The selected lines or the whole file can be printed in Tamil script on an
    Epson dot matrix or HP Laser printer connected to LPT1.
    This program is fully stand alone under MSDOS.
    The whole software including this userguide is in one file called KIRNU.EXE.

Graphic Cards supported are:-
HGA	(720 x 347) Hercules Monochrome Card.
EGA	(640 x 350) IBM Enhanced Graphic Display
VGA	(640 x 480) IBM Video Graphic Array
TGA	(640 x 400) Toshiba Portable displays
QGA	(752 x 410) Quadram / Video-7 EGA/VGA (Multisync)
EGA960	(960 x 350) Quadram / Video-7 EGA/VGA (Multisync)
EGA480	(640 x 480) Quadram / Video-7 EGA (Multisync)
VESA	(800 x 600) VESA Standard Super VGA (Multisync)
CHIP	(800 x 600) Chips & Technologies EGA/VGA (Multisync)
GENO	(800 x 600) GENOVA EGA/VGA (Multisync)
ATI	(800 x 600) ATI Technologies EGA/VGA (Multisync)
OAK	(800 x 600) Oak Technologies VGA (Multisync)
TRI	(800 x 600) Trident VGA (Multisync)
STB	(800 x 600) STB/ Genova/Sigma EGA (Multisync)
TSE	(800 x 600) Tseng EGA / VGA (Multisync)
NCR	(800 x 600) NCR Technologies VGA (Multisync)
PAR	(800 x 600) Paradise VGA (Multisync)

ROMANIZED TAMIL:
    Vowels:     a, aa(A), i, ee (ii, I), u, oo (uu, U), e, E, ai, o, O, ow (au).
    Consonants: k (g, h), ng (NG), ch (c, s), ny (NY), t (d), N, th (dh),
                n (nN, n^ at the start of a word), p (b), m, y, r, l, v (w),
                zh (z), L, R, n (Nn inside a word).
    The three common conventions are all understood: naan, n^aan and nNaan
    give the same word; so do ingE, iNGgE and inggE; onru is read as onRu.
    Use h, H, s, S for the Grantham letters (sh, j, s, h, ksh).
    Soft consonants inside words are found from their neighbours, so
    tharkam and tharkkam, paarpadhu and paarppadhu are written alike.
    The underscore _ is a zero-width space: it keeps two letters apart
    without a gap. Try venkat_raaman, maant_riyaal, vetri, vet_ri, than_oon.

BILINGUAL TEXTS:
    Roman passages start with \et, \roman or \(ROMAN); Tamil passages start
    with \bt, \tamil or \(TAMIL). Everything between is shown and printed in
    Roman letters.
    Just type a \ and the rest will appear automatically.
    (KIRNU writes \et\bt with the cursor in between.)

EDITOR USAGE:
    F1          shows the help pages in Tamil. Enter turns a page, Esc ends.
    Arrows      move the cursor by a character or a line.
    PgUp PgDn   move the cursor by a window of lines.
    Home        once: start of the line; twice: start of the paragraph;
                thrice: start of the file.
    End         once: end of the line; twice: end of the paragraph;
                thrice: end of the file.
    F2          takes the cursor to the next place where the letter under
                the cursor appears again.
    F4          starts a selection; move the cursor to extend it. F4 again
                copies the selection to the clip buffer.
    Del         deletes the selection into the clip buffer, or deletes the
                character under the cursor.
    Ins         inserts the clip buffer at the cursor.
    F7          prints the selected lines, or the whole text when nothing
                is selected, on the Epson or the LaserJet printer.
    F6          searches for a text from the cursor on. At each match:
                Ins replaces it, Del deletes it, F6 looks for the next one,
                Esc stops.
    F3          saves this file and edits another one. The clip buffer is
                kept, so text can be moved from one file to the other.
                F3 again returns to the first file.
    F8          saves the file.
    Esc         leaves KIRNU. When the text was changed you are asked to
                save it first; Esc there leaves without saving.
    Before a file is overwritten you are asked for permission. File names
    are checked as you type them: only names DOS can hold are formed.

HISTORY:
    KIRNU grew out of the need to write letters, poems and notes in Tamil on
    ordinary PCs that had neither a Tamil keyboard nor a Tamil screen font
    nor a Tamil printer. It draws its own Tamil letters, dot by dot, on the
    screen and on the printer.

COST AND TERMS OF USE:
    KIRNU is free. You may use it for any purpose, at home, at school or at
    work, without paying anything and without asking anyone.

NOTE FOR LASERJET USERS:
    A LaserJet may eject a page by itself after some seconds without data.
    KIRNU ejects the page when you leave the program, when the page is
    full, or when you ask for it after printing.

DISCLAIMER:
    KIRNU is given as it is, without any warranty. Keep copies of your
    files; nobody is liable for any loss caused by using this program.

COPYING:
    You may copy KIRNU and give it to others freely, as long as it is given
    whole and unchanged and without charge.

Usage:  KIRNU <ENTER>
        The graphic card is taken as HGA on a monochrome screen and as VGA
        on a colour screen, and an empty text is opened.
Usage:  KIRNU File_name EGA/VGA/... [O] [c1 c2 cw1 cw2 cw3] <ENTER>
        Items within square brackets are optional. Do not type the ] and [
        O - Display old style lai, Lai, nai, Nai, Naa etc.
        c1 and c2 are character colors (0-15)
        cw1 cw2 and cw3 are window background colors (0-15)
        File_name - Text file to edit
Type: KIRNU /help          to print detailed instructions on your screen
Type: KIRNU /help P    to print these instructions on your PRN port printer
)";

// The literal opens with an LF, because the line breaks right after the parenthesis: behind an
// exit message that itself ends in an LF, such as the one take_file_name builds, this leaves an
// empty line. The command forms repeat the end of kUsageText and have to agree with kirnu_program
// and read_options on the order of words. For KIRNU A.TXT VGA O 14 7, argv[3] sets the old style,
// colours start at argv[4], c1 becomes 14, c2 becomes 7 and the three cw values stay as they were;
// without the O, colours start at argv[3].
const char kClosingText[] = R"(
KIRNU <ENTER>
KIRNU File_name EGA/VGA/... [O] [c1 c2 cw1 cw2 cw3] <ENTER>
KIRNU /help<ENTER>       to print detailed instructions on your screen
KIRNU /help P<ENTER> to print these instructions on your PRN port printer
)";

// An ordinary literal, so its line end is written as an escape; it lets whatever follows on the
// terminal start on a new line. A const array at namespace scope is private to its source file by
// default: the extern declarations in texts.h give this and the two texts above external linkage,
// and without that include other files would fail to link. Those declarations leave out the array
// size, so sizeof cannot be used on the texts elsewhere; the terminating zero is what marks the
// end, and no text may hold a zero byte of its own.
const char kNoticeText[] = "kirnu: Romanized Tamil editor, free to use and to share.\n";

}  // namespace editor
