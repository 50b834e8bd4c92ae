// prnview [--out=PREFIX | --pdf=OUT.pdf] [--dpi=N|printer] [--paper=letter|a4] [--printer=auto|epson|laserjet] FILE
// Turns a captured printer stream (FILE, or "-" for standard input) into one PNG a page: PREFIX-1.png,
// PREFIX-2.png, ... (PREFIX defaults to FILE without its extension, "page" for standard input), or into one PDF.
// Pages are Letter (8.5 x 11 inches) unless --paper=a4, PNG pictures at 300 pixels per inch and PDF pages at the
// printer's own resolution unless --dpi says otherwise. The stream is read in pieces and each page written when it
// ends, so memory stays small whatever the stream's length.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "host/input_file.h"
#include "host/replacing_file.h"
#include "core/printout/pdf/pdf_document.h"
#include "core/printout/printout.h"
#include "page_png.h"

namespace {

// Renders a captured printer stream to pages in a single pass. The option handlers fill Settings,
// and main then checks what no single option can decide, such as --out together with --pdf. Bytes
// go from fread through a StreamReader into a PageRaster, whose callback hands pages to
// PageWriter, which writes a PNG at once or adds the page to a PDF held in memory. main calls
// finish() after the last piece and before it asks for the page count or saves the PDF. A failed
// page does not stop the reading: PageWriter keeps the first error, and main reports it at the
// end.
constexpr int32_t kDefaultDpi = 300;
constexpr int kExitFileError = 2;  // an input that cannot be read, a page that cannot be written
constexpr int32_t kMinDpi = 30;
constexpr int32_t kMaxDpi = 1200;

struct PrinterName {
  std::string_view name;
  printout::Dialect dialect;
};
constexpr PrinterName kPrinterNames[] = {
    // name        dialect
    {"auto",       printout::Dialect::kAuto},
    {"epson",      printout::Dialect::kEpson},
    {"laserjet",   printout::Dialect::kPcl},
};

constexpr size_t kReadBytes = 1 << 16;

struct PaperName {
  std::string_view name;
  printout::PaperSize paper;
};
constexpr PaperName kPaperNames[] = {
    // name      paper
    {"letter",   printout::kLetter},
    {"a4",       printout::kA4},
};

// What the command line chose.
struct Settings {
  // Empty means not given; the --out handler refuses an empty value, so the two cases cannot be
  // confused.
  std::string prefix;
  std::string pdf;  // --pdf=OUT.pdf, "" for pictures
  printout::PictureResolution resolution{false, {kDefaultDpi, kDefaultDpi}};
  // Tells an explicit --dpi=300 from the default 300, since only the default gives way to the
  // printer's own resolution for a PDF.
  bool dpi_given = false;
  printout::PaperSize paper = printout::kLetter;
  printout::Dialect dialect = printout::Dialect::kAuto;
};

using cli::Value;

// Each handler stores its value and returns an empty string, or returns the message that explains
// why the value was refused.
constexpr cli::Option<Settings> kOptions[] = {
    // name    letter value             value name                help
    {"out",     0,    Value::kRequired, "PREFIX",                 "start of the picture names (default: FILE without its\n"
                                                                   "extension; \"page\" for standard input)",
     [](Settings& s, const char* v) { s.prefix = v; return s.prefix.empty() ? "--out needs a prefix" : std::string(); }},
    {"pdf",     0,    Value::kRequired, "OUT.pdf",                "one PDF of all pages instead of pictures",
     [](Settings& s, const char* v) { s.pdf = v; return s.pdf.empty() ? "--pdf needs a file name" : std::string(); }},
    {"dpi",     0,    Value::kRequired, "N|printer",              "pixels per inch, 30 to 1200 (default: 300 for pictures);\n"
                                                                   "printer (the default for a PDF): the printer's own, 120 x 216\n"
                                                                   "for the Epson, the raster's for PCL",
     [](Settings& s, const char* v) {
       s.dpi_given = true;
       if (std::string_view(v) == "printer") {
         s.resolution.printers = true;
         return std::string();
       }
       int dpi = 0;
       if (!cli::parse_int(v, kMinDpi, kMaxDpi, &dpi)) return "bad --dpi: " + std::string(v);
       // Replaces the whole resolution, so a number also clears a `printers` flag that an earlier
       // --dpi=printer had set.
       s.resolution = {false, {dpi, dpi}};
       return std::string();
     }},
    {"paper",   0,    Value::kRequired, "letter|a4",              "the paper (default letter, 8.5 x 11 inches)",
     [](Settings& s, const char* v) {
       // The comparison is exact and case-sensitive: "a4" is found, "A4" falls through to the
       // error.
       for (const PaperName& p : kPaperNames) {
         if (p.name == v) {
           s.paper = p.paper;
           return std::string();
         }
       }
       return "unknown paper: " + std::string(v);
     }},
    {"printer", 0,    Value::kRequired, "auto|epson|laserjet",    "the printer language; auto (default) tells them apart\n"
                                                                   "command by command",
     [](Settings& s, const char* v) {
       for (const PrinterName& p : kPrinterNames) {
         if (p.name == v) {
           s.dialect = p.dialect;
           return std::string();
         }
       }
       return "unknown printer: " + std::string(v);
     }},
};

const cli::Command kCommand{
    "prnview", "[OPTION]... FILE",
    "Writes each page of a captured Epson 9-pin or PCL printer stream (FILE, or \"-\" for standard input)\n"
    "as PREFIX-1.png, PREFIX-2.png, ..., or as the pages of one PDF.", "",
};

// Packs a mistake found after parsing into a Parsed, so that it is answered through the same
// cli::answer call as one the parser found.
int usage_error(const std::string& message) {
  cli::Parsed parsed;
  parsed.outcome = cli::Outcome::kBadUsage;
  parsed.error = message;
  return cli::answer(kCommand, kOptions, parsed);
}

std::string default_prefix(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  const size_t dot = file.find_last_of('.');
  // A dot counts only inside the last path component and not as its first character after a slash:
  // "out/job.prn" (slash 3, dot 7) gives "out/job", while "run.1/job" and "out/.job" are kept
  // whole.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) return file.substr(0, dot);
  return file;
}

// Where finished pages go: PNG pictures or one PDF.
struct PageWriter {
  std::string prefix;
  // Null when pages go to PNG files; take() and main choose the output by this pointer alone.
  std::unique_ptr<printout::PdfDocument> pdf;
  int written = 0;
  std::string error;  // the first failure; later pages are not written

  void take(const printout::Bitmap& page) {
    // The raster keeps calling for the rest of the stream after a failure, so this test is what
    // keeps later pages from being written or from replacing the first error.
    if (!error.empty()) return;
    ++written;
    if (pdf != nullptr) {
      if (!pdf->add_page(page)) error = pdf->error();
      return;
    }
    const std::string path = prefix + "-" + std::to_string(written) + ".png";
    // A name is printed only once its file is written; on failure write_png fills `error`, which
    // stops the pages that follow.
    if (prnview::write_png(page, path, &error)) std::cout << path << "\n";
  }
};

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  const cli::Parsed parsed = cli::parse(argc, argv, kCommand, kOptions, settings);
  if (parsed.outcome != cli::Outcome::kRun) return cli::answer(kCommand, kOptions, parsed);
  if (parsed.operands.empty()) return usage_error("no FILE given");
  if (parsed.operands.size() > 1) return usage_error("only one FILE, please");
  const std::string& file = parsed.operands[0];
  const bool from_stdin = file == "-";
  const std::string prefix = !settings.prefix.empty() ? settings.prefix : from_stdin ? "page" : default_prefix(file);
  if (!settings.pdf.empty() && !settings.prefix.empty()) return usage_error("--out and --pdf do not go together");
  // Decided here rather than in a handler because --pdf and --dpi can come in either order.
  if (!settings.pdf.empty() && !settings.dpi_given) settings.resolution.printers = true;

  std::string why = "standard input";
  std::FILE* in = from_stdin ? stdin : host::open_input_file(file, &why);
  if (in == nullptr) {
    std::cerr << "prnview: cannot read " << why << "\n";
    return kExitFileError;
  }
  PageWriter writer;
  writer.prefix = prefix;
  if (!settings.pdf.empty()) writer.pdf = std::make_unique<printout::PdfDocument>(settings.paper);
  // The callback holds `writer` by reference, so `writer` is declared first and outlives the
  // raster.
  printout::PageRaster raster(settings.paper, settings.resolution,
                              [&](const printout::Bitmap& page) { writer.take(page); });
  printout::StreamReader reader(settings.dialect, settings.paper, raster, std::cerr);
  std::vector<uint8_t> piece(kReadBytes);
  size_t got = 0;
  while ((got = std::fread(piece.data(), 1, piece.size(), in)) > 0) reader.feed(piece.data(), got);
  // The error flag has to be read before fclose, after which the stream may no longer be used.
  const bool read_failed = std::ferror(in) != 0;
  if (!from_stdin) std::fclose(in);
  // Returns before finish() and before the PDF is saved, so a read error leaves no new PDF, though
  // PNG files already written stay.
  if (read_failed) {
    std::cerr << "prnview: cannot read " << (from_stdin ? "standard input" : file) << "\n";
    return kExitFileError;
  }
  reader.finish();
  // An empty result is only a warning and does not change the exit status by itself.
  if (reader.pages() == 0) std::cerr << "prnview: " << file << " holds no printed page\n";
  if (writer.error.empty() && writer.pdf != nullptr) {
    std::vector<uint8_t> bytes;
    // The PDF is built completely in memory first, so if save() fails the output path has not been
    // touched.
    if (!writer.pdf->save(&bytes)) {
      writer.error = writer.pdf->error();
    } else if (std::string why; !host::replace_file_contents(settings.pdf, bytes.data(), bytes.size(), &why)) {
      writer.error = "cannot write " + settings.pdf + ": " + why;
    } else {
      std::cout << settings.pdf << "\n";
    }
  }
  if (!writer.error.empty()) {
    std::cerr << "prnview: " << writer.error << "\n";
    return kExitFileError;
  }
  return 0;
}
