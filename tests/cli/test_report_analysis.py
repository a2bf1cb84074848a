#!/usr/bin/env python3
"""tavixcli report analysis: the debt analysis report from the exchange files, and its errors."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

cli, data = sys.argv[1], sys.argv[2]
plan = os.path.join(data, "reference", "sample10.qnta")
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def pages(path):
    data = open(path, "rb").read()
    return data.count(b"/Type /Page\n") if data.startswith(b"%PDF") else -1


with tempfile.TemporaryDirectory() as tmp:
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"), QT_QPA_PLATFORM="xcb")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)

    def run(*args):
        return subprocess.run([cli, *args], capture_output=True, text=True, env=env, timeout=60)

    exchange = os.path.join(tmp, "exchange")
    r = run("exchange", plan, "--report", "analysis", "--debt", "3", "--plus", "1000", "--out",
            exchange)
    check(r.returncode == 0, f"exchange: {r.returncode} {r.stderr!r}")
    out = os.path.join(tmp, "analysis.pdf")
    r = run("report", "analysis", "--exchange", exchange, "--pdf", out)
    check(r.returncode == 0 and r.stderr == "", f"report: {r.returncode} {r.stderr!r}")
    if r.returncode == 0:
        check(json.loads(r.stdout) == {"report": "analysis", "pdf": out, "pages": 1},
              f"report: {r.stdout!r}")
        check(pages(out) == 1, f"report: pages {pages(out)}")

    # print: the same page from the plan, headless.
    printed = os.path.join(tmp, "printed.pdf")
    r = run("print", plan, "--report", "analysis", "--debt", "3", "--plus", "1000", "--pdf",
            printed)
    check(r.returncode == 0 and pages(printed) == 1, f"print: {r.returncode} {r.stderr!r}")
    dumps = [run("report", "analysis", "--exchange", exchange, "--date", "2026-12-13", "--dump"),
             run("print", plan, "--report", "analysis", "--debt", "3", "--plus", "1000",
                 "--date", "2026-12-13", "--dump")]
    check(all(d.returncode == 0 for d in dumps) and dumps[0].stdout == dumps[1].stdout,
          "print and report differ")
    r = run("print", plan, "--report", "analysis", "--debt", "11", "--pdf", printed)
    check(r.returncode == 2 and "--debt" in r.stderr, f"debt 11 of 10: {r.returncode} {r.stderr!r}")

    r = run("report", "analysis", "--pdf", out)
    check(r.returncode == 2 and "--exchange" in r.stderr, f"no exchange folder: {r.stderr!r}")

    # A short or missing exchange file: exit 1, the report's message, no PDF.
    lines = open(os.path.join(exchange, "analysis.sum"), "rb").read().split(b"\r\n")
    for name, content in (("short", b"\r\n".join(lines[:20]) + b"\r\n"), ("missing", None)):
        broken = os.path.join(tmp, name)
        shutil.copytree(exchange, broken)
        target = os.path.join(broken, "analysis.sum")
        if content is None:
            os.remove(target)
        else:
            open(target, "wb").write(content)
        pdf = os.path.join(tmp, name + ".pdf")
        r = run("report", "analysis", "--exchange", broken, "--pdf", pdf)
        check(r.returncode == 1 and "analysis.sum" in r.stderr,
              f"{name} analysis.sum: {r.returncode} {r.stderr!r}")
        check(not os.path.exists(pdf), f"{name} analysis.sum: a PDF was written")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
