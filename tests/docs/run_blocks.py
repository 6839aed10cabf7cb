"""run_blocks: runs each block of commands that a page marks <!-- run -->
as printed, in a copy of a checkout whose build/linux holds the library
built here, and wants each to succeed and to give README.md's size.

    python3 run_blocks.py SOURCE_ROOT BUILD_DIR PAGE...

A block whose first program is not installed is skipped, and said so.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

BLOCK = re.compile(r"<!-- run -->\n```sh\n(.*?\n)```", re.S)


def checkout_copy(root, build, into):
    for name in ("include", "examples", "src"):
        shutil.copytree(f"{root}/{name}", f"{into}/{name}", symlinks=True)
    shutil.copy(f"{root}/README.md", into)
    os.makedirs(f"{into}/build/linux/src")
    os.makedirs(f"{into}/build/linux/examples")
    for library in glob.glob(f"{build}/src/libgetsize.so*"):
        shutil.copy(library, f"{into}/build/linux/src", follow_symlinks=False)
    shutil.copy(f"{build}/examples/size_host", f"{into}/build/linux/examples")


def first_program(commands):
    words = commands.split()
    return next(w for w in words if "=" not in w)


def main():
    root, build, pages = sys.argv[1], sys.argv[2], sys.argv[3:]
    want = f"README.md: {os.path.getsize(f'{root}/README.md')} bytes"
    failed = ran = 0
    for page in pages:
        text = open(f"{root}/{page}", encoding="utf-8").read()
        for commands in BLOCK.findall(text):
            program = first_program(commands)
            if not program.startswith(("./", "build/")) and \
                    not shutil.which(program):
                print(f"{page}: skipped, no {program}:\n{commands}")
                continue
            ran += 1
            with tempfile.TemporaryDirectory() as work:
                checkout_copy(root, build, work)
                # Go's own cache and no fetching, as every test runs Go:
                # the commands as printed.
                run = subprocess.run(
                    ["sh", f"{root}/scripts/toolchain.sh", "go", work,
                     "sh", "-e", "-c", commands],
                    cwd=work, capture_output=True, text=True)
            if run.returncode != 0 or want not in run.stdout:
                failed += 1
                print(f"{page}: a block failed (exit {run.returncode}), "
                      f"not giving '{want}':\n{commands}{run.stdout}"
                      f"{run.stderr}")
    print(f"{ran} blocks run, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
