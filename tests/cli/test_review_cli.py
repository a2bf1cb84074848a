#!/usr/bin/env python3
"""tavixcli review / reviews: the hand-computed loan, the reference plan against payoff
--schedule, refusals, --record beside a .qnta, and the history listed again."""
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

cli, data = sys.argv[1:3]
failures = []


def run(*args):
    return subprocess.run([cli, *args], capture_output=True, text=True, timeout=300)


def check(cond, what):
    if not cond:
        failures.append(what)


def month_after(year, month, k):
    a = year * 12 + month - 1 + k
    return f"{a // 12:04d}-{a % 12 + 1:02d}"


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


tmp = tempfile.mkdtemp()
try:
    # One loan of 1,200 at 0 % paying 100: month 3 plans 900; owing 700 is two months ahead.
    csv = os.path.join(tmp, "loan.csv")
    with open(csv, "w") as f:
        f.write("name,apr,balance,payment,type\nLoan,0,1200,100,loan\n")
    loan = os.path.join(tmp, "loan.qnta")
    r = run("import-csv", csv, "--plan", loan)
    check(r.returncode == 0, f"import: {r.stderr}")
    show = json.loads(run("show", loan).stdout)
    start = (show["startYear"], show["startMonth"])
    r = run("review", loan, "--month", month_after(*start, 2), "--balance", "Loan=700")
    check(r.returncode == 0, f"loan review: {r.stderr}")
    got = json.loads(r.stdout)
    check(got == {"month": month_after(*start, 2), "planMonth": 3,
                  "creditors": [{"name": "Loan", "planned": 900, "actual": 700.0,
                                 "difference": 200.0}],
                  "plannedTotal": 900, "actualTotal": 700.0, "moneyAhead": 200.0,
                  "monthsAhead": 2, "newDebtFreeMonth": month_after(*start, 9), "newMonths": 7},
          f"loan review: {got}")

    # The reference plan: the planned balances are payoff --schedule's at that month.
    sample = os.path.join(data, "reference", "sample10.qnta")
    show = json.loads(run("show", sample).stdout)
    start = (show["startYear"], show["startMonth"])
    pay = json.loads(run("payoff", sample, "--schedule").stdout)
    r = run("review", sample, "--month", month_after(*start, 4))
    check(r.returncode == 0, f"sample review: {r.stderr}")
    got = json.loads(r.stdout)
    balances = dict(zip(pay["order"], pay["schedule"][4]["balance"]))
    check(all(c["planned"] == balances[c["name"]] and c["actual"] == c["planned"]
              for c in got["creditors"]), f"sample planned: {got['creditors']}")
    check(got["monthsAhead"] == 0 and got["moneyAhead"] == 0, f"sample on plan: {got}")

    # Refusals: exit 1, {"error"}, nothing written.
    for args, says in [
        (["--month", month_after(*start, -1)], "before the plan's start"),
        (["--month", month_after(*start, 2), "--balance", "Nobody=5"], "no creditor named"),
        (["--month", month_after(*start, 2), "--balance", "#99=5"], "no creditor number"),
        (["--month", month_after(*start, 2), "--balance", f"{got['creditors'][0]['name']}=-1"],
         "amount from 0"),
        (["--month", "2025-13"], "not a calendar month"),
    ]:
        r = run("review", sample, *args)
        check(r.returncode == 1 and says in json.loads(r.stdout or "{}").get("error", ""),
              f"refusal {args}: {r.returncode} {r.stdout} {r.stderr}")
    check(run("review", sample).returncode == 2, "no --month")

    # --record beside a .qnta: the .qnta is untouched, the .qntx holds the history.
    plan = os.path.join(tmp, "client.qnta")
    shutil.copy(sample, plan)
    before = digest(plan)
    first = got["creditors"][0]["name"]
    r = run("review", plan, "--month", month_after(*start, 4), "--balance", f"{first}=0",
            "--note", "First visit", "--record")
    check(r.returncode == 0, f"record: {r.stderr}")
    recorded = json.loads(r.stdout)
    qntx = os.path.join(tmp, "client.qntx")
    check(recorded.get("written") == qntx and os.path.exists(qntx), f"written: {recorded}")
    check(digest(plan) == before, "the .qnta was changed")
    check(run("review", plan, "--month", month_after(*start, 4), "--record").returncode == 1,
          "a second --record beside the .qnta overwrote the .qntx")
    shown = json.loads(run("show", qntx).stdout)
    check(first not in [row["name"] for row in shown["rows"]], "the paid-off creditor stayed")
    check((shown["startYear"], shown["startMonth"]) ==
          tuple(int(x) for x in month_after(*start, 5).split("-")), f"start: {shown}")
    r = run("review", qntx, "--month", month_after(*start, 7), "--record")
    check(r.returncode == 0, f"second record: {r.stderr}")
    history = json.loads(run("reviews", qntx).stdout)["reviews"]
    check(len(history) == 2, f"history: {history}")
    recorded.pop("written", None)
    check(history and {**recorded, "note": "First visit"} == history[0], f"history[0]: {history}")

    # The report of a review, when tavixcli has the report libraries.
    if "review" in run("report", "--list").stdout:
        r = run("print", qntx, "--report", "review", "--review", "1", "--dump")
        check(r.returncode == 0 and "Progress Review" in r.stdout and "First visit" in r.stdout,
              f"print: {r.stderr}")
        check(run("print", sample, "--report", "review", "--dump").returncode == 1,
              "a plan without reviews printed a review")
finally:
    shutil.rmtree(tmp)

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
