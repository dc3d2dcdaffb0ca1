#!/usr/bin/env bash
# Builds the fuzz drivers with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default). Not part of the default test run.
# Usage: scripts/fuzz.sh [driver...]   (default: every driver)
# A fault stops that driver with its report and the input that caused it
# (build-fuzz/crash-*); the script then ends with a failure.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh" clang
seconds=${FUZZ_SECONDS:-60}
drivers=("$@")
[ ${#drivers[@]} -gt 0 ] || drivers=(inifile updatelist)
out="$here/build-fuzz"
CC=clang CXX=clang++ cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKOVRI_FUZZ=ON -DKOVRI_TESTS=OFF -DKOVRI_BENCH=OFF >/dev/null
cmake --build "$out" -j"${JOBS:-$(nproc)}" --target "${drivers[@]/#/fuzz_}"
failed=0
for d in "${drivers[@]}"; do
  # The committed starting inputs stay as they are; what the run finds goes
  # to a corpus of its own.
  corpus="$out/corpus/$d"
  mkdir -p "$corpus"
  echo "== fuzz_$d for $seconds s"
  (cd "$out" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
     QT_QPA_PLATFORM=offscreen ./fuzz/fuzz_"$d" -max_total_time="$seconds" -max_len=4096 \
     -print_final_stats=1 "$corpus" "$here/fuzz/corpus/$d") || failed=1
done
exit $failed
