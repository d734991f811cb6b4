#!/usr/bin/env bash
# The README's command lines as a sysop pastes them: every sh block is valid
# shell; the wall tool's block, the backup and restore recipes and the
# nightly crontab line run on boards of their own (the README's folders
# replaced by temporary ones); the ARM clean-up runs with apt-get only
# simulating; a source install into a folder of its own is undone by the
# README's line. (scripts/package-check.sh runs the package's install and
# removal lines.)
#   readme_commands_test.sh README VLTWALL BUILD-FOLDER [EMULATOR]
# EMULATOR (a cross build's qemu-user, with any options): the blocks then find
# a vltwall script that starts the built one through it.
set -euo pipefail
readme=$1
tools=$(cd "$(dirname "$2")" && pwd)
build=$3
emulator=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$emulator" ]; then
  mkdir "$work/emulated"
  printf '#!/bin/sh\nexec %s %q "$@"\n' "$emulator" "$tools/vltwall" >"$work/emulated/vltwall"
  chmod +x "$work/emulated/vltwall"
  tools=$work/emulated
fi
fail() {
  echo "readme_commands_test: $*" >&2
  exit 1
}

mkdir "$work/blocks"
awk -v dir="$work/blocks" '
  /^```sh$/ { n++; file = sprintf("%s/%02d.sh", dir, n); inside = 1; printf "" > file; next }
  /^```$/ { inside = 0; next }
  inside { print > file }
' "$readme"
for block in "$work"/blocks/*.sh; do
  bash -n "$block" || fail "this block of the README is no valid shell: $(cat "$block")"
done

# The block holding `text`, once.
block_with() {
  local found
  found=$(grep -lF -- "$1" "$work"/blocks/*.sh) || fail "no README block holds: $1"
  [ "$(wc -l <<<"$found")" -eq 1 ] || fail "more than one README block holds: $1"
  echo "$found"
}

# A demo board: the default layout, the demo screen, a few liners.
make_board() {
  bash "$here/../../demo/make-board.sh" "$1" "Sam Sysop" SysopSam 0 >/dev/null
}

# Runs a README block in `folder`, its /bbs/doors/veltrin and
# /var/backups/veltrin being `door` and $work/backups, with the built vltwall.
run_block() {
  local block=$1 folder=$2 door=$3
  sed -e "s|/bbs/doors/veltrin|$door|g" -e "s|/var/backups/veltrin|$work/backups|g" "$block" \
    >"$work/run.sh"
  (cd "$folder" && PATH="$tools:$PATH" bash -e "$work/run.sh") >"$work/out.txt" 2>&1 ||
    fail "the README's block failed: $(cat "$block")
$(cat "$work/out.txt")"
}

mkdir -p "$work/backups"
make_board "$work/board"
wall=$(cat "$work/board/LINEDATA.DAT" | od -An -tx1)

# vltwall's own block: list, remove, history, html, backup and restore.
run_block "$(block_with "vltwall remove 4 7")" "$work/board" "$work/board"
[ -s "$work/board/wall.html" ] && [ -s "$work/board/wall.tar" ] || fail "vltwall's block made no page or archive"

# The backup recipe, then the crontab line as cron runs it (the time fields
# off, \% as %).
run_block "$(block_with "vltwall backup /var/backups/veltrin/wall.tar")" "$work" "$work/board"
grep -q "LINEDATA.DAT" "$work/out.txt" || fail "tar -tvf did not list the wall: $(cat "$work/out.txt")"
sed -E -e 's/^([^ ]+ ){5}//' -e 's/\\%/%/g' "$(block_with "vltwall backup /var/backups/veltrin/wall-")" \
  >"$work/blocks/cron.job"
run_block "$work/blocks/cron.job" "$work" "$work/board"
[ -f "$work/backups/wall-$(date +%F).tar" ] || fail "the crontab line made no wall-$(date +%F).tar"

# The new machine: an empty folder gets the layout, then the rest.
run_block "$(block_with "tar -xf /var/backups/veltrin/wall.tar VLTLINER.CFG")" "$work" "$work/new"
cmp -s "$work/new/LINEDATA.DAT" "$work/board/LINEDATA.DAT" || fail "the new machine's wall differs"
[ "$(od -An -tx1 <"$work/new/LINEDATA.DAT")" != "$wall" ] || fail "the wall's block removed nothing"

# The ARM clean-up: apt-get only simulating, dpkg's lines parsed above. A
# purge needs only what is installed, so apt-get is given no package sources:
# it would otherwise build its cache of every source afresh (seconds).
: >"$work/no-sources.list"
mkdir "$work/no-sources.d"
no_sources="-o Dir::Etc::SourceList=$work/no-sources.list -o Dir::Etc::SourceParts=$work/no-sources.d"
grep -v '^dpkg --remove-architecture' "$(block_with "dpkg --remove-architecture arm64")" |
  sed "s|^apt-get purge |apt-get -s $no_sources purge |" >"$work/blocks/arm.sh"
run_block "$work/blocks/arm.sh" "$work" "$work/board"

# A source install undone: `cmake --install` into a folder of its own, then
# the README's line, with the build folder as the README names it.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/vltwall" ] || fail "cmake --install put no vltwall in place"
line=$(grep -o 'xargs rm -f < build/install_manifest.txt' "$readme") ||
  fail "the README has no uninstall line for a source install"
(cd "$build" && bash -ec "${line//build\//}")
[ -z "$(find "$work/prefix" -type f)" ] || fail "the README's uninstall left: $(find "$work/prefix" -type f)"
