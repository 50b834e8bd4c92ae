// prnview [--out=PREFIX] [--dpi=N] [--printer=auto|epson|laserjet] FILE
// Turns a captured printer stream into one PNG a page: PREFIX-1.png, PREFIX-2.png, ... (PREFIX defaults to FILE
// without its extension). Pages are 8.5 x 11 inches at 300 pixels per inch unless --dpi says otherwise.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "prnview.h"

namespace {

constexpr int32_t kDefaultDpi = 300;
constexpr int32_t kMinDpi = 30;
constexpr int32_t kMaxDpi = 1200;

constexpr const char* kUsage =
    "usage: prnview [--out=PREFIX] [--dpi=N] [--printer=auto|epson|laserjet] FILE\n"
    "Writes each page of a captured Epson 9-pin or PCL printer stream as PREFIX-1.png, PREFIX-2.png, ...\n"
    "  --out=PREFIX   start of the picture names (default: FILE without its extension)\n"
    "  --dpi=N        pixels per inch of the 8.5 x 11 inch pages, 30 to 1200 (default 300)\n"
    "  --printer=...  the printer language; auto (default) tells them apart command by command\n";

struct PrinterName {
  std::string_view name;
  prnview::Dialect dialect;
};
constexpr PrinterName kPrinterNames[] = {
    // name        dialect
    {"auto",       prnview::Dialect::kAuto},
    {"epson",      prnview::Dialect::kEpson},
    {"laserjet",   prnview::Dialect::kPcl},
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

}  // namespace

int main(int argc, char** argv) {
  std::string prefix;
  std::string file;
  int32_t dpi = kDefaultDpi;
  prnview::Dialect dialect = prnview::Dialect::kAuto;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg.starts_with("--out=")) {
      prefix = arg.substr(6);
      if (prefix.empty()) return usage_error("--out needs a prefix");
    } else if (arg.starts_with("--dpi=")) {
      const std::string value(arg.substr(6));
      char* end = nullptr;
      const long n = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || n < kMinDpi || n > kMaxDpi) return usage_error("bad --dpi: " + value);
      dpi = static_cast<int32_t>(n);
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
  if (prefix.empty()) prefix = default_prefix(file);

  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "prnview: cannot open " << file << "\n";
    return 1;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::cerr << "prnview: cannot read " << file << "\n";
    return 1;
  }
  const std::vector<prnview::Page> pages = prnview::read_stream(bytes.data(), bytes.size(), dialect, std::cerr);
  if (pages.empty()) std::cerr << "prnview: " << file << " holds no printed page\n";
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::string path = prefix + "-" + std::to_string(i + 1) + ".png";
    std::string error;
    if (!prnview::write_png(prnview::rasterize(pages[i], dpi), path, &error)) {
      std::cerr << "prnview: " << error << "\n";
      return 1;
    }
    std::cout << path << "\n";
  }
  return 0;
}
