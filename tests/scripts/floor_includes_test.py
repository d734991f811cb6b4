#!/usr/bin/env python3
"""The lowest floors' includes run one way only: portable/ includes nothing
of the system layer, the interface headers and rules in system/ include no
system's body, and neither body includes the other's. A failure names each
include that runs the wrong way.
    floor_includes_test.py SOURCE-FOLDER"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

# (folder whose files are checked, whether its subfolders count, includes refused)
RULES = [
    ("portable", True, ("system/",)),
    ("system", False, ("system/linux/", "system/windows/")),
    ("system/linux", True, ("system/windows/",)),
    ("system/windows", True, ("system/linux/",)),
]


def files_of(root, folder, deep):
    top = os.path.join(root, folder)
    for here, folders, names in os.walk(top):
        if not deep:
            folders.clear()
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(here, name), root)


def wrong_includes(root):
    for folder, deep, refused in RULES:
        for path in files_of(root, folder, deep):
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    found = INCLUDE.match(line)
                    if found and found.group(1).startswith(refused):
                        yield f"{path}:{number} includes {found.group(1)}"


def main():
    wrong = list(wrong_includes(sys.argv[1]))
    for line in wrong:
        print("floor_includes_test: " + line, file=sys.stderr)
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
