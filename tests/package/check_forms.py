"""What CMakePresets.json and the toolchain files say of each form agrees
with forms.txt: each form has a configure, build, test and workflow preset
of its name, whose toolchain runs its programs as the list's emulator
column says; and every preset with a toolchain is a form of the list.
    check_forms.py SOURCE_ROOT"""
import json
import os
import re
import sys

root = sys.argv[1]
sys.path.insert(0, os.path.join(root, "scripts"))
import forms  # noqa: E402

failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}")


def toolchain_text(path):
    """A toolchain file with the files it includes from its own folder."""
    text = open(path, encoding="utf-8").read()
    for name in re.findall(r"include\(\$\{CMAKE_CURRENT_LIST_DIR\}/([^)]+)\)", text):
        text += toolchain_text(os.path.join(os.path.dirname(path), name))
    return text


presets = json.load(open(os.path.join(root, "CMakePresets.json"), encoding="utf-8"))
kinds = {kind: {p["name"]: p for p in presets[f"{kind}Presets"]}
         for kind in ("configure", "build", "test", "workflow")}
listed = forms.read(os.path.join(root, "forms.txt"))
for form in listed:
    name = form["form"]
    configure = kinds["configure"].get(name)
    if not configure or configure.get("hidden"):
        fail(f"{name}: no configure preset")
        continue
    for kind in ("build", "test"):
        if kinds[kind].get(name, {}).get("configurePreset") != name:
            fail(f"{name}: no {kind} preset of the configure preset {name}")
    steps = [(s["type"], s["name"]) for s in kinds["workflow"].get(name, {}).get("steps", [])]
    if steps != [("configure", name), ("build", name), ("test", name)]:
        fail(f"{name}: its workflow preset does not configure, build and test {name}")
    toolchain = configure.get("toolchainFile", "").replace("${sourceDir}", root)
    text = toolchain_text(toolchain) if toolchain else ""
    runs = re.findall(r"emulator\.sh ([a-z0-9-]+)", text)
    want = [] if form["emulator"] == "-" else [form["emulator"]]
    if runs != want:
        fail(f"{name}: its toolchain runs programs with {runs or 'none'}, "
             f"forms.txt says {form['emulator']}")
    else:
        print(f"ok: {name}: presets, emulator {form['emulator']}")

names = {f["form"] for f in listed}
for name, configure in kinds["configure"].items():
    if "toolchainFile" in configure and name not in names:
        fail(f"{name}: a preset with a toolchain, and no form of forms.txt")

print(f"forms: {len(listed)} forms, {len(failures)} failed")
sys.exit(1 if failures else 0)
