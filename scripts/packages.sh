# The Debian packages each use of the project needs (sourced by the other scripts).
BUILD_PACKAGES=(cmake g++ make pkg-config libgtest-dev libgmock-dev libpng-dev libsdl2-dev libhpdf-dev libcups2-dev)
TEST_PACKAGES=(xvfb xdotool xclip xserver-xorg-core xserver-xorg-video-dummy x11-xkb-utils
               poppler-utils tesseract-ocr tesseract-ocr-tam cups printer-driver-cups-pdf
               parallel)  # parallel: tamilgrep over job slots
FONTGEN_PACKAGES=(libfreetype-dev libharfbuzz-dev fonts-lohit-taml-classical fonts-liberation2)
BENCH_PACKAGES=(libbenchmark-dev ripgrep time aspell aspell-ta)  # aspell-ta: the words of compare.sh's real-text collection
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
PACKAGING_PACKAGES=(man-db desktop-file-utils dpkg-dev file)  # the install and package tests
OCR_PACKAGES=(tesseract-ocr tesseract-ocr-tam aspell aspell-ta libharfbuzz-bin fonts-lohit-taml-classical  # bench/ocr
              fonts-liberation2 python3 file)
