"""check_snippets: every code block of a page marked <!-- from FILE --> is
FILE's text, line for line, so that the page shows what the tests run.

    python3 check_snippets.py SOURCE_ROOT PAGE...
"""
import re
import sys


def main():
    root, pages = sys.argv[1], sys.argv[2:]
    block = re.compile(r"<!-- from (\S+) -->\n```[a-z]*\n(.*?)\n```", re.S)
    failed = checked = 0
    for page in pages:
        for match in block.finditer(open(f"{root}/{page}", encoding="utf-8").read()):
            source, text = match.groups()
            checked += 1
            with open(f"{root}/{source}", encoding="utf-8") as f:
                lines = f.read().split("\n")
            want = text.split("\n")
            if not any(lines[i:i + len(want)] == want
                       for i in range(len(lines) - len(want) + 1)):
                failed += 1
                print(f"{page}: a block is not in {source}:\n{text}\n")
    print(f"{checked} blocks checked, {failed} not found")
    sys.exit(1 if failed or not checked else 0)


if __name__ == "__main__":
    main()
