"""Each package in a release's folder holds, at each platform's place, the
library of that platform and no other: its machine and the libraries it
needs (which tell its C library) as forms.txt has them and, for a glibc
form's, no glibc symbol version newer than its baseline.
Stands in for running the packages where their runtime cannot run here.
    check_layout.py DIST VERSION FORMS_TXT"""
import glob
import os
import re
import struct
import sys
import tarfile
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "cmake"))
sys.path.insert(0, os.path.join(here, "..", "..", "scripts"))
import elf_versions  # noqa: E402  the reader the build's last step uses
import forms  # noqa: E402

# Each release archive's platform: its line of forms.txt.
ARCHIVES = {}

failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}")


def identify(image, place):
    """(elf, needs, pe) of a library's bytes, as forms.txt's columns say
    them, and its ELF reading (None for a PE image)."""
    if image[:4] == b"\x7fELF":
        elf = elf_versions.Elf(bytearray(image), place)
        return (elf.machine, ",".join(sorted(elf.needed)), "-"), elf
    if image[:2] == b"MZ":
        pe = struct.unpack_from("<I", image, 0x3C)[0]
        if image[pe:pe + 4] == b"PE\0\0":
            machine = struct.unpack_from("<H", image, pe + 4)[0]
            return ("-", "-", f"{machine:#x}"), None
    return ("-", "-", "-"), None


def check(package, place, image, platform):
    form = ARCHIVES[platform]
    want = (form["elf"], form["needs"], form["pe"])
    got, elf = identify(image, place)
    if got != want:
        fail(f"{package}: {place} is for elf {got[0]} needing {got[1]}, pe {got[2]}; "
             f"not elf {want[0]} needing {want[1]}, pe {want[2]} ({form['form']})")
        return
    if form["baseline"] != "-":
        baseline = elf_versions.glibc_version("GLIBC_" + form["baseline"])
        needs = elf_versions.newest_glibc(elf)
        if needs and needs > baseline:
            fail(f"{package}: {place} needs GLIBC_{'.'.join(map(str, needs))}, "
                 f"newer than {form['form']}'s baseline, {form['baseline']}")
            return
    print(f"ok: {package}: {place} ({form['machine']}, {form['libc']})")


def unversioned(library):
    """The name JNA and .NET look a library up by: libgetsize.so, not .so.1."""
    return re.sub(r"(\.so)\.[0-9]+$", r"\1", library)


def check_wheel(dist, version, platform, tag):
    name = f"getsize-{version}-py3-none-{tag}.whl"
    lib = ARCHIVES[platform]["library"]
    with zipfile.ZipFile(f"{dist}/{name}") as wheel:
        names = wheel.namelist()
        libraries = [n for n in names if n.endswith((".dll", ".so", ".so.1"))]
        if libraries != [f"getsize/{lib}"]:
            fail(f"{name}: holds {libraries}, not getsize/{lib} alone")
            return
        for wanted in ("getsize/__init__.py", "getsize/py.typed"):
            if wanted not in names:
                fail(f"{name}: no {wanted}")
        wheel_file = wheel.read(f"getsize-{version}.dist-info/WHEEL").decode()
        if f"Tag: py3-none-{tag}\n" not in wheel_file:
            fail(f"{name}: its WHEEL file names another tag")
        # A native library is platlib's, where the two differ (lib64).
        if "Root-Is-Purelib: false\n" not in wheel_file:
            fail(f"{name}: its WHEEL file does not say Root-Is-Purelib: false")
        check(name, lib, wheel.read(f"getsize/{lib}"), platform)


def check_gem(dist, version, platform, gem):
    """A gem is a tar whose data.tar.gz holds the files."""
    name = f"getsize-{version}-{gem}.gem"
    lib = ARCHIVES[platform]["library"]
    with tarfile.open(f"{dist}/{name}") as outer, \
            tarfile.open(fileobj=outer.extractfile("data.tar.gz")) as data:
        if "lib/getsize.rb" not in data.getnames():
            fail(f"{name}: no lib/getsize.rb")
        check_tree(name, lambda n: data.extractfile(n).read(), data.getnames(),
                   [(f"lib/getsize/{lib}", platform)])


def check_tree(package, read, names, places):
    """places: (member name, archive platform); no library elsewhere."""
    libraries = sorted(n for n in names if re.search(r"\.(dll|so)(\.1)?$", n))
    if libraries != sorted(p for p, _ in places):
        fail(f"{package}: holds {libraries}, not {sorted(p for p, _ in places)}")
        return
    for place, platform in places:
        check(package, place, read(place), platform)


def check_licences(dist, version):
    """The licence's text where each package manager looks for it, and
    what the jar carries beside its pom.xml."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    with open(os.path.join(source, "LICENSE"), "rb") as f:
        text = f.read()
    members = {}
    for wheel in sorted(glob.glob(f"{dist}/getsize-{version}-*.whl")):
        members[wheel] = (zipfile.ZipFile(wheel), f"getsize-{version}.dist-info/LICENSE")
    members["npm"] = (tarfile.open(f"{dist}/getsize-{version}.tgz"), "package/LICENSE")
    members["jar"] = (zipfile.ZipFile(f"{dist}/getsize-{version}.jar"), "META-INF/LICENSE")
    members["nupkg"] = (zipfile.ZipFile(f"{dist}/Getsize.{version}.nupkg"), "LICENSE.txt")
    members["crate"] = (tarfile.open(f"{dist}/getsize-sys-{version}.crate"),
                        f"getsize-sys-{version}/LICENSE")
    members["go"] = (zipfile.ZipFile(f"{dist}/getsize-go-{version}.zip"),
                     f"getsize-go-{version}/LICENSE")
    for package, (archive, member) in members.items():
        try:
            held = (archive.read(member) if isinstance(archive, zipfile.ZipFile)
                    else archive.extractfile(member).read())
        except KeyError:
            held = None
        if held != text:
            fail(f"{os.path.basename(package)}: no licence text at {member}")
        else:
            print(f"ok: {os.path.basename(package)}: the licence at {member}")
    nuspec = members["nupkg"][0].read("Getsize.nuspec").decode()
    if '<license type="file">LICENSE.txt</license>' not in nuspec:
        fail("nupkg: Getsize.nuspec does not name LICENSE.txt as its licence")
    jar = members["jar"][0]
    base = "META-INF/maven/getsize/getsize"
    properties = (jar.read(f"{base}/pom.properties").decode()
                  if f"{base}/pom.properties" in jar.namelist() else "")
    if f"version={version}\n" not in properties:
        fail(f"jar: no {base}/pom.properties of version {version}")
    if "Automatic-Module-Name: getsize" not in jar.read("META-INF/MANIFEST.MF").decode():
        fail("jar: its manifest names no Automatic-Module-Name")


def main(dist, version, forms_txt):
    rows = forms.read(forms_txt)
    ARCHIVES.update((f["archive"], f) for f in rows)
    for f in rows:
        check_wheel(dist, version, f["archive"], f["python"])

    with tarfile.open(f"{dist}/getsize-{version}.tgz") as npm:
        places = [(f"package/lib/{f['node']}/{f['library']}", f["archive"])
                  for f in rows]
        check_tree(f"getsize-{version}.tgz", lambda n: npm.extractfile(n).read(),
                   npm.getnames(), places)

    with zipfile.ZipFile(f"{dist}/getsize-{version}.jar") as jar:
        # JNA has one resource folder for glibc and musl: the glibc build.
        places = [(f"{f['java']}/{unversioned(f['library'])}", f["archive"])
                  for f in rows if f["java"] != "-"]
        check_tree(f"getsize-{version}.jar", jar.read, jar.namelist(), places)
        if "getsize/GetSize.class" not in jar.namelist():
            fail(f"getsize-{version}.jar: no getsize/GetSize.class")

    with zipfile.ZipFile(f"{dist}/Getsize.{version}.nupkg") as nupkg:
        places = [(f"runtimes/{f['dotnet']}/native/{unversioned(f['library'])}",
                    f["archive"]) for f in rows]
        # The package's own assembly is a .dll too, and no native library.
        names = [n for n in nupkg.namelist() if not n.startswith("lib/")]
        check_tree(f"Getsize.{version}.nupkg", nupkg.read, names, places)
        if "lib/netstandard2.0/Getsize.Net.dll" not in nupkg.namelist():
            fail(f"Getsize.{version}.nupkg: no lib/netstandard2.0/Getsize.Net.dll")

    for f in rows:
        if f["ruby"] != "-":
            check_gem(dist, version, f["archive"], f["ruby"])
    check_licences(dist, version)

    print(f"layout: {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
