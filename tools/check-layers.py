#!/usr/bin/env python3
"""Lists every include in the libraries that goes up a layer or sideways.

    python3 tools/check-layers.py [ROOT]

Prints each folder with the folders it includes, then any include that its
layer may not make; exits 1 when there is one.
"""
import pathlib
import re
import sys

# Each library folder and the folders it may include besides its own, lowest first.
ALLOWED = {
    "base": set(),
    "records": {"base"},
    "platform": {"base"},
    "display": {"base", "records", "platform"},
    "peoplelist": {"base", "records"},
    "find": {"base", "records"},
    "mapwindows": {"base", "records", "platform", "display", "peoplelist"},
    "people": {"base", "records", "platform", "display", "peoplelist", "find", "mapwindows"},
    "printing": {"base", "records", "platform", "display", "peoplelist", "mapwindows"},
    "app": {"base", "records", "platform", "display", "peoplelist", "find", "mapwindows",
            "people", "printing"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults = []
    for folder, allowed in ALLOWED.items():
        seen = set()
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text().splitlines(), 1):
                m = INCLUDE.match(line)
                if not m or m.group(1) == folder:
                    continue
                seen.add(m.group(1))
                if m.group(1) not in allowed:
                    faults.append(f"{path.relative_to(root)}:{number}: {folder} includes {m.group(1)}")
        print(f"{folder}: {' '.join(sorted(seen)) or '-'}")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
