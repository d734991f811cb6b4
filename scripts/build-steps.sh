# Shared by the scripts that build before they do something: a build whose
# compiler output goes to a log file while the terminal shows one line of
# progress, and the same line for a ctest run. Sourced, never run.
#   build_quietly LOG DIR [cmake --build ARGS...]
# On a terminal the line "building: [ 42%] ..." is rewritten in place; when
# standard output is not a terminal a plain line is printed at each quarter.
# A failed build shows the log's error lines and ends with the build's code.

# Prints a progress line for each of cmake's "[ NN%]" lines read on standard
# input: rewritten in place on a terminal, one plain line per quarter otherwise.
show_build_progress() {
  local line percent shown=-1 width
  width=$(tput cols 2>/dev/null || echo 80)
  while IFS= read -r line; do
    [[ "$line" =~ ^\[\ *([0-9]+)%\] ]] || continue
    percent=${BASH_REMATCH[1]}
    if [ -t 1 ]; then
      line="building: $line"
      printf '\r\033[K%s' "${line:0:$((width - 1))}"
    elif [ $((percent / 25)) -gt "$shown" ]; then
      shown=$((percent / 25))
      echo "building: $percent%"
    fi
  done
  [ -t 1 ] && printf '\r\033[K'
  return 0
}

# On a terminal, one line rewritten in place with each of ctest's result
# lines ("12/40 Test #7: ..."); nothing otherwise.
show_test_progress() {
  local line width
  width=$(tput cols 2>/dev/null || echo 80)
  while IFS= read -r line; do
    [ -t 1 ] && [[ "$line" =~ ^\ *[0-9]+/[0-9]+\ Test ]] || continue
    line="testing: ${line#"${line%%[! ]*}"}"
    printf '\r\033[K%s' "${line:0:$((width - 1))}"
  done
  [ -t 1 ] && printf '\r\033[K'
  return 0
}

build_quietly() {
  local log=$1 dir=$2
  shift 2
  local code
  set +e
  cmake --build "$dir" "$@" 2>&1 | tee "$log" | show_build_progress
  code=${PIPESTATUS[0]}
  set -e
  if [ "$code" -ne 0 ]; then
    echo "The build failed (exit code $code); its errors, the whole output in $log:" >&2
    grep -E -A4 '(error|Error)[: ]' "$log" | head -n 80 >&2
    exit "$code"
  fi
}

# How long a first build of `cpu_seconds` of compiling takes on this
# machine's cores, as words: "about 17 s on 4 idle cores".
first_build_estimate() {
  local cpu_seconds=$1 cores
  cores=$(nproc)
  echo "about $((cpu_seconds / cores + 5)) s on $cores idle cores"
}
