#!/usr/bin/env bash
# Builds the door and starts a local call in this terminal, on a demo board in
# demo-run/: the default configuration, drop files for a local caller, our own
# background screen and a few liners. Press the arrow keys, Enter and type.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j "$(nproc)" --target veltrin vltsetup >/dev/null
bash demo/make-board.sh demo-run "Sam Sysop" "SysopSam" 0
cd demo-run
RA="$PWD/ra" ../build/door/wall/veltrin 0
