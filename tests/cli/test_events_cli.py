#!/usr/bin/env python3
"""tavixcli events: refusals write nothing, remove, names two creditors share, an extended file
in the way, and the commands that show a plan's events."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

cli, data = sys.argv[1:3]
failures = []


def run(*args):
    return subprocess.run([cli, *args], capture_output=True, text=True, timeout=60)


def check(cond, what):
    if not cond:
        failures.append(what)


with tempfile.TemporaryDirectory() as tmp:
    plan = os.path.join(tmp, "p.qnta")
    shutil.copyfile(os.path.join(data, "reference", "sample10.qnta"), plan)
    qntx = os.path.join(tmp, "p.qntx")
    plain_payoff = run("payoff", plan).stdout

    # Refused events: exit 1, {"error"}, nothing written.
    for args, why in [
        (["add", "lump", "2020-01", "100"], "before the start"),
        (["add", "lump", "2025-13", "100"], "not a month"),
        (["add", "lump", "2026-01", "0"], "a zero lump sum"),
        (["add", "lump", "2026-01", "1000000000"], "too large"),
        (["add", "rate", "2026-01", "--creditor", "Nobody", "--apr", "5"], "unknown creditor"),
        (["add", "rate", "2026-01", "--creditor", "VisaGold", "--apr", "100"], "APR 100"),
        (["add", "pledge-step", "2026-01", "2.5"], "a fractional pledge step"),
    ]:
        r = run("events", plan, *args)
        check(r.returncode == 1 and "error" in json.loads(r.stdout or "{}"), f"{why}: {r.stdout} {r.stderr}")
        check(not os.path.exists(qntx), f"{why}: a file was written")

    # Add, then remove by number; the .qnta is left as it was.
    before = open(plan, "rb").read()
    r = run("events", plan, "add", "lump", "2026-01", "250.50", "--creditor", "VisaGold")
    check(r.returncode == 0 and json.loads(r.stdout)["written"] == qntx, f"add: {r.stdout} {r.stderr}")
    r = run("events", qntx, "add", "pledge-step", "2025-06", "-20")
    events = json.loads(r.stdout)["events"]
    check([e["kind"] for e in events] == ["pledge-step", "lump"], f"listed by month: {events}")
    shown = json.loads(run("show", qntx).stdout)
    check(shown.get("events") == events, "show lists the events")
    check("events" not in json.loads(run("show", plan).stdout), "show of a plain plan unchanged")
    payoff = json.loads(run("payoff", qntx).stdout)
    check(payoff.get("events") == 2 and "promoDeadlines" not in payoff, f"payoff: {payoff}")
    r = run("events", qntx, "remove", "1")
    check(json.loads(r.stdout)["events"] == events[1:], f"remove: {r.stdout}")
    check(open(plan, "rb").read() == before, "the .qnta was changed")
    check(run("payoff", plan).stdout == plain_payoff, "the plain plan's payoff changed")

    # An extended file beside the plan that holds another plan is never overwritten.
    other = os.path.join(tmp, "o.qnta")
    shutil.copyfile(os.path.join(data, "reference", "gen-30.qnta"), other)
    shutil.copyfile(qntx, os.path.join(tmp, "o.qntx"))
    kept = open(os.path.join(tmp, "o.qntx"), "rb").read()
    r = run("events", other, "add", "lump", "2030-01", "5")
    check(r.returncode == 1, f"another plan's .qntx: {r.returncode} {r.stdout}")
    check(open(os.path.join(tmp, "o.qntx"), "rb").read() == kept, "another plan's .qntx changed")

    # A name two creditors share cannot take an event.
    shared = os.path.join(tmp, "shared.qnta")
    rec = bytearray(before)
    name_at = 20 + 13 * 1  # the second creditor's name takes the first one's
    rec[name_at:name_at + 13] = rec[20:33]
    open(shared, "wb").write(rec)
    first = json.loads(run("show", shared).stdout)["rows"][0]["name"]
    r = run("events", shared, "add", "rate", "2026-01", "--creditor", first, "--apr", "5")
    check(r.returncode == 1 and "rename" in r.stdout, f"shared name: {r.stdout}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
