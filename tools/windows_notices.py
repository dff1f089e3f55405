#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
"""The licence notices of the Windows package, and the check that every part shipped has one.

  windows_notices.py write OUT --qt DIR --jpeg DIR --runtime-copyright FILE --mingw-copyright FILE
                           --gpl3 FILE --game-copyright FILE --version V --source-address URL
  windows_notices.py check PACKAGE_DIR --qt DIR      (or check-zip ZIP --qt DIR)
  windows_notices.py text SOURCE DEST                 (a text as Notepad opens it right)

--qt is the notices folder the Qt build left (share/notices: what went into the DLLs, the
third-party attributions with their licence files, Qt's licences, the build options); --jpeg is
the libjpeg-turbo build's prefix. OUT becomes the package's licences folder: one text per
component and README.txt, which names for each shipped program or library what is in it and
which text covers it. The check reads a package as a user gets it and fails when a program or
library in it is not named there, or a part of it has no text.
"""
import argparse
import json
import os
import re
import sys
import tempfile
import zipfile

# What each shipped program or library is made of: the game's own code and what is linked into
# it, Qt's libraries with what Qt bundles, and the compiler's runtime. A file not matched here
# has no notice, and the check fails on it.
BINARIES = [
    ("slidegame.exe", r"slidegame\.exe", ["slidegame", "libjpeg-turbo", "mingw-w64"]),
    ("Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms\\qwindows.dll",
     r"Qt6(Core|Gui|Widgets)\.dll|platforms/qwindows\.dll", ["qt", "qt-bundled", "gcc-runtime", "mingw-w64"]),
    ("libstdc++-6.dll, libgcc_s_seh-1.dll", r"libstdc\+\+-6\.dll|libgcc_s_seh-1\.dll", ["gcc-runtime", "mingw-w64"]),
    ("libwinpthread-1.dll", r"libwinpthread-1\.dll", ["mingw-w64"]),
]


def windows_text(text):
    """CRLF line ends, and a byte-order mark where the text is not plain ASCII, so that every
    Notepad, old ones included, opens it right."""
    text = text.replace("\r\n", "\n").replace("\n", "\r\n")
    data = text.encode("utf-8")
    return (b"\xef\xbb\xbf" + data) if any(b > 0x7F for b in data) else data


def read_text(path):
    with open(path, "rb") as f:
        data = f.read()
    for encoding in ("utf-8-sig", "latin-1"):
        try:
            return data.decode(encoding)
        except UnicodeDecodeError:
            continue
    raise AssertionError("unreachable")


def load_attributions(notices):
    """Every third-party attribution of the Qt tree: (folder, entry)."""
    found = []
    for root, _dirs, files in os.walk(os.path.join(notices, "src")):
        if "qt_attribution.json" in files:
            path = os.path.join(root, "qt_attribution.json")
            entries = json.loads(read_text(path), strict=False)
            folder = os.path.relpath(root, notices)
            for entry in entries if isinstance(entries, list) else [entries]:
                found.append((folder, entry))
    return sorted(found, key=lambda item: (item[0], item[1].get("Id", "")))


def as_list(value):
    if not value:
        return []
    return value.split() if isinstance(value, str) else list(value)


def bundled_in_qt(notices):
    """The attributions whose files went into the shipped Qt DLLs, as the build recorded them."""
    with open(os.path.join(notices, "used-sources.txt"), encoding="utf-8") as f:
        used = [line.strip() for line in f if line.strip()]
    if not used:
        raise SystemExit(f"{notices}/used-sources.txt is empty: the Qt build left no record")
    bundled = []
    for folder, entry in load_attributions(notices):
        # "Path" and "Files" narrow an entry to some files of its folder; "Files" is prose at times.
        names = [name.strip(",") for name in as_list(entry.get("Path")) + as_list(entry.get("Files"))]
        names = [name for name in names if re.fullmatch(r"[\w.+/-]+", name) and ("." in name or "/" in name)]
        targets = [os.path.normpath(os.path.join(folder, name)) for name in names] or [folder]
        if any(u == t or u.startswith(t + "/") for u in used for t in targets):
            bundled.append((folder, entry))
    return bundled


def component_name(entry):
    return re.sub(r"[^A-Za-z0-9.+-]+", "-", entry.get("Id") or entry.get("Name")).strip("-")


def qt_version(notices):
    with open(os.path.join(notices, "build-options.txt"), encoding="utf-8") as f:
        first = f.readline().split()
    return first[1]  # "qt6-base 6.4.2+dfsg-10 (Debian), …"


def write(args):
    out = args.out
    os.makedirs(os.path.join(out, "qt-bundled"), exist_ok=True)
    index = {}  # component key -> [(title, [notice file, …])]

    def put(name, text):
        with open(os.path.join(out, name), "wb") as f:
            f.write(windows_text(text))
        return name

    index["slidegame"] = [(f"スライドゲーム {args.version}, this game (MIT licence; the tile pictures "
                           "hold glyphs of the DejaVu fonts)",
                           ["..\\LICENSE.txt", put("slidegame-copyright.txt", read_text(args.game_copyright))])]
    jpeg_doc = os.path.join(args.jpeg, "share", "doc", "libjpeg-turbo")
    index["libjpeg-turbo"] = [("libjpeg-turbo, linked into the program (IJG licence, BSD-3-Clause, Zlib)",
                               [put("libjpeg-turbo-LICENSE.txt", read_text(os.path.join(jpeg_doc, "LICENSE.md"))),
                                put("libjpeg-README-ijg.txt", read_text(os.path.join(jpeg_doc, "README.ijg"))),
                                put("libjpeg-turbo-debian-copyright.txt",
                                    read_text(os.path.join(args.jpeg, "share", "notices", "debian-copyright")))])]
    version = qt_version(args.qt)
    upstream = version.split("+")[0]
    with open(os.path.join(args.qt, "build-options.txt"), encoding="utf-8") as f:
        options = f.read().splitlines()[1:]
    source = (f"Qt {upstream}\n\n"
              f"The Qt libraries beside the game (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll and\n"
              f"platforms\\qwindows.dll) are Qt {upstream}, unchanged, built from Debian's source\n"
              f"package qt6-base, version {version} (the Qt Project's\n"
              f"qtbase-everywhere-src-{upstream} with Debian's patches). They are used under the GNU\n"
              f"Lesser General Public License version 3 (Qt-LGPL-3.0-only.txt, which builds on\n"
              f"Qt-GPL-3.0-only.txt). You may replace them with your own build of Qt {upstream}.\n\n"
              f"Their source: on Debian, apt-get source qt6-base={version}\n"
              f"(any of Debian's archive mirrors keeps it), or the Qt Project's own release\n"
              f"of qtbase {upstream}. Built for 64-bit Windows with MinGW-w64 (GCC) and these\n"
              f"CMake options:\n\n" + "\n".join("  " + o for o in options) + "\n\n"
              f"The game's own source: {args.source_address}\n")
    index["qt"] = [(f"Qt {upstream} (LGPL-3.0-only)",
                    [put("Qt-source.txt", source),
                     put("Qt-LGPL-3.0-only.txt", read_text(os.path.join(args.qt, "LICENSES", "LGPL-3.0-only.txt"))),
                     put("Qt-GPL-3.0-only.txt", read_text(os.path.join(args.qt, "LICENSES", "GPL-3.0-only.txt"))),
                     put("Qt-debian-copyright.txt", read_text(os.path.join(args.qt, "debian-copyright")))])]
    bundled = []
    for folder, entry in bundled_in_qt(args.qt):
        name = component_name(entry)
        licence_id = entry.get("LicenseId", "")
        parts = [f"{entry.get('Name', name)}" + (f" {entry['Version']}" if entry.get("Version") else ""),
                 f"Part of Qt {upstream}'s libraries ({folder} in Qt's source).",
                 "Licence: " + " ".join(filter(None, [entry.get("License"), licence_id and f"({licence_id})"]))]
        if entry.get("Copyright"):
            parts.append("Copyright:\n" + entry["Copyright"].strip())
        for licence in as_list(entry.get("LicenseFiles")) or as_list(entry.get("LicenseFile")):
            path = os.path.normpath(os.path.join(args.qt, folder, licence))
            parts.append("-" * 72 + "\n" + read_text(path).strip())
        bundled.append((f"{parts[0]}, inside Qt's libraries ({licence_id or entry.get('License', '')})",
                        [put(os.path.join("qt-bundled", name + ".txt"), "\n\n".join(parts) + "\n")]))
    index["qt-bundled"] = bundled
    index["gcc-runtime"] = [("The GCC runtime, libstdc++ and libgcc (GPL-3.0 with the GCC Runtime Library "
                             "Exception 3.1, whose text is in GCC-runtime-copyright.txt)",
                             [put("GCC-runtime-copyright.txt", read_text(args.runtime_copyright)),
                              put("GPL-3.0.txt", read_text(args.gpl3))])]
    index["mingw-w64"] = [("MinGW-w64's runtime: its start-up code in every program and library, and "
                           "winpthreads (MIT and BSD-3-Clause, with public-domain parts)",
                           [put("MinGW-w64-copyright.txt", read_text(args.mingw_copyright))])]

    lines = ["What is shipped with スライドゲーム, and under which licence each part is",
             "", "Each program or library of the game's folder, what is in it, and the files of",
             "this folder that hold the licences and notices.", ""]
    for shown, _pattern, components in BINARIES:
        lines.append(shown)
        for key in components:
            for title, files in index[key]:
                lines.append(f"  - {title}")
                lines.extend(f"      {f.replace('/', chr(92))}" for f in files)
        lines.append("")
    lines += ["The FreeType Project's credit: Portions of this software are copyright (C) 2022",
              "The FreeType Project (https://freetype.org). All rights reserved.", ""]
    put("README.txt", "\n".join(lines))


def check(args):
    package = args.package
    licences = os.path.join(package, "licences")
    index_path = os.path.join(licences, "README.txt")
    if not os.path.isfile(index_path):
        print(f"no notice index {index_path}")
        return 1
    index = read_text(index_path).replace("\r\n", "\n")
    problems = []
    binaries = []
    for root, _dirs, files in os.walk(package):
        for name in files:
            if name.lower().endswith((".exe", ".dll")):
                binaries.append(os.path.relpath(os.path.join(root, name), package).replace(os.sep, "/"))
    if not binaries:
        problems.append("the package holds no program")
    required = {}
    for binary in sorted(binaries):
        kinds = [components for _shown, pattern, components in BINARIES if re.fullmatch(pattern, binary)]
        if not kinds:
            problems.append(f"{binary}: shipped, but no notice says what it is or its licence")
            continue
        for key in kinds[0]:
            required.setdefault(key, []).append(binary)
    # Everything Qt bundled into its libraries needs a text of its own.
    if "qt-bundled" in required:
        for _folder, entry in bundled_in_qt(args.qt):
            name = component_name(entry)
            path = os.path.join(licences, "qt-bundled", name + ".txt")
            if not os.path.isfile(path) or os.path.getsize(path) == 0:
                problems.append(f"{entry.get('Name', name)}, inside Qt's libraries: no notice (qt-bundled/{name}.txt)")
            elif f"qt-bundled\\{name}.txt" not in index:
                problems.append(f"{entry.get('Name', name)}: its notice is not named in licences/README.txt")
    headers = [line for line in index.splitlines() if line and not line.startswith(" ")]
    for binary in binaries:
        if not any(os.path.basename(binary) in header for header in headers):
            problems.append(f"{binary} is not named in licences/README.txt")
    # Every file the index names is there, and every text opens right in Notepad.
    for listed in sorted(set(re.findall(r"^      (\S.*)$", index, flags=re.M))):
        path = os.path.normpath(os.path.join(licences, listed.replace("\\", "/")))
        if not os.path.isfile(path) or os.path.getsize(path) == 0:
            problems.append(f"licences/README.txt names {listed}, which is missing or empty")
    for root, _dirs, files in os.walk(package):
        for name in files:
            if name.lower().endswith(".txt"):
                with open(os.path.join(root, name), "rb") as f:
                    data = f.read()
                relative = os.path.relpath(os.path.join(root, name), package)
                if re.search(rb"(?<!\r)\n", data):
                    problems.append(f"{relative}: a line ends without CR")
                if any(b > 0x7F for b in data) and not data.startswith(b"\xef\xbb\xbf"):
                    problems.append(f"{relative}: not ASCII, and no UTF-8 byte-order mark")
    for problem in problems:
        print("FAIL", problem)
    if not problems:
        print(f"every one of the {len(binaries)} programs and libraries has its notices "
              f"({', '.join(sorted(required))})")
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    w = sub.add_parser("write")
    w.add_argument("out")
    for option in ("--qt", "--jpeg", "--runtime-copyright", "--mingw-copyright", "--gpl3",
                   "--game-copyright", "--version", "--source-address"):
        w.add_argument(option, required=True)
    c = sub.add_parser("check")
    c.add_argument("package")
    c.add_argument("--qt", required=True)
    z = sub.add_parser("check-zip")
    z.add_argument("zip")
    z.add_argument("--qt", required=True)
    t = sub.add_parser("text")
    t.add_argument("source")
    t.add_argument("dest")
    args = parser.parse_args()
    if args.command == "write":
        write(args)
        return 0
    if args.command == "text":
        os.makedirs(os.path.dirname(os.path.abspath(args.dest)), exist_ok=True)
        with open(args.dest, "wb") as f:
            f.write(windows_text(read_text(args.source)))
        return 0
    if args.command == "check-zip":
        with tempfile.TemporaryDirectory() as unpacked, zipfile.ZipFile(args.zip) as archive:
            archive.extractall(unpacked)
            tops = os.listdir(unpacked)
            args.package = os.path.join(unpacked, tops[0]) if len(tops) == 1 else unpacked
            return check(args)
    return check(args)


if __name__ == "__main__":
    sys.exit(main())
