#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# each of them, all at once, for the given number of seconds on its seed corpus (fuzz/corpus/<name>)
# plus what earlier runs found (kept under the build folder, never in the repository).
#   ./scripts/fuzz.sh [SECONDS] [TARGET...]     default: 600 seconds, every target
# Exits non-zero when a target finds a crash, a leak, undefined behaviour or a hang; the input
# that did it is left as crash-*/leak-*/timeout-* in the build folder's fuzz-out/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
build=${FUZZ_BUILD_DIR:-build/fuzz}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOLY_SANITIZE=ON -DPOLY_FUZZ=ON \
    -DPOLY_TESTS=OFF -DPOLY_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
nice cmake --build "$build" -j "$(nproc)" --target fuzzers
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
pids=()
for t in "${targets[@]}"; do
  out="$build/fuzz-out/$t"
  mkdir -p "$out/found"
  # Run from the output folder, so that a crashing input lands there.
  (cd "$out" && exec nice "$OLDPWD/$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
     -rss_limit_mb=2048 -print_final_stats=1 found "$OLDPWD/fuzz/corpus/$t" >log.txt 2>&1) &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log="$build/fuzz-out/$t/log.txt"
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz_$t: clean, $runs runs in ${seconds} s"
  else
    echo "fuzz_$t: FAILED (see $log)"
    grep -m 20 -E 'ERROR|runtime error|broken promise|Test unit written' "$log" || tail -20 "$log"
    status=1
  fi
done
exit $status
