#!/usr/bin/env python3
"""The places that docs/development.md says a new host language, and a new
form, touch are the places they stand: each numbered one is where the
last language (form) added stands, and every file that names a language
(one of the processors added last) is one of them (the changelog aside).
    check_guide_places.py SOURCE_DIR"""
import fnmatch
import os
import re
import sys

LAST = "ruby"  # the last language added, which every numbered place holds
NAMED = {"ruby": "ruby", "dotnet": "dotnet", "luajit": "luajit"}
SKIP_DIRS = {".git", "build", "dist", "__pycache__"}
# The last form added, which every numbered place names, and the words
# that name the processors added with it.
LAST_FORM = "linux-riscv64"
FORM_WORDS = ("riscv", "s390", "ppc64", "powerpc", "armhf", "armv7",
              "gnueabihf", "linux-i686", "i686-linux-gnu", "i386-linux-gnu",
              "qemu-i386")
UNCHECKED = ("CHANGELOG.md", "tests/docs/check_guide_places.py")


def places(guide, heading="## What a new host language touches"):
    """(pattern, required) for each place the section names: its first
    path in backticks, <language> (<form>) standing for its name."""
    section = guide.split(heading, 1)[1]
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
    pattern = pattern.replace("<language>", language).replace("<form>", language)
    if pattern.endswith("/"):
        return path.startswith(pattern)
    return fnmatch.fnmatchcase(path, pattern)


def text_of(source, path):
    try:
        with open(os.path.join(source, path), encoding="utf-8") as f:
            return f.read().lower()
    except (UnicodeDecodeError, OSError):
        return None


def naming(source, tree, words):
    """Each file of TREE that is checked, with the first of WORDS it names."""
    for path in tree:
        if path in UNCHECKED:
            continue
        text = text_of(source, path)
        named = [w for w in words if w in (text or "")]
        if named:
            yield path, named[0]


def check_forms(source, guide, tree):
    """The form section's places against the last form and the new
    processors' names; the number of failures."""
    listed = places(guide, "## What a new form touches")
    if not listed:
        print("FAIL: no places under 'What a new form touches'")
        return 1
    failed = 0
    for pattern, required in listed:
        if not required:
            continue
        held = [p for p in tree if covers(pattern, p, LAST_FORM)]
        # A place named after the form stands for it by its name alone.
        if not any(LAST_FORM in (text_of(source, p) or "") or
                   "<form>" in pattern for p in held):
            print(f"FAIL: {pattern}: {LAST_FORM} stands nowhere there")
            failed += 1
    for path, word in naming(source, tree, FORM_WORDS):
        if not any(covers(p, path, "*") for p, _ in listed):
            print(f"FAIL: {path} names {word}, and the guide lists no such place for a form")
            failed += 1
    print(f"form places: {len(listed)} places, {failed} failed")
    return failed


def main(source):
    with open(os.path.join(source, "docs/development.md"), encoding="utf-8") as f:
        guide = f.read()
    listed = places(guide)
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
        for path, _ in naming(source, tree, [word]):
            if not any(covers(p, path, language) for p, _ in listed):
                print(f"FAIL: {path} names {language}, and the guide lists no such place")
                failed += 1
    print(f"guide places: {len(listed)} places, {failed} failed")
    failed += check_forms(source, guide, tree)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
