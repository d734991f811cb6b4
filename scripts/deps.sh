#!/usr/bin/env bash
# Installs, on Debian 12, what building needs and the machine lacks; with
# --test, what testing needs too; with --tryout, a telnet client to call the
# try-out host with; with --picture, ansilove to draw the README's picture.
# Needs root, or sudo.
set -euo pipefail

packages=(g++ cmake make pkg-config)
case "${1:-}" in
  --test) packages+=(libgtest-dev libbenchmark-dev libvterm-dev telnet expect) ;;
  --tryout) packages+=(telnet) ;;
  --picture) packages+=(ansilove) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
