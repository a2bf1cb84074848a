#!/usr/bin/env python3
"""tavixcli import-csv / export-csv: round trips, refusals that leave the plan alone, and
spreadsheet files written and read by gnumeric's ssconvert, and where outputs may go."""
import csv
import glob
import io
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import zipfile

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


def extended(plan, events, path):
    """An extended plan file of the plan record `plan` with these events."""
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/x-quenta-plan-extended")
        z.writestr("plan.qnta", open(plan, "rb").read(), zipfile.ZIP_DEFLATED)
        z.writestr("events.json", json.dumps({"format": "quenta-plan-events", "version": 1,
                                              "events": events}))


with tempfile.TemporaryDirectory() as tmp:
    plans = sorted(glob.glob(os.path.join(data, "reference", "*.qnta")))

    # Imported into an extended plan file, the plan stays one and keeps its events; creditors
    # replaced under an event are refused and the file is left as it was.
    sample = os.path.join(data, "reference", "sample10.qnta")
    rows = os.path.join(tmp, "rows.csv")
    open(rows, "w").write("name,apr,balance,payment,type\nCar Loan,6.5,9000,300,loan\n")
    qntx = os.path.join(tmp, "with-events.qntx")
    event = {"month": "2026-03", "kind": "rate", "creditor": "DiscoverIt", "apr": 24.99}
    extended(sample, [event], qntx)
    r = run("import-csv", rows, "--plan", qntx)
    check(r.returncode == 0, f"import into .qntx: {r.stderr}")
    with zipfile.ZipFile(qntx) as z:
        check(z.namelist()[0] == "mimetype" and
              json.loads(z.read("events.json"))["events"][0]["creditor"] == "DiscoverIt",
              "import into .qntx keeps the container and its events")
    check(rows_of(qntx)[-1]["name"] == "Car Loan", "import into .qntx adds the row")
    before = open(qntx, "rb").read()
    r = run("import-csv", rows, "--plan", qntx, "--replace")
    check(r.returncode == 2 and "DiscoverIt" in r.stderr, f"replace under an event: {r.stderr}")
    check(open(qntx, "rb").read() == before, "a refused save leaves the .qntx as it was")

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

    # The report tells whether the plan was written: not when the save failed.
    readonly = os.path.join(tmp, "readonly.qnta")
    shutil.copy(os.path.join(data, "reference", "sample10.qnta"), readonly)
    os.chmod(readonly, 0o444)
    before = open(readonly, "rb").read()
    good = os.path.join(tmp, "good.csv")
    open(good, "w").write("Good,5,100,20,card\n")
    r = run("import-csv", good, "--plan", readonly)
    report = json.loads(r.stdout or "{}")
    check(r.returncode == 2 and report.get("written") is False and "readonly.qnta" in r.stderr,
          f"read-only plan: {r.returncode} {r.stdout[-40:]!r} {r.stderr!r}")
    check(open(readonly, "rb").read() == before, "read-only plan changed")

    # Outputs: a pipe gets the data and stays a pipe; in a shared sticky folder, another user's
    # links are not followed by any command that writes.
    plan = os.path.join(data, "reference", "sample10.qnta")
    fifo = os.path.join(tmp, "fifo")
    os.mkfifo(fifo)
    reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    r = run("export-csv", plan, "--what", "creditors", "--out", fifo)
    got = os.read(reader, 65536)
    os.close(reader)
    check(r.returncode == 0 and got.startswith(b"Name,APR") and stat.S_ISFIFO(os.stat(fifo).st_mode),
          f"export into a pipe: {r.returncode} {r.stderr!r} {got[:20]!r}")
    if os.geteuid() == 0:
        shared, secret = os.path.join(tmp, "shared"), os.path.join(tmp, "secret")
        os.mkdir(shared)
        os.chmod(shared, 0o1777)
        os.mkdir(secret, 0o700)
        private = os.path.join(secret, "private")
        open(private, "w").write("private")
        os.chmod(private, 0o600)
        for name, target in (("creditors.csv", private),
                             ("missing.qnta", os.path.join(secret, "new.qnta")), ("exch", secret)):
            os.symlink(target, os.path.join(shared, name))
            os.lchown(os.path.join(shared, name), 65534, -1)
        planted = lambda name: os.path.join(shared, name)
        for args in (["export-csv", plan, "--what", "payments", "--out", planted("creditors.csv")],
                     ["import-csv", good, "--plan", planted("missing.qnta")],
                     ["exchange", plan, "--report", "summary1", "--out", planted("exch")],
                     ["exchange", plan, "--report", "summary1", "--out", planted("exch") + "/sub"]):
            r = run(*args)
            check(r.returncode == 2 and "another user" in r.stderr,
                  f"{args[0]} through a planted link: {r.returncode} {r.stderr!r}")
        check(sorted(os.listdir(secret)) == ["private"] and open(private).read() == "private",
              f"planted links followed: {os.listdir(secret)}")
    else:
        print("skipped: links of another user need root")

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
