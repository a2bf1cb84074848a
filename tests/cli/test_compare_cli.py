#!/usr/bin/env python3
"""tavixcli compare: every cell equals payoff --strategy S --pledge P on the reference plans;
the best cell per pledge; a cell that never ends; bad --pledges."""
import glob
import json
import os
import subprocess
import sys

cli, data = sys.argv[1:3]
failures = []


def run(*args):
    return subprocess.run([cli, *args], capture_output=True, text=True, timeout=120)


def check(cond, what):
    if not cond:
        failures.append(what)


for plan in sorted(glob.glob(os.path.join(data, "reference", "*.qnta"))):
    name = os.path.basename(plan)
    r = run("compare", plan, "--pledges", "0,75,150,1000")
    check(r.returncode == 0, f"{name}: {r.stderr}")
    if r.returncode:
        continue
    c = json.loads(r.stdout)
    for j, pledge in enumerate(c["pledges"]):
        ends = [row for row in c["strategies"] if not row["cells"][j]["neverEnds"]]
        wanted = min(ends, key=lambda row: (row["cells"][j]["accelMonths"],
                                            row["cells"][j]["accelInterest"],
                                            row["strategy"]))["strategy"] if ends else None
        check(c["best"][j] == wanted, f"{name} best at {pledge}: {c['best'][j]} != {wanted}")
    for row in c["strategies"]:
        for cell in row["cells"]:
            p = run("payoff", plan, "--strategy", str(row["strategy"]), "--pledge", str(cell["pledge"]))
            where = f"{name} strategy {row['strategy']} pledge {cell['pledge']}"
            if cell["neverEnds"]:
                check(p.returncode == 1 and cell["neverEndingCreditor"] in p.stderr, where)
                continue
            p = json.loads(p.stdout)
            got = (row["order"], cell["accelMonths"], cell["accelInterest"], cell["accelPaid"],
                   cell["interestSaved"])
            want = (p["order"], p["accelMonths"], p["accelInterest"], p["accelPaid"],
                    p["normInterest"] - p["accelInterest"])
            check(got == want, f"{where}: {got} != {want}")
            check(c["normMonths"] == p["normMonths"], f"{where}: normal months")
            check(max(cell["paidOffMonth"]) == cell["accelMonths"], f"{where}: last payoff month")

# Defaults: the plan's pledge, 0, + 50, + 100 (each once).
plan = os.path.join(data, "reference", "sample10.qnta")
own = int(json.loads(run("show", plan).stdout)["pledge"])
c = json.loads(run("compare", plan).stdout)
check(c["pledges"] == list(dict.fromkeys([own, 0, own + 50, own + 100])), f"defaults {c['pledges']}")
for bad in ("1,2,3,4,5", "-5", "abc", "10,,20"):
    r = run("compare", plan, "--pledges", bad)
    check(r.returncode == 2, f"--pledges {bad}: {r.returncode}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
