#!/usr/bin/env bash
# Installs, on Debian 12 (any architecture), what building needs and the
# machine lacks; with --test, what testing needs too; with --tryout, a telnet
# client to call the try-out host with; with --arm, on an amd64 machine, what
# testing needs plus the cross compilers for arm64 and armhf, qemu-user to run
# their programs, GoogleTest's sources and both architectures' libvterm (which
# adds arm64 and armhf to dpkg's architectures); with --windows, MinGW-w64,
# Wine, GoogleTest's sources, zip, unzip and pyte (the Wine runs draw the
# caller's screen with it) for the Windows build; with
# --bench, libvterm (the benchmark links the tests' harness) and strace (it
# counts the door's system calls); with --picture, ansilove to draw the
# README's picture; with --package, what scripts/package-check.sh needs to
# make and check the packages (dpkg-dev and file for CPack, man-db, lintian).
# Testing also takes Debian's chromium and Node.js, and
# puppeteer-core from the npm registry into tests/web/node_modules (never a
# browser download) for the web page's test, Debian's binkd and crashmail
# for the wall network's test (two boards on loopback), strace (a test sees
# the door's messages reach the system log through it), and hjson, ini and
# smol-toml into tests/recipes/node_modules to read the host recipes as hosts
# do; strace also fails each of a save's system calls in turn, and gdb plays
# an attacker inside a confined door.
# Needs root, or sudo.
set -euo pipefail

test_packages=(libgtest-dev libbenchmark-dev libvterm-dev telnet expect chromium nodejs
  fonts-dejavu-core binkd crashmail strace gdb)
packages=(g++ cmake make pkg-config fonts-unifont python3-fonttools)
foreign=()
case "${1:-}" in
  --test) packages+=("${test_packages[@]}") ;;
  --tryout) packages+=(telnet) ;;
  --arm)
    packages+=("${test_packages[@]}" g++-aarch64-linux-gnu g++-arm-linux-gnueabihf
      qemu-user-static googletest libvterm-dev:arm64 libvterm-dev:armhf)
    foreign=(arm64 armhf)
    ;;
  --windows)
    packages+=(g++-mingw-w64-x86-64-posix wine64 googletest zip unzip python3 python3-pyte)
    ;;
  --bench) packages+=(libvterm-dev strace) ;;
  --picture) packages+=(ansilove) ;;
  --package) packages+=(dpkg-dev file man-db lintian) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
install_packages() {
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "$@" >/dev/null
}
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  for arch in "${foreign[@]}"; do
    dpkg --print-foreign-architectures | grep -qx "$arch" && continue
    echo "Adding $arch to dpkg's architectures (for libvterm-dev:$arch); the README's" \
      "\"Raspberry Pi and other ARM boards\" says how to remove it"
    "${as_root[@]}" dpkg --add-architecture "$arch"
  done
  install_packages "${missing[@]}"
fi

case "${1:-}" in
  --test | --arm)
    # Debian packs npm apart from Node.js; some Node.js packages bring their own.
    command -v npm >/dev/null || install_packages npm
    web="$(dirname "$0")/../tests/web"
    if [ ! -f "$web/node_modules/puppeteer-core/package.json" ]; then
      echo "Installing puppeteer-core into tests/web/node_modules"
      (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    fi
    recipes="$(dirname "$0")/../tests/recipes"
    if [ ! -f "$recipes/node_modules/hjson/package.json" ]; then
      echo "Installing the recipe parsers (hjson, ini, smol-toml) into tests/recipes/node_modules"
      (cd "$recipes" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    fi
    ;;
esac
