#!/usr/bin/env bash
# Builds the program and starts it on the demo program folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
exec "$here/build/kovri/kovri" "$@"
