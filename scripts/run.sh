#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and runs it in a window.
# Extra arguments go to the game, e.g. scripts/run.sh --platform android
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOLY_TESTS=OFF -DPOLY_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
exec "$build/app/polypuzzle" "$@"
