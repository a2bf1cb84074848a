#!/usr/bin/env python3
"""Runs every line of a calculator reference file ("calc ARGS => expected JSON") through
tavixcli and compares the JSON documents; refused inputs must also exit with 1."""
import json
import shlex
import subprocess
import sys

cli, reference = sys.argv[1:3]
failures = []
count = 0
for number, line in enumerate(open(reference, encoding="utf-8"), 1):
    line = line.strip()
    if not line or line.startswith("#"):
        continue
    count += 1
    command, expected = line.split(" => ", 1)
    want = json.loads(expected)
    run = subprocess.run([cli] + shlex.split(command), capture_output=True, text=True)
    try:
        got = json.loads(run.stdout)
    except json.JSONDecodeError:
        got = run.stdout
    want_code = 1 if "error" in want else 0
    if got != want or run.returncode != want_code:
        failures.append(f"line {number}: {command}\n  got  {run.returncode} {got!r}\n  want {want_code} {want!r}")
if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"{count} calculator lines match")
