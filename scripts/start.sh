#!/usr/bin/env bash
# Builds the project and starts kirnu on the bundled sample, in a window when there is a display.
# Without a display kirnu says that it needs a window and ends with a non-zero code; see the README for a
# scripted headless run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/src/editor/kirnu "$@" samples/sample.txt VGA
