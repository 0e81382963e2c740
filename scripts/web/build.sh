#!/usr/bin/env bash
# Builds the browser build (Release) into build/web (or BUILD_DIR) and lays out the page in
# <build>/site: index.html, the web app manifest, the service worker, polypuzzle.js and .wasm,
# and assets/ with its file list. Prints the sizes of the program. Also builds the unit tests that
# run under node (<build>/web_unit_tests.js).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
cd "$ROOT"
./scripts/install-deps.sh
./scripts/web/install-deps.sh
build=${BUILD_DIR:-build/web}
mkdir -p "$build"
build=$(cd "$build" && pwd)
deps=${WEB_DEPS:-$ROOT/build/web-deps}

# Debian's emscripten keeps its cache of system libraries read-only; a writable copy next to
# the build lets it add what it lacks. NODE_PATH lets its tools find Debian's node modules.
em_cache=$build/emscripten-cache
if [ ! -d "$em_cache/sysroot" ]; then
  rm -rf "$em_cache.part"
  cp -a /usr/share/emscripten/cache "$em_cache.part"
  mv "$em_cache.part" "$em_cache"
fi
cat > "$build/emscripten-config.py" <<CFG
EMSCRIPTEN_ROOT = '/usr/share/emscripten'
LLVM_ROOT = '/usr/bin'
BINARYEN_ROOT = '/usr'
NODE_JS = '$(command -v node)'
CACHE = '$em_cache'
FROZEN_CACHE = False
LLVM_ADD_VERSION = '14'
CLANG_ADD_VERSION = '14'
CFG
export EM_CONFIG=$build/emscripten-config.py
export NODE_PATH=/usr/share/nodejs

launcher=()
if [ -n "${CCACHE_DIR:-}" ] && command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOLY_WEB_DEPS="$deps" "${launcher[@]}" >/dev/null
# The game, and the unit tests that node runs (web_unit_tests.js).
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target polypuzzle web_unit_tests

# The catalogue database is made by a desktop tool from assets/CSV, and the CJK fonts are cut
# down to the string tables' characters: both come from a desktop build
# (HOST_BUILD, by default the Release build of scripts/run.sh).
host=${HOST_BUILD:-build/release}
if [ ! -f "$host/CMakeCache.txt" ]; then
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOLY_TESTS=OFF -DPOLY_BENCH=OFF >/dev/null
fi
cmake --build "$host" -j "${JOBS:-$(nproc)}" --target catalog_db cjk_fonts

site=$build/site
node web/make-site.js "$build/app" "$ROOT/assets" "$ROOT/web" "$site" "$host/assets"
