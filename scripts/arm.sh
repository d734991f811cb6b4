#!/usr/bin/env bash
# The ARM builds, on an amd64 Debian 12 machine: installs the cross compilers
# and qemu-user, cross-builds the programs and tests for arm64 (build-arm64/)
# and armhf (build-armhf/) as Release builds, runs the whole test suite of both
# at once under qemu (each log in its build folder, shown when it fails), then
# makes and checks both architectures' .deb and tarball from the same builds
# (package-check.sh builds in the same folders, so it only packs). Prints how
# long each step took. Needs root, as package-check.sh does.
# deps.sh --arm adds arm64 and armhf to dpkg's architectures for good, and
# says so before it does; the README says how to take them off again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --arm

jobs=$(nproc)
started=$(date +%s)
step() {
  echo "== $1: $(($(date +%s) - started)) s"
  started=$(date +%s)
}

for arch in arm64 armhf; do
  case "$arch" in
    arm64) toolchain=cmake/toolchains/aarch64-linux-gnu.cmake ;;
    armhf) toolchain=cmake/toolchains/arm-linux-gnueabihf.cmake ;;
  esac
  cmake -S . -B "build-$arch" --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=ON >/dev/null
  cmake --build "build-$arch" -j "$jobs"
  step "$arch build"
done

# Both suites at once: the longest tests wait on real time, not the processor.
pids=()
for arch in arm64 armhf; do
  ctest --test-dir "build-$arch" --output-on-failure -j "$jobs" --timeout 300 \
    >"build-$arch/ctest.log" 2>&1 &
  pids+=($!)
done
failed=()
for i in 0 1; do
  wait "${pids[$i]}" || failed+=("$([ "$i" -eq 0 ] && echo arm64 || echo armhf)")
done
for arch in arm64 armhf; do
  echo "== $arch tests under qemu: $(grep "tests passed" "build-$arch/ctest.log" || echo "no summary")"
done
for arch in "${failed[@]}"; do
  cat "build-$arch/ctest.log"
  echo "arm.sh: the $arch tests failed (log above, and in build-$arch/ctest.log)" >&2
done
[ ${#failed[@]} -eq 0 ] || exit 1
step "arm64 and armhf tests under qemu"

bash scripts/package-check.sh arm64 armhf
step "arm64 and armhf packages"
