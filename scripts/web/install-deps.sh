#!/usr/bin/env bash
# Installs what the browser build and its tests need, on top of scripts/install-deps.sh:
#   Debian's emscripten and chromium, and GoogleTest's sources for the unit tests run by node;
#   the SQLiteCpp sources (with SQLite's amalgamation) from Debian's source package, unpacked
#     into WEB_DEPS (default build/web-deps) through a deb-src list of our own;
#   playwright-core from npm (web/tests/package.json), driving Debian's chromium.
#   nginx with its brotli module, which the browser tests start on a loopback port of their own
#     (never as a service).
# Does nothing that is already done.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
DEPS=${WEB_DEPS:-$ROOT/build/web-deps}
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten chromium nodejs npm dpkg-dev xz-utils googletest nginx libnginx-mod-http-brotli-static)
missing=()
for p in "${packages[@]}"; do
  # nodejs may come from elsewhere with npm inside it.
  if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
  if [ "$p" = nodejs ] && command -v node >/dev/null; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! ls "$DEPS"/SQLiteCpp-*/sqlite3/sqlite3.c >/dev/null 2>&1; then
  list=/etc/apt/sources.list.d/polypuzzle-src.sources
  if ! apt-get source --print-uris sqlitecpp >/dev/null 2>&1; then
    # Source packages of the same suites the binary packages come from.
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$suite" | $sudo_cmd tee "$list" >/dev/null
    $sudo_cmd apt-get update -qq
  fi
  mkdir -p "$DEPS"
  tmp=$(mktemp -d)
  (cd "$tmp" && apt-get source --download-only -qq sqlitecpp >/dev/null 2>&1)
  tar -xzf "$tmp"/sqlitecpp_*.orig.tar.gz -C "$DEPS"
  rm -rf "$tmp"
fi

if [ ! -d "$ROOT/web/tests/node_modules/playwright-core" ]; then
  (cd "$ROOT/web/tests" && npm ci --no-audit --no-fund --silent)
fi
