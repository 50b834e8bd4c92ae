#!/usr/bin/env bash
# Builds the project and converts the bundled sample to Unicode Tamil.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
./build/tools/tamilconv/tamilconv samples/sample.txt
