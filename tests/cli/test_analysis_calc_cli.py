#!/usr/bin/env python3
"""tavixcli analyze, calc and their exchange files: arguments, refusals and odd plans."""
import json
import os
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


good = os.path.join(data, "reference", "sample10.qnta")
count = json.loads(run("show", good).stdout)["count"]

# Unusable arguments: exit 2.
for args in (["analyze", good], ["analyze", good, "--debt", "0"],
             ["analyze", good, "--debt", str(count + 1)],
             ["analyze", good, "--debt", "1", "--plus", "10000"],
             ["calc", "8", "1", "2", "3"], ["calc", "x", "1", "2", "3"],
             ["calc", "1", "1000", "5", "12", "4"], ["calc", "4", "1000", "5"]):
    r = run(*args)
    check(r.returncode == 2 and r.stderr, f"{args}: exit {r.returncode} {r.stderr!r}")

# A refused input: exit 1 with the message box text.
r = run("calc", "1", "1000", "5", "100000")
check(r.returncode == 1 and json.loads(r.stdout)["error"].endswith("from 1 thru 99999          "),
      f"long loan: {r.returncode} {r.stdout!r}")
# A fourth field left empty is refused like a zero.
r = run("calc", "4", "1000", "5", "12", "")
check(r.returncode == 1 and "greater than 0" in json.loads(r.stdout)["error"], f"empty field 4: {r.stdout!r}")
# t = (n / 12) x k, j = r / 100 / k and g = (1 + j)^t are each stored as a double: the
# interest below is .37 when they are kept in double arithmetic or in extended precision.
r = run("calc", "5", "59875.80", "22.3909", "357", "365")
check(r.returncode == 0 and json.loads(r.stdout)["results"][1] == "$75,380,906,761.36",
      f"stored compounding values: {r.stdout!r}")
# Typed text is committed as on leaving the field: 1500.004 becomes 1500.00.
r = run("calc", "2", "1500.004", "0", "12")
check(json.loads(r.stdout)["results"] == ["$18,000.00"], f"commit: {r.stdout!r}")

with tempfile.TemporaryDirectory() as tmp:
    # The pound sign reaches analysis.sum as the Windows-1252 byte.
    out = os.path.join(tmp, "analysis")
    r = run("exchange", good, "--report", "analysis", "--debt", "2", "--plus", "1000",
            "--currency", "\u00a3", "--out", out)
    check(r.returncode == 0, f"exchange analysis: {r.stderr!r}")
    lines = open(os.path.join(out, "analysis.sum"), "rb").read().split(b"\r\n")
    check(len(lines) == 31 and lines[30] == b"", f"analysis.sum has {len(lines) - 1} lines")
    check(lines[12] == b"Statement Payment Plus \xa31,000", f"line 13: {lines[12]!r}")
    check(sorted(os.listdir(out)) == ["analysis.sum", "client.dat"], f"files {os.listdir(out)}")
    r = run("exchange", good, "--report", "analysis", "--currency", "EUR", "--out", out)
    check(r.returncode == 2, "unknown currency")

    # exchange calc: client.dat with an empty client and calcmgr.sum; a refusal writes nothing.
    out = os.path.join(tmp, "calc")
    r = run("exchange", "calc", "7", "10000", "5", "60", "12", "--out", out)
    check(r.returncode == 0, f"exchange calc: {r.stderr!r}")
    check(open(os.path.join(out, "client.dat"), "rb").read() == b"\r\n" * 4, "empty client")
    summary = open(os.path.join(out, "calcmgr.sum"), "rb").read().split(b"\r\n")
    check(summary[:4] == [b"Regular Deposits Required for FV ", b"Investment Information",
                          b"Regular Deposit Required", b"$147.00"], f"calcmgr.sum: {summary[:4]!r}")
    refused = os.path.join(tmp, "refused")
    r = run("exchange", "calc", "3", "5000", "9", "12", "12", "--out", refused)
    check(r.returncode == 1 and "from 1 thru 11" in r.stderr, f"refused exchange calc: {r.stderr!r}")
    check(r.stdout.strip() and json.loads(r.stdout) == json.loads(run("calc", "3", "5000", "9", "12", "12").stdout),
          f"refused exchange calc says on stdout what calc says: {r.stdout!r}")
    check(not os.path.exists(refused) or os.listdir(refused) == [], "refused calc wrote a file")

    # A plan whose payments are all zero (not possible through the creditor dialog): the
    # constant payments never end, and analyze says so instead of hanging.
    raw = bytearray(open(good, "rb").read())
    for row in range(30):
        raw[770 + 6 * row:776 + 6 * row] = bytes(6)
    odd = os.path.join(tmp, "zero-payments.qnta")
    open(odd, "wb").write(raw)
    r = run("analyze", odd, "--debt", "1", "--plus", "0")
    check(r.returncode == 0, f"zero payments: {r.stderr!r}")
    cp = json.loads(r.stdout)["scenarios"][2]
    check(cp.get("neverPaidOff") is True and cp["months"] is None, f"zero payments CP: {cp}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("analyze and calc behaviour: all checks passed")
