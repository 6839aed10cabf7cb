#!/usr/bin/env python3
"""The places that docs/development.md says a new host language touches
are the places the languages stand: each numbered one is where the last
language added stands, and every file that names a language is one of
them (the changelog aside).
    check_guide_places.py SOURCE_DIR"""
import fnmatch
import os
import re
import sys

LAST = "ruby"  # the last language added, which every numbered place holds
NAMED = {"ruby": "ruby", "dotnet": "dotnet", "luajit": "luajit"}
SKIP_DIRS = {".git", "build", "dist", "__pycache__"}


def places(guide):
    """(pattern, required) for each place the section names: its first
    path in backticks, <language> standing for the language's name."""
    section = guide.split("## What a new host language touches", 1)[1]
    section = section.split("\n## ", 1)[0]
    out = []
    for line in section.splitlines():
        item = re.match(r"(\d+\.|-) `([^`]+)`", line)
        if item:
            out.append((item.group(2), item.group(1) != "-"))
    return out


def files(source):
    for top, dirs, names in os.walk(source):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS)
        for name in names:
            yield os.path.relpath(os.path.join(top, name), source)


def covers(pattern, path, language):
    pattern = pattern.replace("<language>", language)
    if pattern.endswith("/"):
        return path.startswith(pattern)
    return fnmatch.fnmatchcase(path, pattern)


def main(source):
    with open(os.path.join(source, "docs/development.md"), encoding="utf-8") as f:
        listed = places(f.read())
    if not listed:
        print("FAIL: no places under 'What a new host language touches'")
        return 1
    tree = sorted(files(source))
    failed = 0
    for pattern, required in listed:
        if required and not any(covers(pattern, p, LAST) for p in tree):
            print(f"FAIL: {pattern}: {LAST} stands nowhere there")
            failed += 1
    for language, word in NAMED.items():
        for path in tree:
            if path in ("CHANGELOG.md", "tests/docs/check_guide_places.py"):
                continue
            try:
                with open(os.path.join(source, path), encoding="utf-8") as f:
                    text = f.read().lower()
            except (UnicodeDecodeError, OSError):
                continue
            if word in text and not any(covers(p, path, language)
                                        for p, _ in listed):
                print(f"FAIL: {path} names {language}, and the guide lists no such place")
                failed += 1
    print(f"guide places: {len(listed)} places, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
