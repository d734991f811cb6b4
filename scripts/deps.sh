#!/usr/bin/env bash
# Installs, on Debian 12 (any architecture), what building needs and the
# machine lacks; with --test, what testing needs too; with --tryout, a telnet
# client to call the try-out host with; with --arm, on an amd64 machine, what
# testing needs plus the cross compilers for arm64 and armhf, qemu-user to run
# their programs, GoogleTest's sources and both architectures' libvterm (which
# adds arm64 and armhf to dpkg's architectures). Needs root, or sudo.
set -euo pipefail

test_packages=(libgtest-dev libbenchmark-dev libvterm-dev telnet expect)
packages=(g++ cmake make pkg-config)
foreign=()
case "${1:-}" in
  --test) packages+=("${test_packages[@]}") ;;
  --tryout) packages+=(telnet) ;;
  --arm)
    packages+=("${test_packages[@]}" g++-aarch64-linux-gnu g++-arm-linux-gnueabihf
      qemu-user-static googletest libvterm-dev:arm64 libvterm-dev:armhf)
    foreign=(arm64 armhf)
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
for arch in "${foreign[@]}"; do
  dpkg --print-foreign-architectures | grep -qx "$arch" || "${as_root[@]}" dpkg --add-architecture "$arch"
done
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
