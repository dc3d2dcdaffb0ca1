#!/usr/bin/env bash
# Builds everything and runs every test. The kill test of the copies runs for
# minutes on a small machine, past QtTest's own five-minute limit per function.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
cd "$here/build"
QTEST_FUNCTION_TIMEOUT=1800000 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
