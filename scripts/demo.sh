#!/usr/bin/env bash
# Builds the door and starts a local call in this terminal, on a demo board in
# demo-run/: the default configuration, drop files for a local caller, our own
# background screen and a few liners. Press the arrow keys, Enter and type.
# The build's compiler output goes to build/build.log.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
echo "demo.sh: building the door in build/, then a local call on a demo board in demo-run/"
echo "demo.sh: a first build takes $(first_build_estimate 50), a later one a few seconds"
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
build_quietly build/build.log build -j "$(nproc)" --target veltrin vltsetup
echo "demo.sh: built; the call begins"
bash demo/make-board.sh demo-run "Sam Sysop" "SysopSam" 0
cd demo-run
RA="$PWD/ra" ../build/door/wall/veltrin 0
