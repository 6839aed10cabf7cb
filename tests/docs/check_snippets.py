"""check_snippets: every block of code on a page is a file that the tests
build and run, or a part of one, so that what a reader copies is what ran.

    python3 check_snippets.py SOURCE_ROOT PAGE...

A block is marked by the line before it: in Markdown <!-- file: FILE -->
(the block is FILE's whole text) or <!-- part of: FILE --> (the block
stands in FILE as it is, or with every line indented alike, as a body
stands in a function); in a manual page the same words in a comment line,
.\\" file: FILE. Commands (sh) and CMake lines need no mark; every
other block does.
"""
import re
import sys

MARK = r"(?:<!-- (file|part of): (\S+) -->|\.\\\" (file|part of): (\S+))\n"
MARKDOWN = re.compile(r"(?:" + MARK + r")?```([a-z]*)\n(.*?\n)```", re.S)
ROFF = re.compile(r"(?:" + MARK + r")?\.EX\n(.*?\n)\.EE", re.S)
UNMARKED = {"sh", "cmake"}
ROFF_ESCAPES = [("\\-", "-"), ("\\(aq", "'"), ("\\(dq", '"'), ("\\&", ""),
                ("\\e", "\\")]


def blocks(text):
    """(kind, file, language, code) of each block on a page."""
    for m in MARKDOWN.finditer(text):
        yield m[1] or m[3], m[2] or m[4], m[5], m[6]
    for m in ROFF.finditer(text):
        code = m[5]
        for escape, char in ROFF_ESCAPES:
            code = code.replace(escape, char)
        yield m[1] or m[3], m[2] or m[4], "roff", code


def within(code, whole):
    """Whether code stands in whole as it is, or with each line that holds
    anything indented by one same prefix."""
    first = code.split("\n", 1)[0]
    indents = re.findall(r"^([ \t]*)" + re.escape(first), whole, re.M)
    return any(re.sub(r"^(?=.)", lambda _: indent, code, flags=re.M) in whole
               for indent in set(indents) | {""})


def main():
    root, pages = sys.argv[1], sys.argv[2:]
    failed = checked = 0
    for page in pages:
        text = open(f"{root}/{page}", encoding="utf-8").read()
        for kind, source, language, code in blocks(text):
            checked += 1
            if kind is None:
                if language not in UNMARKED:
                    failed += 1
                    print(f"{page}: a block names no file it is:\n{code}")
                continue
            with open(f"{root}/{source}", encoding="utf-8") as f:
                whole = f.read()
            if kind == "file" and code != whole:
                failed += 1
                print(f"{page}: a block is not the whole of {source}:\n{code}")
            elif kind == "part of" and not within(code, whole):
                failed += 1
                print(f"{page}: a block is not in {source}:\n{code}")
    print(f"{checked} blocks checked, {failed} failed")
    sys.exit(1 if failed or not checked else 0)


if __name__ == "__main__":
    main()
