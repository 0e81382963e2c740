#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need.
# Runs as root (or through sudo); does nothing when everything is present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri mesa-utils-bin
  libsqlite3-dev libsqlitecpp-dev
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev
  libstb-dev libglm-dev libturbojpeg0-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  clang libclang-rt-dev zlib1g-dev
  fonts-dejavu-core fonts-noto-cjk fonttools
  lame
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
