#!/usr/bin/env bash
# Lays out a board folder for trying the door:
#   make-board.sh FOLDER "Real Name" Handle BAUD
# FOLDER gets VLTLINER.CFG (the defaults), LINESCRN.ANS (the demo screen) and,
# unless one is there already, LINEDATA.DAT with a few liners; FOLDER/ra gets
# EXITINFO.BBS and USERON.BBS for the caller (BAUD 0: a local call).
set -euo pipefail
export LC_ALL=C
folder=$1 name=$2 handle=$3 baud=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$folder/ra"

zeros() { head -c "$1" /dev/zero; }
# A short string in a field of $2 bytes: length byte, text, zero padding. Text
# longer than the field (or than a length byte can count) is cut to fit.
field() {
  local size=$2 room=$(($2 - 1 < 255 ? $2 - 1 : 255))
  local text=${1:0:room}
  printf "\\$(printf '%03o' "${#text}")"
  printf '%s' "$text"
  zeros $((size - 1 - ${#text}))
}

{
  printf "\\$(printf '%03o' $((baud & 255)))\\$(printf '%03o' $((baud >> 8 & 255)))"
  zeros 239
  field "$name" 256
  zeros $((2363 - 241 - 256))
} >"$folder/ra/EXITINFO.BBS"

{
  zeros 36
  field "$handle" 178
} >"$folder/ra/USERON.BBS"

{
  for value in 11 24 11 1 23 25 23 5 23 23 24 30 24 25 24 18 15 4 15 7 12 10 56 20 ""; do
    field "$value" 256
  done
} >"$folder/VLTLINER.CFG"

cp "$here/LINESCRN.ANS" "$folder/LINESCRN.ANS"

if [ ! -e "$folder/LINEDATA.DAT" ]; then
  # Bytes 175 and 174 inside a liner step its colour forward and back.
  next=$'\xaf' prev=$'\xae'
  # Ten liners fill the default wall, oldest first, as a board in use has it.
  liners=(
    "board's up again after the move" "SysopSam"
    "${next}${next}${next}${next}${next}${next}${next}${next}${next}${next}${next}${next}call back at 9600 or better" "Modem Mike"
    "anyone got the new art pack?" "Pixel"
    "${next}${next}${next}${next}yes: file area 3" "Ansi Annie"
    "who ate all the download ratio" "Lamer_1"
    "welcome to the wall!" "SysopSam"
    "first!!${next}${next} ...or not" "Lamer_1"
    "${next}${next}${next}greetz to all the ${next}scene${prev} people" "Ansi Annie"
    "keep it clean, keep it short" "The Moderator"
    "${next}r${next}a${next}i${next}n${next}b${next}o${next}w" "Prism"
  )
  {
    for ((i = 0; i < ${#liners[@]}; i += 2)); do
      field "${liners[i]}" 256
      field "${liners[i + 1]}" 256
    done
    zeros $((10240 - ${#liners[@]} * 256))
  } >"$folder/LINEDATA.DAT"
fi
