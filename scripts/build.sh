#!/usr/bin/env bash
# Configures and builds the project in build/ (extra arguments go to cmake's configure step).
# KV_WERROR=ON in the environment makes every compiler warning an error (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_WERROR="${KV_WERROR:-OFF}" "$@" >/dev/null
cmake --build build -j "$(nproc)"
