// prnview [--out=PREFIX] [--dpi=N] [--printer=auto|epson|laserjet] FILE
// Turns a captured printer stream (FILE, or "-" for standard input) into one PNG a page: PREFIX-1.png,
// PREFIX-2.png, ... (PREFIX defaults to FILE without its extension, "page" for standard input). Pages are 8.5 x 11 inches at 300 pixels per inch unless --dpi says otherwise.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "host/input_file.h"
#include "prnview.h"

namespace {

constexpr int32_t kDefaultDpi = 300;
constexpr int kExitFileError = 2;  // an input that cannot be read, a page that cannot be written

bool read_stdin(std::string* bytes) {
  bytes->assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  return !std::cin.bad();
}
constexpr int32_t kMinDpi = 30;
constexpr int32_t kMaxDpi = 1200;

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

// What the command line chose.
struct Settings {
  std::string prefix;
  int dpi = kDefaultDpi;
  prnview::Dialect dialect = prnview::Dialect::kAuto;
};

using cli::Value;

constexpr cli::Option<Settings> kOptions[] = {
    // name    letter value             value name                help
    {"out",     0,    Value::kRequired, "PREFIX",                 "start of the picture names (default: FILE without its\n"
                                                                   "extension; \"page\" for standard input)",
     [](Settings& s, const char* v) { s.prefix = v; return s.prefix.empty() ? "--out needs a prefix" : std::string(); }},
    {"dpi",     0,    Value::kRequired, "N",                      "pixels per inch of the 8.5 x 11 inch pages, 30 to 1200 (default 300)",
     [](Settings& s, const char* v) {
       return cli::parse_int(v, kMinDpi, kMaxDpi, &s.dpi) ? std::string() : "bad --dpi: " + std::string(v);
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
    "as PREFIX-1.png, PREFIX-2.png, ...", "",
};

int usage_error(const std::string& message) {
  cli::Parsed parsed;
  parsed.outcome = cli::Outcome::kBadUsage;
  parsed.error = message;
  return cli::answer(kCommand, kOptions, parsed);
}

std::string default_prefix(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  const size_t dot = file.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) return file.substr(0, dot);
  return file;
}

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
  const int32_t dpi = settings.dpi;
  const prnview::Dialect dialect = settings.dialect;

  std::string input;
  std::string why = "standard input";
  if (from_stdin ? !read_stdin(&input) : !host::read_input_file(file, &input, &why)) {
    std::cerr << "prnview: cannot read " << why << "\n";
    return kExitFileError;
  }
  const std::vector<uint8_t> bytes(input.begin(), input.end());
  const std::vector<prnview::Page> pages = prnview::read_stream(bytes.data(), bytes.size(), dialect, std::cerr);
  if (pages.empty()) std::cerr << "prnview: " << file << " holds no printed page\n";
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::string path = prefix + "-" + std::to_string(i + 1) + ".png";
    std::string error;
    if (!prnview::write_png(prnview::rasterize(pages[i], dpi), path, &error)) {
      std::cerr << "prnview: " << error << "\n";
      return kExitFileError;
    }
    std::cout << path << "\n";
  }
  return 0;
}
