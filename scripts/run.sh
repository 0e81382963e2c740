#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and runs it in a window.
# Extra arguments go to the game, e.g. scripts/run.sh --platform android
# scripts/run.sh --web [PORT] builds the browser build instead and serves it on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
  ./scripts/web/build.sh
  echo "open the address below in a browser (a phone-sized window plays best); Ctrl-C stops"
  exec node web/serve.js "${BUILD_DIR:-build/web}/site" "${2:-8080}"
fi
./scripts/install-deps.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOLY_TESTS=OFF -DPOLY_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
exec "$build/app/polypuzzle" "$@"
