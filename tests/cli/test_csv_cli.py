#!/usr/bin/env python3
"""tavixcli import-csv / export-csv: round trips, refusals that leave the plan alone, and
spreadsheet files written and read by gnumeric's ssconvert."""
import csv
import glob
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile

cli, data = sys.argv[1:3]
failures = []
ssconvert = shutil.which("ssconvert")


def run(*args):
    return subprocess.run([cli, *args], capture_output=True, text=True, timeout=60)


def check(cond, what):
    if not cond:
        failures.append(what)


def rows_of(plan):
    return json.loads(run("show", plan).stdout)["rows"]


def spreadsheet_round_trip(src, tmp, name):
    """The CSV as a spreadsheet program saves it after opening src."""
    xlsx = os.path.join(tmp, name + ".xlsx")
    out = os.path.join(tmp, name + "-saved.csv")
    subprocess.run([ssconvert, src, xlsx], capture_output=True, check=True, timeout=120)
    subprocess.run([ssconvert, xlsx, out], capture_output=True, check=True, timeout=120)
    return out


with tempfile.TemporaryDirectory() as tmp:
    plans = sorted(glob.glob(os.path.join(data, "reference", "*.qnta")))

    # Export creditors, import them into an empty plan: the same rows.
    for plan in plans:
        name = os.path.basename(plan)
        out = os.path.join(tmp, name + ".csv")
        new = os.path.join(tmp, "new-" + name)
        r = run("export-csv", plan, "--what", "creditors", "--out", out)
        check(r.returncode == 0, f"export {name}: {r.stderr}")
        r = run("import-csv", out, "--plan", new)
        check(r.returncode == 0, f"import {name}: {r.stderr}")
        check(rows_of(new) == rows_of(plan), f"round trip {name}")

    # Schedules: the figures of payoff --schedule, in payoff order, with totals.
    for plan in plans:
        name = os.path.basename(plan)
        payoff = json.loads(run("payoff", plan, "--schedule").stdout)
        for what, key in (("payments", "payment"), ("balances", "balance")):
            out = os.path.join(tmp, f"{name}-{what}.csv")
            r = run("export-csv", plan, "--what", what, "--out", out)
            check(r.returncode == 0, f"export {what} {name}: {r.stderr}")
            table = list(csv.reader(io.StringIO(open(out, encoding="utf-8").read())))
            check(table[0] == ["Month", *payoff["order"], "Total"], f"header {what} {name}")
            check(len(table) - 1 == len(payoff["schedule"]), f"months {what} {name}")
            for row, month in zip(table[1:], payoff["schedule"]):
                wanted = [f"{v}.00" for v in month[key]] + [f"{sum(month[key])}.00"]
                if row[1:] != wanted:
                    check(False, f"{what} {name} {row[0]}: {row[1:]} != {wanted}")
                    break

    # A refused row leaves the plan byte for byte as it was; --skip-refused imports the rest.
    base = os.path.join(tmp, "base.qnta")
    shutil.copy(os.path.join(data, "reference", "sample10.qnta"), base)
    before = open(base, "rb").read()
    mixed = os.path.join(tmp, "mixed.csv")
    open(mixed, "w").write("Name,APR,Balance,Payment,Type\nGood,5,100,20,card\nBad,5,0,20,card\n")
    r = run("import-csv", mixed, "--plan", base)
    report = json.loads(r.stdout)
    check(r.returncode == 1 and not report["written"], f"refused row: {r.returncode}")
    check(report["rows"][1]["notes"] == ["The Balance must be greater than $0.00."], "reason")
    check(open(base, "rb").read() == before, "plan changed by a refused import")
    count = len(rows_of(base))
    r = run("import-csv", mixed, "--plan", base, "--skip-refused")
    check(r.returncode == 0 and len(rows_of(base)) == count + 1, f"skip-refused: {r.stderr}")
    r = run("import-csv", mixed, "--plan", base, "--replace", "--skip-refused")
    check(r.returncode == 0 and [x["name"] for x in rows_of(base)] == ["Good"], "replace")

    # Hostile files: exit 1 with {"error"}, the plan untouched.
    before = open(base, "rb").read()
    hostile = {
        "open-quote.csv": b'A,5,"100,20\n',
        "one-line.csv": b"x" * (10 * 1024 * 1024),
        "nul.csv": b"A,5,100,20\n\x00\x00",
        "junk.csv": bytes(range(256)) * 40,
        "rows.csv": b"C,5,100,20\n" * 10000,
    }
    for name, content in hostile.items():
        path = os.path.join(tmp, name)
        open(path, "wb").write(content)
        r = run("import-csv", path, "--plan", base)
        ok = r.returncode == 1 and "error" in json.loads(r.stdout or "{}") and r.stderr
        check(ok, f"{name}: {r.returncode} {r.stdout[:80]!r} {r.stderr[:80]!r}")
    check(open(base, "rb").read() == before, "plan changed by a hostile file")
    r = run("import-csv", os.path.join(tmp, "missing.csv"), "--plan", base)
    check(r.returncode == 2 and "missing.csv" in r.stderr, "missing file")

    # A spreadsheet program's CSV: saved by gnumeric after opening our file and a typed one.
    if ssconvert:
        typed = os.path.join(tmp, "typed.csv")
        open(typed, "w").write(
            "Creditor,Interest Rate,Balance,Monthly,Kind\n"
            'Visa,18,"$1,000.00",10,card\nCar Loan,6.5,12000,350,loan\n')
        saved = spreadsheet_round_trip(typed, tmp, "typed")
        fresh = os.path.join(tmp, "fresh.qnta")
        r = run("import-csv", saved, "--plan", fresh)
        report = json.loads(r.stdout)
        check(r.returncode == 0, f"gnumeric csv: {r.stderr}")
        check([(x["name"], x["payment"], x["status"]) for x in report["rows"]]
              == [("Visa", 17.0, "repaired"), ("Car Loan", 350.0, "accepted")],
              f"gnumeric rows: {report['rows']}")
        # The payment schedule read back by gnumeric gives the same figures.
        plan = os.path.join(data, "reference", "sample10.qnta")
        out = os.path.join(tmp, "pay.csv")
        run("export-csv", plan, "--what", "payments", "--out", out)
        back = list(csv.reader(open(spreadsheet_round_trip(out, tmp, "pay"), encoding="utf-8")))
        payoff = json.loads(run("payoff", plan, "--schedule").stdout)
        figures = [[float(v) for v in row[1:]] for row in back[1:]]
        wanted = [[float(v) for v in m["payment"]] + [float(sum(m["payment"]))]
                  for m in payoff["schedule"]]
        check(figures == wanted, "payment schedule through gnumeric")
    else:
        failures.append("ssconvert (Debian's gnumeric) is not installed")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
