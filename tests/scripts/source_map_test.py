#!/usr/bin/env python3
"""The README's map of every file: each file of the tree is named by exactly
one line of it, and each line names files that exist. A failure names each
file missing (with a line made from the file's own opening comment, ready to
paste) and each line gone stale.
    source_map_test.py SOURCE-FOLDER"""
import os
import re
import subprocess
import sys

# Folders of the tree that are never the project's own files.
SKIPPED = re.compile(r"^(build[^/]*|demo-run|tryout-board|\.git)/|(^|/)(node_modules|__pycache__)/|^build[^/]*\.log$|\.swp$")
HEADING = re.compile(r"^#### `([^`]*)`")
ENTRY = re.compile(r"^- ((?:`[^`]+`(?:, )?)+): ")
SECTION = "## Source map"


def tree_files(root):
    """Every file of the tree: git's list (tracked and new) where there is one."""
    try:
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
            capture_output=True, text=True, check=True).stdout.split("\n")
        files = [f for f in listed if f and os.path.isfile(os.path.join(root, f))]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, _, names in os.walk(root):
            for name in names:
                files.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(f for f in files if not SKIPPED.search(f))


def map_entries(readme_text):
    """(folder, name, line number) for each name on each map line; a name
    ending in "/" stands for every file below that folder."""
    entries, folder, inside = [], None, False
    for number, line in enumerate(readme_text.split("\n"), 1):
        if line.startswith("## "):
            inside = line.strip() == SECTION
            continue
        if not inside:
            continue
        heading = HEADING.match(line)
        if heading:
            folder = heading.group(1).strip("/")
            folder = "" if folder == "." else folder
            continue
        entry = ENTRY.match(line)
        if entry and folder is not None:
            for name in re.findall(r"`([^`]+)`", entry.group(1)):
                entries.append((folder, name, number))
    return entries


def covers(folder, name, path):
    full = f"{folder}/{name}" if folder else name
    if name.endswith("/"):
        return path.startswith(full)
    return path == full


def opening_line(root, path):
    """A map line made from the file's opening comment, for a missing file."""
    try:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            head = f.read(2000).split("\n")
    except OSError:
        head = []
    words = []
    for line in head:
        text = line.strip()
        if text.startswith("#!") or (not words and not text):
            continue
        match = re.match(r"^(//|#|\"\"\")\s?(.*)$", text)
        if not match or (words and not match.group(2)):
            break
        words.append(match.group(2))
    summary = " ".join(words).strip().strip('"')
    summary = re.split(r"(?<=\.)\s", summary)[0].rstrip(".") if summary else "WHAT IT IS"
    return f"- `{os.path.basename(path)}`: {summary}"


def main():
    root = sys.argv[1]
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        entries = map_entries(f.read())
    if not entries:
        print(f"source_map_test: README.md has no file map under \"{SECTION}\"")
        return 1
    files = tree_files(root)
    problems = []
    for path in files:
        lines = [number for folder, name, number in entries if covers(folder, name, path)]
        if not lines:
            folder = os.path.dirname(path) or "."
            problems.append(f"missing: {path} (under #### `{folder}/`: "
                            f"{opening_line(root, path)})")
        elif len(lines) > 1:
            problems.append(f"named twice: {path} (README lines {lines})")
    for folder, name, number in entries:
        if not any(covers(folder, name, path) for path in files):
            full = f"{folder}/{name}" if folder else name
            problems.append(f"stale: README line {number} names {full}, which is not in the tree")
    for problem in problems:
        print(f"source_map_test: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
