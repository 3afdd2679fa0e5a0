#!/usr/bin/env python3
"""Checks every #include "..." line under src/ against the allowed edges between areas.

An area is a folder with its own CMakeLists.txt; a file belongs to the nearest such folder
above it (engine/runtime/components/ is part of engine/runtime). An area may include its own
headers and those of the areas listed for it below, nothing else. docs/ARCHITECTURE.md draws
the same table.

Usage: include_edges.py [SRC_DIR]   (default: the src/ folder beside tools/)
Prints one line per forbidden or unknown include and exits 1 if there is any.
"""

import re
import sys
from pathlib import Path

ENGINE = ["platform", "engine/input", "engine/runtime", "engine/terrain", "engine/store", "engine/physics",
          "engine/desktop", "engine/web", "engine/audio", "engine/ui", "engine/render", "engine/desktop/loop",
          "engine/driver"]
GAME = ["shared", "progress", "flow", "frontend", "vehicle", "missions", "ads", "sandbox"]

ALLOWED = {
    # The game-facing API stands alone.
    "platform": [],
    # The engine, bottom up.
    "engine/input": ["platform"],
    "engine/runtime": ["platform", "engine/input"],
    "engine/terrain": ["platform"],
    "engine/store": ["platform", "engine/runtime"],
    "engine/physics": ["platform", "engine/runtime", "engine/terrain"],
    "engine/desktop": ["platform"],
    "engine/web": ["platform", "engine/runtime", "engine/desktop"],
    "engine/audio": ["platform", "engine/runtime", "engine/desktop"],
    "engine/ui": ["platform", "engine/runtime", "engine/input"],
    "engine/render": ["platform", "engine/runtime", "engine/terrain", "engine/ui", "engine/web", "engine/desktop"],
    "engine/desktop/loop": ["platform", "engine/runtime", "engine/input", "engine/ui", "engine/audio",
                            "engine/render", "engine/desktop"],
    "engine/driver": ["platform", "engine/runtime", "engine/input", "engine/store"],
    # The game modules see the engine only through platform.
    "shared": ["platform"],
    "progress": ["platform"],
    "flow": ["platform", "shared", "progress"],
    "frontend": ["platform", "progress", "flow", "vehicle"],
    "vehicle": ["platform", "shared", "progress"],
    "missions": ["platform", "progress", "flow", "vehicle"],
    "ads": ["platform"],
    "sandbox": ["platform", "vehicle"],
    # The app wires everything together.
    "app": ENGINE + GAME,
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def area_of(path: Path, src: Path):
    """The nearest folder at or above path's folder (inside src) that has a CMakeLists.txt."""
    folder = path.parent
    while folder != src and src in folder.parents:
        if (folder / "CMakeLists.txt").exists():
            return folder.relative_to(src).as_posix()
        folder = folder.parent
    return None


def acyclic(table):
    seen, done = set(), set()

    def visit(area):
        if area in done:
            return True
        if area in seen:
            return False
        seen.add(area)
        ok = all(visit(dep) for dep in table.get(area, []))
        done.add(area)
        return ok

    return all(visit(area) for area in table)


def check(src: Path):
    problems = []
    if not acyclic(ALLOWED):
        problems.append("the table of allowed edges has a cycle")
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp", ".inl"):
            continue
        here = area_of(file, src)
        name = file.relative_to(src).as_posix()
        if here not in ALLOWED:
            problems.append(f"{name}: its area {here} is not in the table")
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = src / match.group(1)
            if not target.is_file():
                problems.append(f"{name}:{number}: \"{match.group(1)}\" is not a header under src/")
                continue
            there = area_of(target, src)
            if there != here and there not in ALLOWED[here]:
                problems.append(f"{name}:{number}: {here} may not include {there} (\"{match.group(1)}\")")
    return problems


def main():
    src = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    problems = check(src.resolve())
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("include edges: all allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
