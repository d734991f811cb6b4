#!/usr/bin/env bash
# Shortens the output of a ctest run, kept whole in a log, for the terminal:
# the output of each failed test in full, then ctest's own closing lines
# ("100% tests passed, 0 tests failed out of N", the failed tests' list, the
# total time). Used by scripts/test.sh.
#   scripts/test-summary.sh CTEST-LOG
set -euo pipefail
log=$1
# A test's block begins at its result line ("12/40 Test #7: Name ...") and
# runs to the next result line; a failed test's block holds its output.
awk '
  /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { failed = ($0 ~ /\*\*\*/ && $0 !~ /\*\*\*Skipped/) }
  /^[0-9]+% tests passed, / { exit }
  /^ +Start +[0-9]+: / { next }
  failed { print }
' "$log"
sed -n '/^[0-9]*% tests passed, /,$p' "$log"
