#!/usr/bin/env bash
# Draws demo/wall.png, the README's picture, from what the door really sends a
# caller: the demo board (demo/make-board.sh) is called as a stdio host would
# call it, the bytes up to the menu are kept, and ansilove renders them as an
# 80-column ANSI screen. Run it again whenever the demo or the door changes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --picture
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j "$(nproc)" --target veltrin >/dev/null
door=$PWD/build/door/wall/veltrin

board=$(mktemp -d)
trap 'rm -rf "$board"' EXIT
bash demo/make-board.sh "$board" "Sam Sysop" SysopSam 38400 >/dev/null
mkfifo "$board/keys"
# The caller's keys come through the fifo, held open until the menu is drawn;
# its closing is the caller hanging up, which the door reports on stderr.
(cd "$board" && RA="$board/ra" exec "$door" 0 <"$board/keys" >"$board/wall.ans" 2>/dev/null) &
exec 3>"$board/keys"
# The menu is drawn when "ADD A LiNER" has come twice: the bar, then its
# highlighted item, the last thing before the door waits for a key.
for _ in $(seq 300); do
  [ "$(grep -ao 'HADD A LiNER' "$board/wall.ans" | wc -l)" -ge 2 ] && break
  sleep 0.1
done
exec 3>&-
wait || true
ansilove -q -o demo/wall.png "$board/wall.ans"
echo "demo/wall.png: $(wc -c <demo/wall.png) bytes"
