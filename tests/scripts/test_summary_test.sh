#!/usr/bin/env bash
# scripts/test-summary.sh on a fixture ctest log: the failed tests' output is
# shown whole, passed and skipped tests and ctest's "Start" lines are left
# out, and ctest's closing lines follow unchanged.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
summary=$(bash "$here/../../scripts/test-summary.sh" "$here/ctest-run.log")
expected='2/5 Test #2: Bad.One ..........................***Failed    0.01 sec
Expected equality of these values:
  wall.count
    Which is: 3
5/5 Test #4: Slow.One .........................***Timeout   1.00 sec
still waiting for the menu

60% tests passed, 2 tests failed out of 5

Total Test time (real) =   1.01 sec

The following tests did not run:
	  3 - Skipped.One (Skipped)

The following tests FAILED:
	  2 - Bad.One (Failed)
	  4 - Slow.One (Timeout)'
if [ "$summary" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$summary") || true
  echo "the summary differs from the expected one (above: expected, then got)" >&2
  exit 1
fi
