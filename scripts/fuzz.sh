#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# each of them for the given number of seconds on its seed corpus (fuzz/corpus/<name>) plus what
# earlier runs found (kept under the build folder, never in the repository).
#   ./scripts/fuzz.sh [SECONDS] [TARGET...]     default: 600 seconds, every target
# Exits non-zero when a target finds a crash, a leak, undefined behaviour or a hang; the input
# that did it is left as crash-*/leak-*/timeout-* in the build folder's fuzz-out/<name>/.
#
# The machines this runs on are shared: the targets run at the lowest priority, FUZZ_JOBS (4) at a
# time. One input of any target takes milliseconds (the slowest seen, half a second), but a loaded
# machine can stall a process for many seconds, so an input counts as a hang only after
# FUZZ_INPUT_TIMEOUT (120) seconds: that still catches every endless loop, and no stall is
# reported as one. Each target's runs and speed go to fuzz-out/summary.txt.
# FUZZ_SEED fixes libFuzzer's random seed, so that a run can be repeated input for input (up to
# how far the time allows); unset, every run explores afresh.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
build=${FUZZ_BUILD_DIR:-build/fuzz}
# The targets run from their output folders, so every path they get is absolute: a relative
# FUZZ_BUILD_DIR is taken from the repository root, an absolute one as it is.
case "$build" in
  /*) ;;
  *) build="$PWD/$build" ;;
esac
root=$PWD
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOLY_SANITIZE=ON -DPOLY_FUZZ=ON \
    -DPOLY_TESTS=OFF -DPOLY_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
nice cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target fuzzers
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
jobs_at_once=${FUZZ_JOBS:-4}
input_timeout=${FUZZ_INPUT_TIMEOUT:-120}
seed_flag=()
if [ -n "${FUZZ_SEED:-}" ]; then seed_flag=(-seed="$FUZZ_SEED"); fi
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n || true; done
  out="$build/fuzz-out/$t"
  mkdir -p "$out/found"
  rm -f "$out/rc"
  # Run from the output folder, so that a crashing input lands there.
  (cd "$out" && nice -n 19 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout="$input_timeout" "${seed_flag[@]}" \
     -rss_limit_mb=2048 -print_final_stats=1 found "$root/fuzz/corpus/$t" >log.txt 2>&1; echo $? >rc) &
done
wait
status=0
summary="$build/fuzz-out/summary.txt"
: >"$summary"
for t in "${targets[@]}"; do
  out="$build/fuzz-out/$t"
  log="$out/log.txt"
  if [ "$(cat "$out/rc" 2>/dev/null)" = "0" ]; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    corpus=$(ls "$out/found" | wc -l)
    echo "fuzz_$t: clean, $runs runs in ${seconds} s ($speed exec/s), $corpus inputs found" | tee -a "$summary"
  else
    echo "fuzz_$t: FAILED (see $log)" | tee -a "$summary"
    grep -m 20 -E 'ERROR|runtime error|broken promise|Test unit written' "$log" || tail -20 "$log"
    status=1
  fi
done
exit $status
