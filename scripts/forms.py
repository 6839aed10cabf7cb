"""The forms (forms.txt), each a dict keyed by the names of its columns,
in the list's order."""
import os

LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "forms.txt")


def read(path=LIST):
    rows = [line.split() for line in open(path, encoding="utf-8")
            if line.strip() and not line.startswith("#")]
    return [dict(zip(rows[0], row)) for row in rows[1:]]
