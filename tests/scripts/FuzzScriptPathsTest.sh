#!/usr/bin/env bash
# scripts/fuzz.sh finds its targets and their seed corpora with an absolute FUZZ_BUILD_DIR as
# well as a relative one. The build folder here is a stand-in: a CMake cache and a Ninja file
# whose "fuzzers" target has nothing to do, and one target that reports a clean run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_build() {
  local dir=$1
  mkdir -p "$dir/fuzz"
  printf 'CMAKE_GENERATOR:INTERNAL=Ninja\nCMAKE_HOME_DIRECTORY:INTERNAL=%s\nCMAKE_PROJECT_NAME:STATIC=stand-in\nCMAKE_COMMAND:INTERNAL=%s\nCMAKE_MAKE_PROGRAM:FILEPATH=%s\n' \
    "$root" "$(command -v cmake)" "$(command -v ninja)" >"$dir/CMakeCache.txt"
  printf 'build fuzzers: phony\n' >"$dir/build.ninja"
  # The target must be handed its corpus folder, and that folder must be there.
  cat >"$dir/fuzz/fuzz_png" <<'TARGET'
#!/bin/sh
corpus=$(eval echo \${$#})
[ -d "$corpus" ] || { echo "no corpus folder $corpus"; exit 3; }
echo "stat::number_of_executed_units: 7"
echo "stat::average_exec_per_sec: 3"
TARGET
  chmod +x "$dir/fuzz/fuzz_png"
}
status=0
absolute="$work/absolute-build"
make_build "$absolute"
relative="build/fuzz-script-test-$$"
make_build "$root/$relative"
trap 'rm -rf "$work" "${root:?}/$relative"' EXIT
for dir in "$absolute" "$relative"; do
  if out=$(FUZZ_BUILD_JOBS=1 FUZZ_BUILD_DIR="$dir" "$root/scripts/fuzz.sh" 1 png 2>&1) &&
     grep -q 'fuzz_png: clean, 7 runs' <<<"$out"; then
    echo "ok: FUZZ_BUILD_DIR=$dir"
  else
    echo "FAILED: FUZZ_BUILD_DIR=$dir"
    echo "$out"
    status=1
  fi
done
exit $status
