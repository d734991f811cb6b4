#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan in
# build-fuzz/ and runs each for a bounded time from its seed corpus. Any crash,
# leak, sanitizer report, broken property or hung input fails the run; the
# input that did it is left in build-fuzz/artifacts/.
#   FUZZ_SECONDS=20   time per target (default 20)
#   FUZZ_TARGETS="telnet door_key"   only these targets
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive

# clang alone leaves out the sanitizer and libFuzzer runtimes on Debian 12
# (they are only recommended), so they are named here.
packages=(clang libclang-rt-14-dev cmake make)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

seconds=${FUZZ_SECONDS:-20}
case "$seconds" in '' | *[!0-9]*) echo "FUZZ_SECONDS must be a whole number" >&2; exit 2 ;; esac
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -DVELTRIN_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=${FUZZ_TARGETS:-$(ls fuzz/corpus)}
# Only the fuzz programs: the rest of the tree is tested by scripts/test.sh.
build=()
for target in $targets; do build+=(--target "${target}_fuzz"); done
cmake --build "$dir" -j "$(nproc)" "${build[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$dir/artifacts"
failed=()
for target in $targets; do
  program="$dir/fuzz/${target}_fuzz"
  if [ ! -x "$program" ]; then
    echo "no fuzz target named $target" >&2
    failed+=("$target")
    continue
  fi
  # New inputs go to the build folder's corpus; the committed seeds are only read.
  work="$dir/corpus/$target"
  mkdir -p "$work"
  echo "== $target: ${seconds}s =="
  if ! "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/artifacts/$target-" "$work" "fuzz/corpus/$target" \
      >"$dir/artifacts/$target.log" 2>&1; then
    tail -n 40 "$dir/artifacts/$target.log"
    failed+=("$target")
  else
    grep -E "^stat::number_of_executed_units|^Done" "$dir/artifacts/$target.log" || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]} (inputs and logs in $dir/artifacts/)" >&2
  exit 1
fi
echo "fuzzing passed: every target ran ${seconds}s with no finding"
