#!/usr/bin/env bash
# The Windows build, on an amd64 Debian 12 machine: installs MinGW-w64 and
# Wine, cross-builds the programs and their tests (build-win64/, Release),
# checks that the .exe files need no DLL beyond Windows' own, runs the unit
# tests and the end-to-end runs under Wine in a fresh prefix, and makes the
# zip for Windows sysops (build-win64/veltrin-VERSION-win64.zip). Wine's
# output goes to files in build-win64/wine-logs/ (Wine holds pipes open).
# Prints how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --windows

dir=build-win64
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
version=$(sed -n 's/^project(veltrin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
started=$(date +%s)
step() {
  echo "== $1: $(($(date +%s) - started)) s"
  started=$(date +%s)
}

cmake -S . -B "$dir" --toolchain cmake/toolchains/x86_64-w64-mingw32.cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$dir" -j "$(nproc)"
step "Windows build"

# Windows' own DLLs only: no libstdc++, libgcc or winpthread beside the .exe.
programs=("$dir/door/wall/veltrin.exe" "$dir/setup/vltsetup.exe" "$dir/vltwall/vltwall.exe")
for exe in "${programs[@]}"; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
  for dll in $dlls; do
    case "$dll" in
      kernel32.dll | msvcrt.dll | ws2_32.dll | ntdll.dll | advapi32.dll | user32.dll) ;;
      *) echo "$exe needs $dll, which Windows does not have" >&2; exit 1 ;;
    esac
  done
  echo "$(basename "$exe"): $(echo $dlls)"
done

logs=$dir/wine-logs
rm -rf "$logs" && mkdir -p "$logs"
WINEPREFIX=$(mktemp -d /tmp/veltrin-wine-XXXXXX)
export WINEPREFIX WINEDEBUG=-all
finish() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap finish EXIT
"$wine" wineboot --init >"$logs/wineboot.txt" 2>&1 </dev/null
step "fresh Wine prefix"

shown() {  # a log, and the result of the step that wrote it
  local code=$1 log=$2
  if [ "$code" -ne 0 ]; then
    cat "$log"
    echo "failed: see $log" >&2
    exit "$code"
  fi
  tail -n "${3:-3}" "$log"
}
code=0
"$wine" "$dir/tests/win32/windows_unit_tests.exe" >"$logs/unit-tests.txt" 2>&1 </dev/null || code=$?
shown "$code" "$logs/unit-tests.txt"
step "unit tests under Wine"

code=0
/usr/bin/python3 tests/win32/wine_e2e.py "$dir" >"$logs/e2e.txt" 2>&1 </dev/null || code=$?
shown "$code" "$logs/e2e.txt" 10
step "end-to-end runs under Wine"

stage=$dir/zip/veltrin-$version-win64
rm -rf "$dir/zip" && mkdir -p "$stage"
cp "${programs[@]}" demo/LINESCRN.ANS "$stage/"
for text in windows/README.txt LICENSE; do  # CR LF, for Notepad
  sed 's/$/\r/' "$text" >"$stage/$(basename "$text" .txt).txt"
done
zip_file=$dir/veltrin-$version-win64.zip
rm -f "$zip_file"
(cd "$dir/zip" && zip -q -r "../$(basename "$zip_file")" "veltrin-$version-win64")
unzip -l "$zip_file"
# The listing is read once: grep -q stops at its first match, and under
# pipefail the listing cut short would count as a missing file.
listing=$(unzip -Z1 "$zip_file")
for f in veltrin.exe vltsetup.exe vltwall.exe LINESCRN.ANS README.txt LICENSE.txt; do
  grep -qx "veltrin-$version-win64/$f" <<<"$listing" || { echo "the zip lacks $f" >&2; exit 1; }
done
step "zip"
