#!/usr/bin/env bash
# Builds kirnu alone and starts it on the bundled sample, in a window when there is a display.
# Without a display kirnu says that it needs a window and ends with a non-zero code; see the README for a
# scripted headless run.
# The build is quiet: its output goes to build/start.log and is shown only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
echo "Building kirnu (output in build/start.log) ..." >&2
BUILD_TARGETS=kirnu BUILD_LOG=build/start.log bash scripts/build.sh
exec ./build/src/editor/kirnu "$@" samples/sample.txt VGA
