"""The test command's closing table: each suite's passed, failed and skipped
tests, from CTest's JUnit file, with every failure named and every skip's
reason, and the suite's time.
    suite_table.py SUITES_FILE
SUITES_FILE holds one line per suite run, "PRESET SECONDS FAILED_STEP"
(FAILED_STEP "-", or the step that failed: configure, build or tests); the
JUnit file of each is build/PRESET/results.xml."""

import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

SKIPPED = ("SKIP_RETURN_CODE", "SKIP_REGULAR_EXPRESSION")


def skip_reason(case):
    output = case.findtext("system-out") or ""
    lines = output.splitlines()
    for i, line in enumerate(lines):
        found = re.search(r"skipped: (.*)", line, re.IGNORECASE)
        if found:
            return found.group(1).strip()
        # GoogleTest's GTEST_SKIP: "file:line: Skipped", then the message.
        if line.rstrip().endswith(": Skipped") and i + 1 < len(lines):
            return lines[i + 1].strip()
    return "no reason given"


def results(path):
    """(passed, failed names, [(skipped name, reason)])"""
    passed, failed, skipped = 0, [], []
    for case in ET.parse(path).getroot().iter("testcase"):
        name = case.get("name")
        skip = case.find("skipped")
        if case.find("failure") is not None or case.get("status") == "fail":
            failed.append(name)
        elif skip is not None and skip.get("message", "").startswith(SKIPPED):
            skipped.append((name, skip_reason(case)))
        elif case.get("status") == "run":
            passed += 1
        else:  # not run: a fixture it needs failed, or it timed out
            message = skip.get("message") if skip is not None else None
            failed.append(f"{name} (not run: {message or case.get('status')})")
    return passed, failed, skipped


def main():
    rows, notes = [], []
    for line in Path(sys.argv[1]).read_text().splitlines():
        preset, seconds, failed_step = line.split()
        seconds = int(seconds)
        time = f"{seconds // 60}:{seconds % 60:02d}"
        junit = Path("build") / preset / "results.xml"
        if failed_step in ("configure", "build") or not junit.exists():
            rows.append((preset, "-", "-", "-", time, f"{failed_step} failed"))
            continue
        passed, failed, skipped = results(junit)
        verdict = "FAILED" if failed or failed_step != "-" else "passed"
        rows.append((preset, passed, len(failed), len(skipped), time, verdict))
        notes += [f"{preset}: FAILED {name}" for name in failed]
        notes += [f"{preset}: skipped {name}: {why}" for name, why in skipped]
    header = ("suite", "passed", "failed", "skipped", "time", "")
    widths = [max(len(str(row[i])) for row in [header] + rows) for i in range(6)]
    print()
    for row in [header] + rows:
        cells = [str(row[0]).ljust(widths[0])]
        cells += [str(cell).rjust(width) for cell, width in zip(row[1:5], widths[1:5])]
        print("  ".join(cells + [str(row[5])]).rstrip())
    for note in notes:
        print(note)


main()
