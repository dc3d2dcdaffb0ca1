#!/usr/bin/env bash
# Builds everything once more with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitizers/ and runs every test there. Any report of either ends the
# test that caused it with a failure. Leak detection is off: Qt and the C++ library
# keep some objects until the process ends, which it would report as leaks. The
# sanitizers slow every test several times, so QtTest's limit per function is raised.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$here" -B "$here/build-sanitizers" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKOVRI_BENCH=OFF "-DCMAKE_CXX_FLAGS=$flags" \
      "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
      "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build "$here/build-sanitizers" -j"$(nproc)"
cd "$here/build-sanitizers"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
QTEST_FUNCTION_TIMEOUT=1800000 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
