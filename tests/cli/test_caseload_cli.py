#!/usr/bin/env python3
"""tavixcli caseload and print-all on a folder of plans with damaged files, a pipe and links:
every row equals payoff on its file, refusals carry reasons, nothing blocks or leaves the folder;
print-all writes one PDF per plan and kind under safe, unique names and goes on past a refused
plan."""
import csv
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

cli, data = sys.argv[1:3]
failures = []


def run(*args, timeout=120):
    return subprocess.run([cli, *args], capture_output=True, text=True, timeout=timeout)


def check(cond, what):
    if not cond:
        failures.append(what)


with tempfile.TemporaryDirectory() as tmp:
    folder = os.path.join(tmp, "clients")
    outside = os.path.join(tmp, "outside")
    os.makedirs(os.path.join(folder, "archive"))
    os.makedirs(outside)
    plans = sorted(glob.glob(os.path.join(data, "reference", "*.qnta")))
    for plan in plans:
        shutil.copy(plan, folder)
    shutil.copy(plans[0], os.path.join(folder, "archive", "old.tvx"))
    shutil.copy(plans[0], os.path.join(outside, "secret.qnta"))
    with open(os.path.join(folder, "short.qnta"), "wb") as f:
        f.write(b"\0" * 100)
    with open(os.path.join(folder, "nosig.qnta"), "wb") as f:
        f.write(b"\0" * 3911)
    # An extended plan with a promotional rate ending in its second year.
    promo = os.path.join(folder, "promo.qnta")
    shutil.copy(plans[0], promo)
    shown = json.loads(run("show", promo).stdout)
    names = [r["name"] for r in shown["rows"]]
    creditor = next(n for n in names if names.count(n) == 1)
    month = f"{shown['startYear'] + 1}-{shown['startMonth']:02d}"
    added = run("events", promo, "add", "rate", month, "--creditor", creditor, "--apr", "24.99",
                "--deferred")
    check(added.returncode == 0, f"events add: {added.stderr}")
    os.remove(promo)
    # A client seen three times: the latest review's month and months ahead.
    reviewed = os.path.join(data, "reviews", "sample10-three-reviews.qntx")
    shutil.copy(reviewed, folder)
    os.mkfifo(os.path.join(folder, "pipe.qnta"))
    os.symlink(os.path.join(outside, "secret.qnta"), os.path.join(folder, "link.qnta"))
    os.symlink(outside, os.path.join(folder, "elsewhere"))

    # caseload: the rows, the refusals, the CSV.
    out_csv = os.path.join(tmp, "caseload.csv")
    r = run("caseload", folder, "--recursive", "--csv", out_csv, timeout=60)
    check(r.returncode == 0, f"caseload: {r.returncode} {r.stderr}")
    c = json.loads(r.stdout)
    files = sorted(os.path.relpath(p["file"], folder) for p in c["plans"])
    want = sorted([os.path.basename(p) for p in plans] +
                  ["archive/old.tvx", "promo.qntx", "sample10-three-reviews.qntx"])
    check(files == want, f"plans listed: {files} != {want}")
    for row in c["plans"]:
        p = json.loads(run("payoff", row["file"]).stdout)
        where = os.path.basename(row["file"])
        for key in ("totalBalance", "totalPayments", "normMonths", "accelMonths"):
            check(row[key] == p[key], f"{where} {key}: {row[key]} != {p[key]}")
        check(row["interestSaved"] == p["normInterest"] - p["accelInterest"], f"{where} saved")
        check(row["creditors"] == len(p["order"]), f"{where} creditors")
        check(row["events"] == p.get("events", 0), f"{where} events")
        promos = p.get("promoDeadlines", {}).get("accelerated", [])
        check(row["promoDeadline"] == (promos[0] if promos else None),
              f"{where} promo: {row['promoDeadline']} != {promos}")
    check(any(row["promoDeadline"] for row in c["plans"]), "no promotional deadline read")
    latest = json.loads(run("reviews", reviewed).stdout)["reviews"][-1]
    for row in c["plans"]:
        if row["file"].endswith("sample10-three-reviews.qntx"):
            check((row["reviews"], row["lastReview"], row["monthsAhead"]) ==
                  (3, latest["month"], latest["monthsAhead"]), f"review columns: {row}")
        else:
            check(row["reviews"] == 0 and row["lastReview"] is None, f"no reviews: {row}")
    refused = {os.path.relpath(x["file"], folder): x["reason"] for x in c["refused"]}
    for name, reason in [("short.qnta", "is not a Quenta Pro plan file"),
                         ("nosig.qnta", "is not a Quenta Pro plan file"),
                         ("pipe.qnta", "pipe"), ("link.qnta", "link"),
                         ("elsewhere", "link to a folder")]:
        check(reason in refused.get(name, ""), f"refused {name}: {refused.get(name)}")
    check(not any("secret" in f for f in files + list(refused)), "a link was followed")
    with open(out_csv, newline="", encoding="utf-8") as f:
        table = list(csv.reader(f))
    check(table[0][0] == "Client" and len(table) == 1 + len(want) + len(refused),
          f"csv rows: {len(table)}")

    flat = json.loads(run("caseload", folder).stdout)
    check(len(flat["plans"]) == len(plans) + 2, "without --recursive the subfolder is read")
    check(run("caseload", os.path.join(tmp, "missing")).returncode == 2, "missing folder")

    # print-all, where the report libraries are built in.
    if "print-all" in run("--help").stdout:
        out = os.path.join(tmp, "out")
        r = run("print-all", folder, "--reports", "summary1,compare", "--out", out,
                "--jobs", "2", timeout=600)
        check(r.returncode == 1, f"print-all exit {r.returncode}: {r.stderr}")
        p = json.loads(r.stdout)
        written = [w["pdf"] for w in p["written"]]
        check(len(written) == 2 * (len(plans) + 2), f"written {len(written)}")
        check(len(set(written)) == len(written), "names not unique")
        pdfs = sorted(os.listdir(out))
        check(pdfs == sorted(os.path.basename(w) for w in written), f"folder holds {pdfs}")
        for name in pdfs:
            check(name.endswith(".pdf") and not name.startswith(".") and " " not in name
                  and "/" not in name, f"unsafe name {name}")
            with open(os.path.join(out, name), "rb") as f:
                check(f.read(5) == b"%PDF-", f"{name} is no PDF")
        check({os.path.basename(x["file"]) for x in p["refused"]} >=
              {"short.qnta", "nosig.qnta", "pipe.qnta", "link.qnta"}, "refused in print-all")
        bad = run("print-all", folder, "--reports", "summary1,nope", "--out", out)
        check(bad.returncode == 2 and "nope" in bad.stderr, "unknown report kind")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
