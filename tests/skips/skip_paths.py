"""skip_paths: takes each way a test skips for a missing tool once, with
that tool hidden (paths.txt), and wants the test to say why and CTest to
count it as skipped.

    python3 skip_paths.py SOURCE_DIR BUILD_DIR

A tool is hidden by a PATH of folders that link to every program of the
real PATH's but those hidden; CMake searches only that PATH, as it ignores
the real folders of programs.
"""
import fnmatch
import json
import os
import re
import subprocess
import sys
import tempfile


def hidden_path(tools, into):
    """A PATH like this one without TOOLS, and the real folders it mirrors."""
    folders, seen = [], []
    for folder in os.environ["PATH"].split(os.pathsep):
        real = os.path.realpath(folder) if folder else ""
        if not os.path.isdir(real) or real in seen:
            continue
        seen.append(real)
        mirror = os.path.join(into, str(len(seen)))
        os.mkdir(mirror)
        for name in os.listdir(real):
            if not any(fnmatch.fnmatchcase(name, tool) for tool in tools):
                os.symlink(os.path.join(real, name), os.path.join(mirror, name))
        folders.append(mirror)
    return os.pathsep.join(folders), seen


def configure(where, source, env, ignored, into):
    ignore = "-DCMAKE_IGNORE_PATH=" + ";".join(
        ignored + ["/usr/bin", "/bin", "/usr/sbin", "/sbin", "/usr/local/bin"])
    if where == "project":
        command = ["cmake", "--preset", "linux", "-B", into, ignore]
        cwd = source
    else:
        os.makedirs(into)
        command = ["cmake", "-S", f"{source}/tests/bindings", "-B", into,
                   f"-DGETSIZE_DIST={into}/dist", ignore]
        cwd = into
    run = subprocess.run(command, cwd=cwd, env=env, capture_output=True,
                         text=True)
    return run.returncode == 0, run.stdout + run.stderr


def shown(tree, test):
    """The test's command and properties, as CTest would run it."""
    run = subprocess.run(["ctest", "--test-dir", tree, "-R", f"^{test}$",
                          "--show-only=json-v1"],
                         capture_output=True, text=True, check=True)
    tests = json.loads(run.stdout)["tests"]
    if not tests:
        return None, None
    return tests[0]["command"], {p["name"]: p["value"]
                                 for p in tests[0].get("properties", [])}


def ctest_run(tree, test, env):
    """A test skipped at configure time: skip.sh's, counted by CTest as
    skipped. Any other is not run, so that no real test runs here."""
    command, _ = shown(tree, test)
    if command is None:
        return None, f"no test {test} in {tree}"
    if len(command) < 2 or not command[1].endswith("/cmake/skip.sh"):
        return False, f"{test} runs {command}, not cmake/skip.sh"
    run = subprocess.run(["ctest", "--test-dir", tree, "-R", f"^{test}$",
                          "-V"], env=env, capture_output=True, text=True)
    out = run.stdout + run.stderr
    return re.search(rf"{re.escape(test)} \.*\s*\*+Skipped", out), out


def own_run(build, test, env):
    """The suite's own test, run as CTest runs it but with the tools hidden."""
    command, props = shown(build, test)
    if command is None:
        return None, f"no test {test} in {build}"
    env = dict(env)
    for setting in props.get("ENVIRONMENT", []):
        name, _, value = setting.partition("=")
        env[name] = value
    run = subprocess.run(command, env=env, capture_output=True, text=True,
                         cwd=props.get("WORKING_DIRECTORY", build))
    out = run.stdout + run.stderr
    # GoogleTest's own skip is told by its output.
    told = props.get("SKIP_REGULAR_EXPRESSION", [])
    return (run.returncode == 77 and props.get("SKIP_RETURN_CODE") == 77 or
            any(re.search(pattern, out) for pattern in told)), out


def main():
    source, build = sys.argv[1], sys.argv[2]
    rows = []
    for line in open(os.path.join(os.path.dirname(__file__), "paths.txt"),
                     encoding="utf-8"):
        if line.strip() and not line.startswith("#"):
            where, hidden, test, reason = line.split(None, 3)
            rows.append((where, hidden, test, reason.strip()))
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        trees = {}
        for where, hidden, test, reason in rows:
            tools = hidden.split(",")
            key = (where, hidden)
            if key not in trees:
                folder = os.path.join(work, str(len(trees)))
                os.makedirs(f"{folder}/path")
                path, real = hidden_path(tools, f"{folder}/path")
                env = dict(os.environ, PATH=path)
                ok, log = True, ""
                if where != "run":
                    ok, log = configure(where, source, env, real,
                                        f"{folder}/tree")
                trees[key] = (env, f"{folder}/tree", ok, log)
            env, tree, ok, log = trees[key]
            if not ok:
                failed += 1
                print(f"FAIL: {where} does not configure without {hidden}:"
                      f"\n{log}")
                continue
            if where == "run":
                skipped, out = own_run(build, test, env)
            else:
                skipped, out = ctest_run(tree, test, env)
            # skip.sh's line, or GoogleTest's message under its "Skipped".
            said = f"skipped: {reason}" in out or f"Skipped\n{reason}" in out
            if skipped and said:
                print(f"ok: {test} skips without {hidden}: {reason}")
            else:
                failed += 1
                print(f"FAIL: {test} without {hidden}: "
                      f"{'not counted as skipped' if not skipped else ''}"
                      f"{'' if said else ', not saying ' + repr(reason)}"
                      f"\n{out}")
    print(f"skip paths: {len(rows)} asked, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
