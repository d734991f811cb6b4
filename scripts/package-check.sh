#!/usr/bin/env bash
# Builds the Debian package with CPack in build-package/, installs it with
# dpkg -i and checks the installed programs, the demo screen and the man pages,
# then removes it again (--keep leaves it installed). Needs root, as CI runs;
# installs what packaging needs with apt-get.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" -ne 0 ]; then
  echo "package-check.sh: run as root: it installs the package with dpkg -i" >&2
  exit 1
fi
keep=${1:-}

bash scripts/deps.sh
# dpkg-shlibdeps (dpkg-dev) and file, which CPack runs to find the package's
# library needs; man-db for man -w.
missing=()
for p in dpkg-dev file man-db; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

dir=build-package
rm -f "$dir"/veltrin_*.deb
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" >/dev/null
(cd "$dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$dir/cpack.log" >&2; exit 1; }
deb=$(ls "$dir"/veltrin_*.deb)
echo "== built $deb"

fail() {
  echo "package-check.sh: $*" >&2
  exit 1
}

files=(/usr/bin/veltrin /usr/bin/vltsetup /usr/bin/veltrin-tryout
  /usr/share/veltrin/LINESCRN.ANS /usr/share/man/man1/veltrin.1.gz
  /usr/share/man/man1/vltsetup.1.gz /usr/share/man/man1/veltrin-tryout.1.gz)
listing=$(dpkg-deb -c "$deb")
for f in "${files[@]}"; do
  grep -q " \.$f\$" <<<"$listing" || fail "the package lacks $f"
done

dpkg -i "$deb" >/dev/null || fail "dpkg -i $deb failed"
echo "== installed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Runs a program with no keyboard, leaving what it wrote in $out and its exit
# code in $code.
run() {
  set +e
  out=$("$@" </dev/null 2>&1)
  code=$?
  set -e
}

# The door with no parameter shows its usage and ends with exit code 0.
run /usr/bin/veltrin
[ "$code" -eq 0 ] || fail "veltrin with no parameter ended with $code, not 0"
grep -q "None or incorrect parameters supplied" <<<"$out" || fail "veltrin showed no usage: $out"
grep -q "VELTRiN.EXE <COMPORT>" <<<"$out" || fail "veltrin's usage is incomplete: $out"

# The editor draws its form and, with no keyboard, ends without saving.
run /usr/bin/vltsetup
[ "$code" -eq 1 ] || fail "vltsetup with no keyboard ended with $code, not 1"
grep -q "No more keys from the keyboard, nothing saved" <<<"$out" || fail "vltsetup: $out"

# The installed try-out host finds the installed door and demo screen: one
# call that picks BACK TO DA BOARD and ends the credits.
/usr/bin/veltrin-tryout --help | grep -q -- "--listen ADDRESS" || fail "veltrin-tryout --help"
/usr/bin/veltrin-tryout --port 0 --once --board board </dev/null >console.txt 2>&1 &
host=$!
for _ in $(seq 100); do
  grep -q "call in with" console.txt && break
  sleep 0.1
done
port=$(sed -n 's/.*call in with: telnet 127.0.0.1 \([0-9]*\).*/\1/p' console.txt)
[ -n "$port" ] || fail "veltrin-tryout did not start: $(cat console.txt)"
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf ' \rx' >&3
timeout 20 cat <&3 >caller.txt || true
exec 3<&-
wait "$host" || fail "veltrin-tryout ended with $?: $(cat console.txt)"
grep -q "door /usr/bin/veltrin" console.txt || fail "veltrin-tryout ran another door"
cmp -s board/LINESCRN.ANS /usr/share/veltrin/LINESCRN.ANS || fail "the board lacks the demo screen"
grep -q "BACK TO DA BOARD" caller.txt || fail "the caller did not see the door end"

# The man pages, where dpkg was not told to leave man pages out.
if grep -qs '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
  echo "== this system's dpkg leaves man pages out; they are in the package"
else
  for page in veltrin vltsetup veltrin-tryout; do
    [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page"
  done
fi

echo "== the installed package works"
if [ "$keep" != "--keep" ]; then
  dpkg -r veltrin >/dev/null
  echo "== removed again (--keep leaves it installed)"
fi
