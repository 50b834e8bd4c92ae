#!/usr/bin/env bash
# Configures and builds the project in build/ (extra arguments go to cmake's configure step).
# KV_WERROR=ON in the environment makes every compiler warning an error (CI sets it).
# BUILD_TARGETS="a b" builds only those targets; BUILD_LOG=FILE writes the output of the build to FILE and shows
# it only when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}"
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_WERROR="${KV_WERROR:-OFF}" "$@" >/dev/null
  cmake --build build -j "$(nproc)" "${targets[@]}"
}
if [ -z "${BUILD_LOG:-}" ]; then
  build "$@"
elif ! build "$@" >"$BUILD_LOG" 2>&1; then
  cat "$BUILD_LOG"
  echo "The build failed; its output is above and in $BUILD_LOG." >&2
  exit 1
fi
