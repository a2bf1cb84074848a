#!/usr/bin/env python3
"""tavixcli's exit codes and messages for bad arguments and bad files."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

cli, data = sys.argv[1:3]
failures = []


def run(*args):
    return subprocess.run([cli, *args], capture_output=True, text=True)


def check(cond, what):
    if not cond:
        failures.append(what)


with tempfile.TemporaryDirectory() as tmp:
    good = os.path.join(data, "reference", "sample10.qnta")
    raw = open(good, "rb").read()
    cases = {
        "short.qnta": raw[:3910],
        "long.qnta": raw + b"x",
        "upper.qnta": raw[:17] + b"TVX" + raw[20:],
    }
    for name, content in cases.items():
        path = os.path.join(tmp, name)
        open(path, "wb").write(content)
        for cmd in ("show", "sort"):
            r = run(cmd, path)
            check(r.returncode == 2 and name in r.stderr, f"{cmd} {name}: {r.returncode} {r.stderr!r}")
    r = run("show", os.path.join(tmp, "missing.qnta"))
    check(r.returncode == 2 and "missing.qnta" in r.stderr, f"missing: {r.stderr!r}")
    r = run("sort", good, "--strategy", "7")
    check(r.returncode == 2, f"strategy 7: {r.returncode}")
    r = run("nonsense")
    check(r.returncode == 2, "unknown command")
    r = run("--help")
    check(r.returncode == 0 and "show PLAN" in r.stdout, "help")

    # Custom order is kept; a strategy option re-sorts.
    r = run("sort", good, "--strategy", "2")
    shown = json.loads(run("show", good).stdout)
    check(json.loads(r.stdout)["order"] == [row["name"] for row in shown["rows"]], "custom order")

    # A plan year outside the main screen's year list is read as Open reads it: 1995.
    odd = bytearray(raw)
    odd[1:5] = (1985).to_bytes(4, "little")
    path = os.path.join(tmp, "odd.qnta")
    open(path, "wb").write(odd)
    check(json.loads(run("show", path).stdout)["startYear"] == 1995, "show fits the year")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("cli behaviour: all checks passed")
