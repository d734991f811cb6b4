#!/usr/bin/env bash
# Builds everything from scratch and runs the whole test suite.
#   scripts/test.sh            normal build in build-test/
#   scripts/test.sh --sanitize AddressSanitizer + UndefinedBehaviorSanitizer in build-asan/
# The compiler's output is kept in DIR/build.log and ctest's in DIR/ctest.log;
# the terminal gets a line of progress, the output of each failed test in full
# and ctest's closing lines. The exit code is ctest's (or the build's).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
bash scripts/deps.sh --test

dir=build-test
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DVELTRIN_SANITIZE=ON)
  export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
jobs=$(nproc)
echo "test.sh: building in $dir/ (the compiler's output in $dir/build.log)"
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
build_quietly "$dir/build.log" "$dir" -j "$jobs"
echo "test.sh: built, $(grep -c 'warning:' "$dir/build.log" || true) compiler warnings;" \
  "running the tests (about a minute; ctest's output in $dir/ctest.log)"
set +e
ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300 2>&1 | tee "$dir/ctest.log" |
  show_test_progress
code=${PIPESTATUS[0]}
set -e
bash scripts/test-summary.sh "$dir/ctest.log"
exit "$code"
