#!/usr/bin/env bash
# Builds the door and the try-out host and starts the host in this terminal,
# on a board in build/tryout-board (laid out the first time). Then call in
# from another terminal: telnet 127.0.0.1 2323. Options go to the host, e.g.
#   scripts/tryout.sh --handle SysopSam --port 2424
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --tryout
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j "$(nproc)" --target veltrin veltrin-tryout >/dev/null
exec build/tryout/veltrin-tryout --board build/tryout-board "$@"
