#!/usr/bin/env bash
# Builds the release packages of each architecture asked for with CPack (a
# .deb and a tarball, every program linked statically) and checks them: their
# files, the .deb's Architecture field, its copyright file and changelog,
# lintian's verdict (no error, no warning), LICENSE in the tarball, the
# programs' machine, and that the programs start. The build machine's own
# architecture (the default) is also installed with the README's tarball
# lines and its apt-get install line, tried as a sysop would and removed
# again with its apt-get remove line (--keep leaves it installed); arm64 and
# armhf are cross-built and started under qemu-user.
#   scripts/package-check.sh [--keep] [native|arm64|armhf ...]
# Needs root, as CI runs; installs what packaging needs with apt-get.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" -ne 0 ]; then
  echo "package-check.sh: run as root: it installs the package with dpkg -i" >&2
  exit 1
fi
keep=no
arches=()
for arg in "$@"; do
  case "$arg" in
    --keep) keep=yes ;;
    native | arm64 | armhf | amd64) arches+=("$arg") ;;
    *) echo "usage: scripts/package-check.sh [--keep] [native|arm64|armhf ...]" >&2; exit 2 ;;
  esac
done
[ ${#arches[@]} -eq 0 ] && arches=(native)

fail() {
  echo "package-check.sh: $*" >&2
  exit 1
}

native=$(dpkg --print-architecture)
cross=no
for arch in "${arches[@]}"; do
  [ "$arch" = native ] || [ "$arch" = "$native" ] || cross=yes
done
[ "$cross" = yes ] && bash scripts/deps.sh --arm
bash scripts/deps.sh --package

# The programs, as cmake/packaging.cmake lists them, each with its man page.
read -r -a programs < <(sed -n 's/^set(veltrin_programs \(.*\))$/\1/p' cmake/packaging.cmake)
[ ${#programs[@]} -gt 0 ] || fail "no list of programs in cmake/packaging.cmake"
shared=(share/veltrin/LINESCRN.ANS share/doc/veltrin/copyright share/doc/veltrin/changelog.gz)
for p in "${programs[@]}"; do
  shared+=("share/man/man1/$p.1.gz")
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What `file` says of each architecture's programs.
machine_of() {
  case "$1" in
    amd64) echo "x86-64" ;;
    arm64) echo "ARM aarch64" ;;
    armhf) echo "ARM, EABI5" ;;
    *) echo "$1" ;;
  esac
}

# How this machine starts the architecture's programs: itself, or qemu-user.
runner_of() {
  case "$1" in
    "$native") echo "" ;;
    arm64) echo "qemu-aarch64-static" ;;
    armhf) echo "qemu-arm-static" ;;
    *) fail "no way to start $1 programs here" ;;
  esac
}

# Builds the packages of `arch` in `dir`: the toolchain file for a foreign
# architecture, the machine's own compiler otherwise.
build_packages() {
  local arch=$1 dir=$2 toolchain=()
  case "$arch" in
    "$native") ;;
    arm64) toolchain=(--toolchain cmake/toolchains/aarch64-linux-gnu.cmake) ;;
    armhf) toolchain=(--toolchain cmake/toolchains/arm-linux-gnueabihf.cmake) ;;
  esac
  rm -f "$dir"/veltrin_*.deb "$dir"/veltrin-*.tar.gz
  cmake -S . -B "$dir" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DVELTRIN_STATIC=ON >/dev/null
  cmake --build "$dir" -j "$(nproc)" >/dev/null
  (cd "$dir" && cpack -G "DEB;TGZ" >cpack.log 2>&1) || { cat "$dir/cpack.log" >&2; exit 1; }
}

# Runs a program with no keyboard, leaving what it wrote in $out and its exit
# code in $code.
run() {
  set +e
  out=$("$@" </dev/null 2>&1)
  code=$?
  set -e
}

# The programs under `root` (bin/ and share/ below it) are statically linked
# for the architecture and start: each answers --help, the door without a
# parameter shows its usage and fails, the editor draws its form and ends
# unsaved with no keyboard.
check_programs() {
  local arch=$1 root=$2 what=$3 runner
  runner=$(runner_of "$arch")
  for p in "${programs[@]}"; do
    local kind
    kind=$(file -b "$root/bin/$p")
    grep -q "$(machine_of "$arch")" <<<"$kind" || fail "$what: $p is not for $arch: $kind"
    grep -q "statically linked" <<<"$kind" || fail "$what: $p is not statically linked: $kind"
  done
  mkdir -p "$work/run" && cd "$work/run"
  for p in "${programs[@]}"; do
    run $runner "$root/bin/$p" --help
    [ "$code" -eq 0 ] && [ -n "$out" ] || fail "$what: $p --help ended with $code: $out"
  done
  run $runner "$root/bin/veltrin"
  [ "$code" -ne 0 ] || fail "$what: veltrin with no parameter ended with 0"
  grep -q "None or incorrect parameters supplied" <<<"$out" || fail "$what: veltrin showed no usage: $out"
  grep -q "VELTRiN.EXE <COMPORT>" <<<"$out" || fail "$what: veltrin's usage is incomplete: $out"
  run $runner "$root/bin/vltsetup"
  [ "$code" -eq 1 ] || fail "$what: vltsetup with no keyboard ended with $code, not 1"
  grep -q "No more keys from the keyboard, nothing saved" <<<"$out" || fail "$what: vltsetup: $out"
  cd "$source"
  rm -rf "$work/run"
}

# The package's copyright file is machine-readable and carries LICENSE's
# terms word for word; its changelog names this version first.
check_debian_docs() {
  local doc=$1 what=$2 version terms
  head -n 1 "$doc/copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    || fail "$what: the copyright file is not in Debian's machine-readable format"
  grep -qx "Copyright: 2026 the veltrin authors" "$doc/copyright" || fail "$what: copyright line"
  # The stand-alone licence paragraph, its lines unindented and " ." as blank.
  terms=$(awk '/^License: BSD-2-clause$/ { n++; next } n == 2 { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' \
    "$doc/copyright")
  [ "$terms" = "$(sed -n '/^Redistribution/,$p' LICENSE)" ] || fail "$what: the copyright file's terms differ from LICENSE"
  version=$(sed -n 's/^project(veltrin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  gzip -dc "$doc/changelog.gz" | head -n 1 | grep -q "^veltrin ($version) " \
    || fail "$what: changelog.gz does not begin with version $version"
}

# lintian finds no error and no warning in the .deb; what it would say of the
# statically linked programs is overridden, with the reason, in the package's
# own overrides file (cmake/packaging.cmake).
check_lintian() {
  local deb=$1 report
  report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian on $deb: $report"
  echo "== lintian: no error or warning in $(basename "$deb")"
}

# The .deb and the tarball of `arch` hold every file, name the architecture
# and their programs start.
check_packages() {
  local arch=$1 dir=$2 deb tarball
  deb=$(ls "$dir"/veltrin_*_"$arch".deb 2>/dev/null) || fail "no $arch .deb in $dir"
  tarball=$(ls "$dir"/veltrin-*-linux-"$arch".tar.gz 2>/dev/null) || fail "no $arch tarball in $dir"
  echo "== built $deb and $tarball"

  local field listing
  field=$(dpkg-deb -f "$deb" Architecture)
  [ "$field" = "$arch" ] || fail "$deb says Architecture: $field"
  listing=$(dpkg-deb -c "$deb")
  for f in "${programs[@]/#/bin/}" "${shared[@]}"; do
    grep -q " \./usr/$f\$" <<<"$listing" || fail "$deb lacks /usr/$f"
  done
  rm -rf "$work/deb" && dpkg-deb -x "$deb" "$work/deb"
  check_programs "$arch" "$work/deb/usr" "$deb"
  check_debian_docs "$work/deb/usr/share/doc/veltrin" "$deb"
  check_lintian "$deb"

  local top
  top=$(basename "$tarball" .tar.gz)
  listing=$(tar -tzf "$tarball")
  for f in "${programs[@]/#/bin/}" "${shared[@]}" README LICENSE; do
    grep -qx "$top/$f" <<<"$listing" || fail "$tarball lacks $top/$f"
  done
  rm -rf "$work/tar" && mkdir "$work/tar" && tar -xzf "$tarball" -C "$work/tar"
  check_programs "$arch" "$work/tar/$top" "$tarball"
  cmp -s LICENSE "$work/tar/$top/LICENSE" || fail "$tarball: LICENSE differs from the tree's"
  echo "== $arch: the package's and the tarball's programs start"
}

# Runs the first line of the README that begins with `start`, for `arch`
# (the README names amd64's files), with no keyboard: apt-get's question is
# answered yes, as the sysop would.
readme_command() {
  local line
  line=$(grep -m 1 -- "^$1" "$source/README.md") || fail "the README has no line \"$1...\""
  echo 'APT::Get::Assume-Yes "true";' >"$work/apt.conf"
  APT_CONFIG=$work/apt.conf DEBIAN_FRONTEND=noninteractive bash -ec "${line//_amd64./_$2.}" </dev/null
}

# The README's tarball lines, run in a folder of their own with /usr/local
# as a folder beside it: the programs start from there.
check_readme_tarball() {
  local arch=$1 dir=$2 line
  rm -rf "$work/readme" && mkdir -p "$work/readme/prefix"
  cp "$dir"/veltrin-*-linux-"$arch".tar.gz "$work/readme/"
  for start in "tar -xzf veltrin-" "cp -r veltrin-"; do
    line=$(grep -m 1 -- "^$start" "$source/README.md") || fail "the README has no line \"$start...\""
    line=${line//-linux-amd64/-linux-$arch}
    (cd "$work/readme" && bash -ec "${line//\/usr\/local\//$work/readme/prefix/}") ||
      fail "the README's line failed: $line"
  done
  "$work/readme/prefix/bin/veltrin" --version >/dev/null || fail "the README's tarball install does not start"
  [ -f "$work/readme/prefix/share/veltrin/LINESCRN.ANS" ] || fail "the README's tarball install lacks the screen"
  echo "== the README's tarball lines install it"
}

# Every program a host recipe names (the text a sysop pastes, which the README
# and the man page hold word for word) is a file of the installed package: a
# recipe that names another path fails on the host's first call.
check_recipe_paths() {
  local named path
  named=$(grep -ohE '/[^ "]*bin/(veltrin|vlt)[a-z-]*' "$source"/recipes/* | sort -u)
  [ -n "$named" ] || fail "no recipe names a program"
  for path in $named; do
    dpkg -L veltrin | grep -qx "$path" || fail "a recipe names $path, which the package does not install"
  done
  echo "== every recipe names the programs where the package puts them: $(echo $named)"
}

# The build machine's own package, installed: the try-out host finds the
# installed door and demo screen and serves one call that picks BACK TO DA
# BOARD and ends the credits; man finds the pages.
check_installed() {
  local deb=$1 arch=$2
  # Installed with the README's own command line.
  (cd "$(dirname "$deb")" && readme_command "apt-get install ./veltrin_" "$arch" >/dev/null) ||
    fail "the README's apt-get install of $deb failed"
  dpkg-query -W -f='${Status}' veltrin | grep -q "install ok installed" || fail "$deb is not installed"
  echo "== installed with the README's command"
  check_recipe_paths
  mkdir -p "$work/installed" && cd "$work/installed"
  /usr/bin/veltrin-tryout --port 0 --once --board board </dev/null >console.txt 2>&1 &
  local host=$!
  for _ in $(seq 100); do
    grep -q "call in with" console.txt && break
    sleep 0.1
  done
  local port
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
    for page in "${programs[@]}"; do
      [ -f "$source/man/$page.1" ] || continue
      [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page"
    done
  fi
  cd "$source"
  echo "== the installed package works"
  if [ "$keep" != yes ]; then
    readme_command "apt-get remove veltrin" "$arch" >/dev/null || fail "the README's apt-get remove failed"
    [ ! -e /usr/bin/veltrin ] && [ ! -e /usr/share/doc/veltrin ] || fail "apt-get remove left files"
    echo "== removed again with the README's command (--keep leaves it installed)"
  fi
}

for arch in "${arches[@]}"; do
  [ "$arch" = native ] && arch=$native
  if [ "$arch" = "$native" ]; then
    build_packages "$arch" build-package
    check_packages "$arch" build-package
    check_readme_tarball "$arch" build-package
    check_installed "$(ls build-package/veltrin_*_"$arch".deb)" "$arch"
  else
    build_packages "$arch" "build-$arch"
    check_packages "$arch" "build-$arch"
  fi
done
