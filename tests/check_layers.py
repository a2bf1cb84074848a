#!/usr/bin/env python3
"""Every project include names its folder from the top of the tree, and no code includes a
layer its target does not link.

    check_layers.py SOURCE_ROOT
"""
import pathlib
import re
import sys

# What each folder may include: its own layer and the layers its target links. The planner
# reaches the report libraries only through their export headers.
ALLOWED = {
    "core": ["core/"],
    "platform": ["platform/"],
    "report-common": ["report-common/", "platform/", "core/"],
    "report-builder": ["report-builder/", "report-common/", "platform/", "core/"],
    "plan-reports": ["plan-reports/", "report-common/", "platform/", "core/"],
    "planner": ["planner/", "platform/", "core/", "plan-reports/include/",
                "report-builder/include/"],
    "cli": ["cli/", "core/", "report-common/", "platform/", "plan-reports/", "report-builder/"],
    "bench": ["bench/", "core/", "report-common/", "platform/", "plan-reports/",
              "report-builder/", "planner/"],
    "tests/core": ["tests/core/", "core/"],
    "tests/fuzz": ["tests/fuzz/", "core/", "report-common/"],
    "tests/platform": ["tests/gui/", "platform/", "core/"],
    "tests/packaging": ["tests/gui/", "platform/", "core/"],
    "tests/report-common": ["tests/report-common/", "tests/report-harness/", "tests/gui/",
                            "report-common/", "platform/", "core/"],
    "tests/report-builder": ["tests/report-builder/", "tests/report-harness/", "tests/gui/",
                             "report-builder/", "report-common/", "platform/", "core/"],
    "tests/plan-reports": ["tests/plan-reports/", "tests/report-harness/", "tests/gui/",
                           "plan-reports/", "report-common/", "platform/", "core/"],
    "tests/planner": ["tests/planner/", "tests/gui/", "planner/", "platform/", "core/",
                      "plan-reports/include/", "report-builder/include/"],
    "tests/report-harness": ["tests/report-harness/", "report-common/", "platform/", "core/"],
    "tests/gui": ["tests/gui/", "platform/"],
}
# Headers made by the build: forms (ui_*.h), moc output and the program version.
GENERATED = re.compile(r"^(ui_[A-Za-z0-9_]+\.h|[A-Za-z0-9_]+\.moc|core/ProgramVersion\.h)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
HEADER = re.compile(r"<header>([^<]+)</header>")


def folder_of(relative):
    for key in sorted(ALLOWED, key=len, reverse=True):
        if relative == key or relative.startswith(key + "/"):
            return key
    return None


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    faults = []
    checked = 0
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h", ".ui") or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        if relative.startswith("build") or "/build" in relative:
            continue
        folder = folder_of(relative)
        if folder is None:
            continue
        text = path.read_text(encoding="utf-8")
        names = INCLUDE.findall(text) + (HEADER.findall(text) if path.suffix == ".ui" else [])
        for name in names:
            checked += 1
            if GENERATED.match(name):
                continue
            if not (root / name).is_file():
                faults.append(f"{relative}: \"{name}\" is not a path from the top of the tree")
            elif not any(name.startswith(prefix) for prefix in ALLOWED[folder]):
                faults.append(f"{relative}: \"{name}\" is in a layer {folder}/ does not link")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"layers: {checked} includes name their folder and stay in their layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
