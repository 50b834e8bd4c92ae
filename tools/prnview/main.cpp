// prnview [--out=PREFIX | --pdf=OUT.pdf] [--dpi=N|printer] [--paper=letter|a4] [--printer=auto|epson|laserjet] FILE
// Turns a captured printer stream into one PNG a page: PREFIX-1.png, PREFIX-2.png, ... (PREFIX defaults to FILE
// without its extension), or into one PDF. Pages are Letter (8.5 x 11 inches) unless --paper=a4, PNG pictures
// at 300 pixels per inch and PDF pages at the printer's own resolution unless --dpi says otherwise. The stream is
// read in pieces and each page written when it ends, so memory stays small whatever the stream's length.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/printout/pdf_document.h"
#include "core/printout/printout.h"
#include "page_png.h"

namespace {

constexpr int32_t kDefaultDpi = 300;
constexpr int32_t kMinDpi = 30;
constexpr int32_t kMaxDpi = 1200;

constexpr size_t kReadBytes = 1 << 16;

constexpr const char* kUsage =
    "usage: prnview [--out=PREFIX | --pdf=OUT.pdf] [--dpi=N|printer] [--paper=letter|a4]\n"
    "               [--printer=auto|epson|laserjet] FILE\n"
    "Writes each page of a captured Epson 9-pin or PCL printer stream as PREFIX-1.png, PREFIX-2.png, ...\n"
    "or as the pages of one PDF.\n"
    "  --out=PREFIX   start of the picture names (default: FILE without its extension)\n"
    "  --pdf=OUT.pdf  one PDF of all pages instead of pictures\n"
    "  --dpi=N        pixels per inch, 30 to 1200 (default: 300 for pictures, the printer's for a PDF)\n"
    "  --dpi=printer  the printer's own resolution: 120 x 216 for the Epson, the raster's for PCL\n"
    "  --paper=...    letter (default, 8.5 x 11 inches) or a4\n"
    "  --printer=...  the printer language; auto (default) tells them apart command by command\n";

struct PaperName {
  std::string_view name;
  printout::PaperSize paper;
};
constexpr PaperName kPaperNames[] = {
    // name      paper
    {"letter",   printout::kLetter},
    {"a4",       printout::kA4},
};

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

int usage_error(const std::string& message) {
  std::cerr << "prnview: " << message << "\n" << kUsage;
  return 2;
}

std::string default_prefix(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  const size_t dot = file.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) return file.substr(0, dot);
  return file;
}

// Where finished pages go: PNG pictures or one PDF.
struct PageWriter {
  std::string prefix;
  std::unique_ptr<printout::PdfDocument> pdf;
  int written = 0;
  std::string error;  // the first failure; later pages are not written

  void take(const printout::Bitmap& page) {
    if (!error.empty()) return;
    ++written;
    if (pdf != nullptr) {
      if (!pdf->add_page(page)) error = pdf->error();
      return;
    }
    const std::string path = prefix + "-" + std::to_string(written) + ".png";
    if (prnview::write_png(page, path, &error)) std::cout << path << "\n";
  }
};

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string prefix;
  std::string pdf_path;
  std::string file;
  printout::PictureResolution resolution{false, {kDefaultDpi, kDefaultDpi}};
  bool dpi_given = false;
  printout::PaperSize paper = printout::kLetter;
  printout::Dialect dialect = printout::Dialect::kAuto;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg.starts_with("--out=")) {
      prefix = arg.substr(6);
      if (prefix.empty()) return usage_error("--out needs a prefix");
    } else if (arg.starts_with("--pdf=")) {
      pdf_path = arg.substr(6);
      if (pdf_path.empty()) return usage_error("--pdf needs a file name");
    } else if (arg == "--dpi=printer") {
      resolution.printers = true;
      dpi_given = true;
    } else if (arg.starts_with("--dpi=")) {
      const std::string value(arg.substr(6));
      char* end = nullptr;
      const long n = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || n < kMinDpi || n > kMaxDpi) return usage_error("bad --dpi: " + value);
      resolution = {false, {static_cast<int32_t>(n), static_cast<int32_t>(n)}};
      dpi_given = true;
    } else if (arg.starts_with("--paper=")) {
      const std::string_view value = arg.substr(8);
      const PaperName* found = nullptr;
      for (const PaperName& p : kPaperNames) {
        if (p.name == value) found = &p;
      }
      if (found == nullptr) return usage_error("unknown paper: " + std::string(value));
      paper = found->paper;
    } else if (arg.starts_with("--printer=")) {
      const std::string_view value = arg.substr(10);
      bool known = false;
      for (const PrinterName& p : kPrinterNames) {
        if (p.name == value) {
          dialect = p.dialect;
          known = true;
        }
      }
      if (!known) return usage_error("unknown printer: " + std::string(value));
    } else if (arg.starts_with("--")) {
      return usage_error("unknown option: " + std::string(arg));
    } else if (file.empty()) {
      file = arg;
    } else {
      return usage_error("only one FILE, please");
    }
  }
  if (file.empty()) return usage_error("no FILE given");
  if (!pdf_path.empty() && !prefix.empty()) return usage_error("--out and --pdf do not go together");
  if (prefix.empty()) prefix = default_prefix(file);
  if (!pdf_path.empty() && !dpi_given) resolution.printers = true;

  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "prnview: cannot open " << file << "\n";
    return 1;
  }
  PageWriter writer;
  writer.prefix = prefix;
  if (!pdf_path.empty()) writer.pdf = std::make_unique<printout::PdfDocument>(paper);
  printout::PageRaster raster(paper, resolution, [&](const printout::Bitmap& page) { writer.take(page); });
  printout::StreamReader reader(dialect, paper, raster, std::cerr);
  std::vector<char> piece(kReadBytes);
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    reader.feed(reinterpret_cast<const uint8_t*>(piece.data()), static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) {
    std::cerr << "prnview: cannot read " << file << "\n";
    return 1;
  }
  reader.finish();
  if (reader.pages() == 0) std::cerr << "prnview: " << file << " holds no printed page\n";
  if (writer.error.empty() && writer.pdf != nullptr) {
    std::vector<uint8_t> bytes;
    if (!writer.pdf->save(&bytes)) {
      writer.error = writer.pdf->error();
    } else if (!write_file(pdf_path, bytes)) {
      writer.error = "cannot write " + pdf_path;
    } else {
      std::cout << pdf_path << "\n";
    }
  }
  if (!writer.error.empty()) {
    std::cerr << "prnview: " << writer.error << "\n";
    return 1;
  }
  return 0;
}
