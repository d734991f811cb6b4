#!/usr/bin/env bash
# Builds the door and the try-out host and starts the host in this terminal,
# on a board in build/tryout-board (laid out the first time). Then call in
# from another terminal: telnet 127.0.0.1 2323. Options go to the host, e.g.
#   scripts/tryout.sh --handle SysopSam --port 2424
# The build's compiler output goes to build/build.log.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
echo "tryout.sh: building the door and the try-out host in build/, then starting the host"
echo "tryout.sh: a first build takes $(first_build_estimate 60), a later one a few seconds"
bash scripts/deps.sh --tryout
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
build_quietly build/build.log build -j "$(nproc)" --target veltrin veltrin-tryout
exec build/tryout/veltrin-tryout --board build/tryout-board "$@"
