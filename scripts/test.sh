#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs the whole test suite, then each fuzz target for FUZZ_SECONDS (30) seconds (four at a time),
# then the browser build and its tests. Exits non-zero when a test fails or a fuzz target finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=${BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOLY_SANITIZE=ON -DPOLY_BENCH=ON
cmake --build "$build" -j "$(nproc)"
# The leak checker of GCC 12 walks the dynamic TLS blocks it saw through __tls_get_addr, and Mesa's
# software driver leaves blocks behind that crash that walk at exit ("Tracer caught signal 11"),
# depending only on how the program happens to be laid out. Without that interception the leak
# check still runs, over everything but those driver blocks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [ -f tests/support/lsan.supp ]; then
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/support/lsan.supp}
fi
# Headless GL runs on Mesa's software rasteriser.
export LIBGL_ALWAYS_SOFTWARE=1
export EGL_PLATFORM=surfaceless
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
# The smoke test: the game runs headless for 120 frames.
"$build/app/polypuzzle" --headless --frames 120 --data-dir "$(mktemp -d)"
# Every fuzz target, four at a time, for a short while on its seeds plus what it finds (clang build).
# The seed is fixed here, so that this check gives the same answer on the same tree; longer runs
# of scripts/fuzz.sh explore with a fresh seed each time.
(unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
 FUZZ_SEED=${FUZZ_SEED:-1} FUZZ_BUILD_DIR=${FUZZ_BUILD_DIR:-$build-fuzz} ./scripts/fuzz.sh "${FUZZ_SECONDS:-30}")
# The browser build, its unit tests under node and its tests in Chromium (the catalogue database
# comes from this build).
HOST_BUILD=$build BUILD_DIR=${WEB_BUILD_DIR:-build/web} ./scripts/web/build.sh
# A part of the unit tests compiled to WebAssembly, run by node.
node --no-experimental-fetch "${WEB_BUILD_DIR:-build/web}/web_unit_tests.js"
node web/tests/run.js "${WEB_BUILD_DIR:-build/web}/site"
