"""Runs clang-tidy over the game, the engine and the desktop host: python3 -m Tools.tidy BUILD_FOLDER

The build compiles with g++ and a precompiled header, neither of which clang reads; so the checks run on a copy of the
build's compile commands without them. The checks and the headers they cover are in .clang-tidy.
"""

import json
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
# clang-tidy reports a finding as a warning, and tells of no finding by its exit status.
FINDING = re.compile(r":\d+:\d+: (warning|error): ")
# Each file's command line, and the counts of what was left out: warnings in the libraries' headers.
NOISE = re.compile(r"^clang-tidy|warnings? generated\.$|^Suppressed \d+ warnings|^Use -header-filter")
# The colours that the runner asks clang-tidy for.
COLOUR = re.compile(r"\x1b\[[0-9;]*m")
CHECKED = ("Classes", "Engine", "Desktop")
# What g++ takes and clang does not, and the precompiled header, which clang cannot read.
UNREAD = re.compile(
    r" (-Winvalid-pch|-Wno-restrict|-Wno-maybe-uninitialized|-fno-semantic-interposition|-include \S+cmake_pch\.hxx)"
    r"(?= |$)"
)


def clang_commands(commands: list[dict]) -> list[dict]:
    """The commands of the checked sources, as clang can read them."""
    kept = []
    for entry in commands:
        source = Path(entry["file"]).resolve()
        if source.is_relative_to(ROOT) and source.relative_to(ROOT).parts[0] in CHECKED:
            kept.append({**entry, "command": UNREAD.sub("", entry["command"])})
    return kept


def main(build: Path) -> int:
    commands = json.loads((build / "compile_commands.json").read_text(encoding="utf-8"))
    folder = build / "tidy"
    folder.mkdir(exist_ok=True)
    (folder / "compile_commands.json").write_text(json.dumps(clang_commands(commands)), encoding="utf-8")
    run = ["run-clang-tidy", "-p", str(folder), "-quiet", "-j", str(len(os.sched_getaffinity(0)))]
    findings = 0
    with subprocess.Popen(run, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True) as checks:
        for line in checks.stdout:
            plain = COLOUR.sub("", line).rstrip()
            if NOISE.search(plain):
                continue
            findings += bool(FINDING.search(plain))
            sys.stdout.write(line)
    return 1 if findings or checks.returncode else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.splitlines()[0])
    sys.exit(main(Path(sys.argv[1])))
