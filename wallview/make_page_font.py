#!/usr/bin/env python3
# Cuts the web page's cell font out of GNU Unifont at build time: the glyphs
# of every CP437 byte as the page shows them, as a WOFF font, written into a
# C++ source with its base64 text and the code points it covers.
#   make_page_font.py UNIFONT.otf OUTPUT.cpp
# Unifont draws these glyphs on an 8 x 16 pixel grid whose em is the whole
# cell height (ascent 14 px + descent 2 px), so at a 16 px font size with a
# line height of 1 every glyph is 8 px wide and block characters of adjacent
# rows touch.
import base64
import os
import subprocess
import sys
import tempfile

# The glyphs the PC showed for bytes 1-31 and 127 in a text cell.
CONTROL_GLYPHS = [
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC,
    0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x2302,
]


def code_points():
    high_half = bytes(range(128, 256)).decode("cp437")
    points = set(range(0x20, 0x7F)) | {ord(c) for c in high_half} | set(CONTROL_GLYPHS)
    return sorted(points)


def subset_woff(unifont, points):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "cells.woff")
        subprocess.run(
            [sys.executable, "-m", "fontTools.subset", unifont,
             "--unicodes=" + ",".join("U+%04X" % p for p in points),
             "--output-file=" + out, "--flavor=woff", "--no-hinting", "--desubroutinize",
             "--no-prune-unicode-ranges", "--no-recalc-timestamp", "--name-IDs=0,1,2,3,4,5,6,13,14"],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out, "rb") as f:
            return f.read()


def cpp_source(woff, points):
    text = base64.b64encode(woff).decode("ascii")
    chunks = [text[i:i + 96] for i in range(0, len(text), 96)]
    lines = ["// Made by wallview/make_page_font.py from GNU Unifont; not edited by hand.",
             '#include "wallview/page_font.h"', "", "namespace {",
             "constexpr char kWoffBase64[] ="]
    lines += ['    "%s"' % c for c in chunks]
    lines[-1] += ";"
    lines.append("constexpr char32_t kCodePoints[] = {")
    for i in range(0, len(points), 10):
        lines.append("    " + ", ".join("0x%04X" % p for p in points[i:i + 10]) + ",")
    lines += ["};", "}  // namespace", "",
              "std::string_view PageFontWoffBase64() { return kWoffBase64; }",
              "std::span<const char32_t> PageFontCodePoints() { return kCodePoints; }", ""]
    return "\n".join(lines)


def main():
    unifont, output = sys.argv[1], sys.argv[2]
    points = code_points()
    source = cpp_source(subset_woff(unifont, points), points)
    with open(output + ".tmp", "w") as f:
        f.write(source)
    os.replace(output + ".tmp", output)


if __name__ == "__main__":
    main()
