#!/usr/bin/env python3
"""tavixcli report: PDF files of the budget and the worksheet, headless, and its errors."""
import json
import os
import subprocess
import sys
import tempfile

cli = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def pages(path):
    data = open(path, "rb").read()
    return data.count(b"/Type /Page\n") if data.startswith(b"%PDF") else -1


with tempfile.TemporaryDirectory() as tmp:
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"))
    # No display, and a platform that would need one: the command must not care.
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env["QT_QPA_PLATFORM"] = "xcb"

    def run(*args):
        return subprocess.run([cli, "report", *args], capture_output=True, text=True, env=env,
                              timeout=60)

    for kind in ("budget", "worksheet", "sample-landscape", "sample-portrait"):
        out = os.path.join(tmp, kind + ".pdf")
        r = run(kind, "--pdf", out)
        check(r.returncode == 0, f"{kind}: {r.returncode} {r.stderr!r}")
        check(r.stderr == "", f"{kind}: stderr {r.stderr!r}")
        if r.returncode == 0:
            check(json.loads(r.stdout) == {"report": kind, "pdf": out, "pages": 1},
                  f"{kind}: {r.stdout!r}")
            check(pages(out) == 1, f"{kind}: pages {pages(out)}")

    out = os.path.join(tmp, "pound.pdf")
    r = run("sample-portrait", "--pdf", out, "--currency", "\u00a3")
    check(r.returncode == 0 and pages(out) == 1, f"sample in pounds: {r.returncode} {r.stderr!r}")
    r = run("sample-portrait", "--pdf", out, "--currency", "EUR")
    check(r.returncode == 2 and "--currency" in r.stderr, f"bad currency: {r.stderr!r}")

    r = run("nonsense", "--pdf", os.path.join(tmp, "x.pdf"))
    check(r.returncode == 2 and "budget" in r.stderr and "worksheet" in r.stderr,
          f"unknown report: {r.returncode} {r.stderr!r}")
    r = run("budget")
    check(r.returncode == 2 and "--pdf" in r.stderr, f"no --pdf: {r.stderr!r}")
    r = run("budget", "--pdf", os.path.join(tmp, "x.pdf"), "--exchange", os.path.join(tmp, "none"))
    check(r.returncode == 2 and "none" in r.stderr, f"bad exchange folder: {r.stderr!r}")
    missing = os.path.join(tmp, "no", "such", "folder", "b.pdf")
    r = run("budget", "--pdf", missing)
    check(r.returncode == 2 and missing in r.stderr, f"unwritable pdf: {r.returncode} {r.stderr!r}")

    # A damaged settings file is reported; the budget still prints, with the defaults, and
    # the file is left alone.
    settings = os.path.join(tmp, "data", "Brenlow", "Quenta Pro (x86)", "tavixrpt.prf")
    open(settings, "wb").write(b"short")
    out = os.path.join(tmp, "damaged.pdf")
    r = run("budget", "--pdf", out)
    check(r.returncode == 0 and "tavixrpt.prf" in r.stderr and "damaged" in r.stderr,
          f"damaged settings: {r.returncode} {r.stderr!r}")
    check(pages(out) == 1, "damaged settings: no pdf")
    check(open(settings, "rb").read() == b"short", "damaged settings file was changed")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
