#!/usr/bin/env python3
"""Runs one tavixcli command for a reference plan and compares its output with the expected
result: JSON integers exactly, doubles to 1e-9 relative or half a cent; exchange folders
byte for byte."""
import json
import math
import os
import re
import subprocess
import sys
import tempfile


def close(a, b):
    return abs(a - b) <= max(1e-9 * max(abs(a), abs(b)), 0.005)


def compare(got, want, where="$"):
    if isinstance(want, bool) or want is None or isinstance(want, str):
        if got != want:
            return f"{where}: got {got!r}, want {want!r}"
        return None
    if isinstance(want, int):
        if not isinstance(got, int) or isinstance(got, bool) or got != want:
            return f"{where}: got {got!r}, want {want!r}"
        return None
    if isinstance(want, float):
        if not isinstance(got, (int, float)) or not close(float(got), want):
            return f"{where}: got {got!r}, want {want!r}"
        return None
    if isinstance(want, list):
        if not isinstance(got, list) or len(got) != len(want):
            return f"{where}: got a list of {len(got) if isinstance(got, list) else '?'}, want {len(want)}"
        for i, (g, w) in enumerate(zip(got, want)):
            err = compare(g, w, f"{where}[{i}]")
            if err:
                return err
        return None
    if isinstance(want, dict):
        if not isinstance(got, dict) or set(got) != set(want):
            return f"{where}: keys {sorted(got) if isinstance(got, dict) else got!r}, want {sorted(want)}"
        for k in want:
            err = compare(got[k], want[k], f"{where}.{k}")
            if err:
                return err
        return None
    return f"{where}: unexpected {want!r}"


def command_for(expected_name, plan):
    base = os.path.splitext(expected_name)[0]
    if base == "show":
        return ["show", plan]
    if base == "payoff-schedule":
        return ["payoff", plan, "--schedule"]
    m = re.fullmatch(r"payoff-strategy(\d+)-pledge(\d+)", base)
    if m:
        return ["payoff", plan, "--strategy", m[1], "--pledge", m[2]]
    m = re.fullmatch(r"target-(\d+)", base)
    if m:
        return ["target", plan, "--months", m[1]]
    m = re.fullmatch(r"analyze-(\d+)-plus(\d+)", base)
    if m:
        return ["analyze", plan, "--debt", m[1], "--plus", m[2]]
    m = re.fullmatch(r"exchange-(\w+)", base)
    if m:
        extra = ["--debt", "1", "--plus", "1000"] if m[1] == "analysis" else []
        return ["exchange", plan, "--report", m[1]] + extra
    raise SystemExit(f"no command known for {expected_name}")


def main():
    cli, plan, expected = sys.argv[1:4]
    args = command_for(os.path.basename(expected), plan)
    if os.path.isdir(expected):
        with tempfile.TemporaryDirectory() as out:
            run = subprocess.run([cli] + args + ["--out", out], capture_output=True, text=True)
            if run.returncode != 0:
                print(f"exit {run.returncode}: {run.stderr}")
                return 1
            want = sorted(os.listdir(expected))
            got = sorted(os.listdir(out))
            if want != got:
                print(f"files {got}, want {want}")
                return 1
            for name in want:
                a = open(os.path.join(out, name), "rb").read()
                b = open(os.path.join(expected, name), "rb").read()
                if a != b:
                    al, bl = a.split(b"\r\n"), b.split(b"\r\n")
                    for i, (x, y) in enumerate(zip(al, bl)):
                        if x != y:
                            print(f"{name} line {i + 1}: got {x!r}, want {y!r}")
                            break
                    else:
                        print(f"{name}: {len(al)} lines, want {len(bl)}")
                    return 1
        return 0
    run = subprocess.run([cli] + args, capture_output=True, text=True)
    if run.returncode != 0:
        print(f"exit {run.returncode}: {run.stderr}")
        return 1
    err = compare(json.loads(run.stdout), json.load(open(expected)))
    if err:
        print(err)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
