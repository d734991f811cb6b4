#!/usr/bin/env bash
# The ARM builds, on an amd64 Debian 12 machine: installs the cross compilers
# and qemu-user, cross-builds the programs and tests for arm64 (build-arm64/)
# and armhf (build-armhf/) as Release builds, runs the whole test suite of each
# under qemu, then makes and checks both architectures' .deb and tarball from
# the same builds (package-check.sh builds in the same folders, so it only
# packs). Prints how long each step took. Needs root, as package-check.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --arm

jobs=$(nproc)
step() {
  echo "== $1: $(($(date +%s) - started)) s"
}

for arch in arm64 armhf; do
  case "$arch" in
    arm64) toolchain=cmake/toolchains/aarch64-linux-gnu.cmake ;;
    armhf) toolchain=cmake/toolchains/arm-linux-gnueabihf.cmake ;;
  esac
  dir=build-$arch
  started=$(date +%s)
  cmake -S . -B "$dir" --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  step "$arch build"
  started=$(date +%s)
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
  step "$arch tests under qemu"
done

started=$(date +%s)
bash scripts/package-check.sh arm64 armhf
step "arm64 and armhf packages"
