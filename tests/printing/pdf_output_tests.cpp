// Printing into a PDF file, --lpt1=FILE.pdf: scripted kirnu and velormi jobs on both printers give a PDF whose
// page count and size pdfinfo reports, whose pages drawn by pdftoppm at the printer's resolution are prnview's
// pictures of the same stream pixel for pixel, and whose Tamil Tesseract reads back.
#include <string>
#include <vector>

#include "printing/printing_run.h"

namespace {

using host_test::read_file;
using host_test::write_file;
using printing_test::Pixels;

// Runs the editor and the viewer with scripted keys, printing once into a PDF and once into a raw
// printer stream, and compares the two as pixel grids. The job table supplies the keys, resolution
// and page count for each program and printer, and the fixture writes the input texts. pdftoppm
// draws the PDF while prnview draws the stream, so agreement means two separate paths gave the
// same page. Further tests cover A4 paper, prnview's own PDF conversion and reading the Tamil text
// back by OCR. Tests skip when the tools they check for are absent.
struct Job {
  const char* name;
  std::string program;
  const char* file;
  std::string keys;
  int x_dpi, y_dpi;  // the printer's resolution
  const char* pages;
};

std::string kirnu_text() {
  // 70 lines: the automatic page feed before line 61 gives a second page.
  std::string text;
  for (int i = 0; i < 70; ++i) text += "naan thamizh padikkiREn \\et line " + std::to_string(i) + "\r\n";
  return text;
}

// Built on the first call and shared afterwards. Within each program's pair the keys differ in one
// letter, e for the Epson and h for the LaserJet.
const std::vector<Job>& jobs() {
  static const std::vector<Job> all = {
      // name              program                       file     keys                             x    y    pages
      {"kirnu Epson",      printing_test::kirnu_path(),   "T.TXT", "{Enter}{F7}ee{Esc}",            120, 216, "2"},
      {"kirnu LaserJet",   printing_test::kirnu_path(),   "T.TXT", "{Enter}{F7}he{Esc}",            150, 150, "2"},
      {"velormi Epson",    printing_test::velormi_path(), "V.TXT", "naan{Enter}pee{Esc}{Esc}{Esc}", 120, 216, "1"},
      {"velormi LaserJet", printing_test::velormi_path(), "V.TXT", "naan{Enter}phe{Esc}{Esc}{Esc}", 150, 150, "1"},
  };
  return all;
}

class PdfOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running.
    if (!printing_test::have_tool("/usr/bin/pdfinfo") || !printing_test::have_tool("/usr/bin/pdftoppm"))
      GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) are not installed";
    write_file("T.TXT", kirnu_text());
    write_file("V.TXT", "naan thamizh padikkiREn\r\navan \\et reads\r\n\r\nmuuNRaam paththi\r\n");
  }
  host_test::TestFolder folder;
};

TEST_F(PdfOutput, BothProgramsBothPrinters_PagesArePrnviewsPicturesPixelForPixel) {
  for (const Job& job : jobs()) {
    SCOPED_TRACE(job.name);
    const host_test::Outcome pdf_run = printing_test::run_program_headless(job.program, job.keys,
                                                                           {"--lpt1=job.pdf", job.file, "VGA"});
    ASSERT_EQ(pdf_run.code, 0) << pdf_run.err;
    // Ends at " page" so that the text matches both "1 page" and "2 pages".
    EXPECT_NE(pdf_run.err.find(std::string("printer output: ") + job.pages + " page"), std::string::npos)
        << pdf_run.err;
    EXPECT_NE(pdf_run.err.find("written to \"job.pdf\""), std::string::npos) << pdf_run.err;
    EXPECT_EQ(printing_test::pdf_info("job.pdf", "Pages"), job.pages);
    // 612 / 72 = 8.5 inches by 792 / 72 = 11 inches.
    EXPECT_EQ(printing_test::pdf_info("job.pdf", "Page size"), "612 x 792 pts (letter)");

    // The same keys and file again, so that the stream describes the same job as the PDF.
    const host_test::Outcome prn_run = printing_test::run_program_headless(job.program, job.keys,
                                                                           {"--lpt1=job.prn", job.file, "VGA"});
    ASSERT_EQ(prn_run.code, 0) << prn_run.err;
    const host_test::Outcome pictures =
        host_test::run_program(printing_test::prnview_path(), {"--dpi=printer", "--out=png", "job.prn"});
    ASSERT_EQ(pictures.code, 0) << pictures.err;
    // Drawing at the printer's own resolution makes one pixel one printer dot; another scale would
    // resample the page and exact equality could not hold.
    ASSERT_EQ(printing_test::draw_pdf("job.pdf", job.x_dpi, job.y_dpi, "pgm"), 0);
    for (int page = 1; page <= std::stoi(job.pages); ++page) {
      SCOPED_TRACE(page);
      const Pixels from_pdf = printing_test::read_pgm("pgm-" + std::to_string(page) + ".pgm");
      const Pixels from_prnview = printing_test::read_png("png-" + std::to_string(page) + ".png");
      // Multiplying before dividing keeps the half inch: 150 * 17 / 2 = 1275, whereas 17 / 2 alone
      // would be cut to 8.
      ASSERT_EQ(from_pdf.width, job.x_dpi * 17 / 2);
      ASSERT_EQ(from_pdf.height, job.y_dpi * 11);
      // Two blank pages would also be equal, so the comparison counts only once there is real ink.
      EXPECT_GT(printing_test::ink_count(from_pdf), 1000u);
      EXPECT_TRUE(from_pdf == from_prnview) << printing_test::ink_count(from_pdf) << " ink pixels in the PDF, "
                                            << printing_test::ink_count(from_prnview) << " in prnview's picture";
    }
    // The next job uses the same names, and a leftover picture could pass for its output. A
    // one-page job has no second picture; the failed removal is ignored.
    for (const char* f : {"job.pdf", "job.prn", "png-1.png", "png-2.png", "pgm-1.pgm", "pgm-2.pgm"}) std::remove(f);
  }
}

TEST_F(PdfOutput, A4Choice_GivesA4Pages_AndPrnviewsPdfIsTheSame) {
  const host_test::Outcome run = printing_test::run_program_headless(
      printing_test::kirnu_path(), "{Enter}{F7}he{Esc}", {"--lpt1=job.pdf", "--paper=a4", "T.TXT", "VGA"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(printing_test::pdf_info("job.pdf", "Page size").find("(A4)"), std::string::npos)
      << printing_test::pdf_info("job.pdf", "Page size");
  // prnview --pdf of the captured stream makes the same pages.
  ASSERT_EQ(printing_test::run_program_headless(printing_test::kirnu_path(), "{Enter}{F7}he{Esc}",
                                                {"--lpt1=job.prn", "T.TXT", "VGA"}).code, 0);
  // The paper is chosen here, at conversion; the run that captured the stream was given none.
  const host_test::Outcome converted =
      host_test::run_program(printing_test::prnview_path(), {"--pdf=again.pdf", "--paper=a4", "job.prn"});
  ASSERT_EQ(converted.code, 0) << converted.err;
  EXPECT_EQ(printing_test::pdf_info("again.pdf", "Pages"), "2");
  for (const char* pdf : {"job.pdf", "again.pdf"}) {
    // The prefix contains the PDF's name, so the second drawing does not overwrite the first. Only
    // page 1 is drawn and compared; the second page is checked through the page count alone.
    ASSERT_EQ(printing_test::draw_pdf(pdf, 150, 150, std::string(pdf) + "-page", {"-f", "1", "-l", "1"}), 0);
  }
  const Pixels direct = printing_test::read_pgm("job.pdf-page-1.pgm");
  // 297 / 25.4 * 150 = 1753.9, rounded up.
  EXPECT_EQ(direct.height, 1754);  // 297 mm at 150 dots per inch
  EXPECT_GT(printing_test::ink_count(direct), 1000u);
  EXPECT_TRUE(direct == printing_test::read_pgm("again.pdf-page-1.pgm"));
}

TEST_F(PdfOutput, TesseractReadsThePrintedTamilLine) {
  if (!printing_test::have_tool("/usr/bin/tesseract")) GTEST_SKIP() << "tesseract-ocr is not installed";
  write_file("LINE.TXT", "naan thamizh padikkiREn\r\n");
  const host_test::Outcome run = printing_test::run_program_headless(
      printing_test::kirnu_path(), "{Enter}{F7}he{Esc}", {"--lpt1=line.pdf", "LINE.TXT", "VGA"});
  ASSERT_EQ(run.code, 0) << run.err;
  // -singlefile leaves the page number out of the name, giving line.pgm, which Tesseract opens
  // next.
  ASSERT_EQ(host_test::run_program("/usr/bin/pdftoppm", {"-r", "300", "-gray", "-singlefile", "line.pdf", "line"}).code,
            0);
  const host_test::Outcome read = host_test::run_program("/usr/bin/tesseract", {"line.pgm", "stdout", "-l", "tam"});
  ASSERT_EQ(read.code, 0) << read.err;
  std::string text;
  const std::string zwnj = "\xE2\x80\x8C";  // Tesseract puts a zero-width non-joiner after a final pulli
  // The step is three bytes for a non-joiner and one otherwise, so the loop header has no
  // increment. Near the end compare() sees a shorter piece, which simply does not match.
  for (size_t i = 0; i < read.out.size();) {
    if (read.out.compare(i, zwnj.size(), zwnj) == 0) {
      i += zwnj.size();
    } else {
      text += read.out[i++];
    }
  }
  // A search rather than equality, as the OCR output may carry line ends or other text around the
  // line.
  EXPECT_NE(text.find("நான் தமிழ் படிக்கிறேன்"), std::string::npos) << read.out;
}

}  // namespace
