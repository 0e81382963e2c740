#!/usr/bin/env bash
# Fetches the earcut header that bench_triangulate compares our triangulator with: Debian's source
# package python-mapbox-earcut, unpacked into build/earcut (its header in build/earcut/include).
# Needs a deb-src line for the Debian archive in the apt sources. Bench-only: nothing of it goes
# into the game. Reconfigure the build afterwards.
set -euo pipefail
dest="$(cd "$(dirname "$0")/.." && pwd)/build/earcut"
mkdir -p "$dest"
cd "$dest"
if [ ! -f include/mapbox/earcut.hpp ]; then
  apt-get source -qq python-mapbox-earcut
  src=$(find . -maxdepth 5 -path '*/include/mapbox/earcut.hpp' | head -1)
  [ -n "$src" ] || { echo "no earcut.hpp in the source package" >&2; exit 1; }
  ln -sfn "$(dirname "$(dirname "$src")")" include
fi
echo "earcut header: $dest/include/mapbox/earcut.hpp"
