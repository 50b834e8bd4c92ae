// Helpers of the printing tests: the programs and tools run as processes, PDF facts from pdfinfo, pages drawn by
// pdftoppm (PGM) and prnview (PNG) as 1-bit pixel grids to compare.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/run_program.h"
#include "host/test_folder.h"

namespace printing_test {

inline std::string kirnu_path() { return std::string(KV_BINARY_DIR) + "/src/editor/kirnu"; }
inline std::string velormi_path() { return std::string(KV_BINARY_DIR) + "/src/viewer/velormi"; }
inline std::string prnview_path() { return std::string(KV_BINARY_DIR) + "/tools/prnview/prnview"; }

inline bool have_tool(const char* path) { return access(path, X_OK) == 0; }

// A program headless with a key script; killed if it hangs.
inline host_test::Outcome run_program_headless(const std::string& program, const std::string& keys,
                                               const std::vector<std::string>& words,
                                               const std::vector<std::string>& env = {}) {
  std::vector<std::string> args{"-s", "KILL", "60", program, "--headless", "--keys=" + keys};
  args.insert(args.end(), words.begin(), words.end());
  return host_test::run_program("/usr/bin/timeout", args, "", env);
}

// What pdfinfo says under `label` ("Pages", "Page size"), trimmed; "" when it says nothing.
inline std::string pdf_info(const std::string& pdf, const std::string& label) {
  const host_test::Outcome info = host_test::run_program("/usr/bin/pdfinfo", {pdf});
  const size_t at = info.out.find(label + ":");
  if (at == std::string::npos) return "";
  size_t begin = info.out.find_first_not_of(' ', at + label.size() + 1);
  return info.out.substr(begin, info.out.find('\n', begin) - begin);
}

// A 1-bit picture as one byte a pixel, 1 for ink.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> ink;
  friend bool operator==(const Pixels&, const Pixels&) = default;
};

// A PGM (P5) file as pdftoppm -gray writes it: dark pixels are ink. (pdftoppm -mono screens the picture, so
// the grey picture is what shows the page's own pixels.)
inline Pixels read_pgm(const std::string& path) {
  Pixels p;
  const std::string data = host_test::read_file(path);
  int fields = 0;
  size_t at = 0;
  while (fields < 4 && at < data.size()) {
    if (data[at] == '#') {
      at = data.find('\n', at);
    } else if (isspace(static_cast<unsigned char>(data[at]))) {
      ++at;
    } else {
      const size_t end = data.find_first_of(" \t\r\n", at);
      const std::string word = data.substr(at, end - at);
      if (fields == 0 && word != "P5") return p;
      if (fields == 1) p.width = std::stoi(word);
      if (fields == 2) p.height = std::stoi(word);
      ++fields;
      at = end;
    }
  }
  ++at;  // the one white space after the maximum value
  const size_t count = static_cast<size_t>(p.width) * p.height;
  if (data.size() < at + count) return Pixels{};
  p.ink.resize(count);
  for (size_t i = 0; i < count; ++i) p.ink[i] = static_cast<uint8_t>(data[at + i]) < 128;
  return p;
}

// pdftoppm drawing a PDF's pages in grey at `x_dpi` x `y_dpi`, without smoothing: PREFIX-1.pgm, ...
inline int draw_pdf(const std::string& pdf, int x_dpi, int y_dpi, const std::string& prefix,
                    const std::vector<std::string>& more = {}) {
  std::vector<std::string> args{"-rx", std::to_string(x_dpi), "-ry", std::to_string(y_dpi), "-gray",
                                "-aa", "no", "-aaVector", "no"};
  args.insert(args.end(), more.begin(), more.end());
  args.insert(args.end(), {pdf, prefix});
  return host_test::run_program("/usr/bin/pdftoppm", args).code;
}

// A PNG as prnview writes it: black is ink.
inline Pixels read_png(const std::string& path) {
  Pixels p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) return p;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.ink.resize(grey.size());
  for (size_t i = 0; i < grey.size(); ++i) p.ink[i] = grey[i] < 128;
  return p;
}

inline size_t ink_count(const Pixels& p) {
  size_t n = 0;
  for (uint8_t i : p.ink) n += i;
  return n;
}

}  // namespace printing_test
