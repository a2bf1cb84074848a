#!/usr/bin/env python3
"""tavixcli report and print: PDF files of every report, headless, and their errors."""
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

    # The plan reports: `print` writes the exchange files of a plan into a folder of its own,
    # renders from them and removes the folder; `report` renders from a folder given.
    data = sys.argv[2]
    plan = os.path.join(data, "reference", "sample10.qnta")
    private_tmp = os.path.join(tmp, "tmp")
    os.mkdir(private_tmp)
    print_env = dict(env, TMPDIR=private_tmp)
    for kind, pages_wanted in (("payment", 3), ("balance", 3), ("summary1", 1), ("summary2", 1),
                               ("profile", 1)):
        out = os.path.join(tmp, f"plan-{kind}.pdf")
        r = subprocess.run([cli, "print", plan, "--report", kind, "--pdf", out,
                            "--currency", "\u00a3", "--wealth-rate", "7.9"],
                           capture_output=True, text=True, env=print_env, timeout=60)
        check(r.returncode == 0, f"print {kind}: {r.returncode} {r.stderr!r}")
        if r.returncode == 0:
            check(json.loads(r.stdout) == {"report": kind, "pdf": out, "pages": pages_wanted},
                  f"print {kind}: {r.stdout!r}")
            check(pages(out) == pages_wanted, f"print {kind}: pdf pages {pages(out)}")
    # (Qt keeps a runtime folder of its own there when the system has none.)
    left = [n for n in os.listdir(private_tmp) if not n.startswith("runtime-")]
    check(left == [], f"print left files behind: {left}")

    exchange = os.path.join(tmp, "exchange")
    subprocess.run([cli, "exchange", plan, "--report", "profile", "--out", exchange],
                   capture_output=True, env=env, check=True)
    out = os.path.join(tmp, "profile.pdf")
    r = run("profile", "--exchange", exchange, "--pdf", out, "--wealth-rate", "7.9")
    check(r.returncode == 0 and pages(out) == 1, f"report profile: {r.returncode} {r.stderr!r}")
    os.remove(os.path.join(exchange, "wealth.dat"))
    out = os.path.join(tmp, "no-wealth.pdf")
    r = run("profile", "--exchange", exchange, "--pdf", out)
    check(r.returncode == 1 and "wealth.dat" in r.stderr and not os.path.exists(out),
          f"missing wealth.dat: {r.returncode} {r.stderr!r}")
    r = run("payment", "--pdf", out)
    check(r.returncode == 2 and "--exchange" in r.stderr, f"no exchange folder: {r.stderr!r}")
    r = run("--list")
    check(r.returncode == 0 and {"payment", "balance", "summary1", "summary2", "profile",
                                 "budget", "worksheet"} <= set(json.loads(r.stdout)["reports"]),
          f"--list: {r.stdout!r}")
    r = subprocess.run([cli, "print", plan, "--report", "nonsense", "--pdf", out],
                       capture_output=True, text=True, env=env)
    check(r.returncode == 2 and "payment" in r.stderr, f"print nonsense: {r.stderr!r}")

    # --date and --client for every kind of print, the calculators' too: the client file's
    # lines (Windows-1252, up to 80 characters) take the place of the plan's client.
    client = os.path.join(tmp, "client.dat")
    lines = ["Ms. Zo\u00eb Quinn-" + "W" * 61, "PO Box 12", "Brookfield", ""]
    with open(client, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))
    for args in (["calc", "1", "10000", "6.5", "60"], [plan, "--report", "summary1"],
                 [plan, "--report", "balance"]):
        r = subprocess.run([cli, "print", *args, "--date", "2031-02-03", "--client", client,
                            "--dump"], capture_output=True, text=True, env=env, timeout=60)
        check(r.returncode == 0, f"print {args[0:3]} --client: {r.returncode} {r.stderr!r}")
        check('"Date Prepared:  2/3/2031"' in r.stdout, f"print {args[0:3]} --date")
        check('Client1 ' in r.stdout and f'"{lines[0]}"' in r.stdout
              and '"Brookfield"' in r.stdout, f"print {args[0:3]} --client")
    with open(client, "wb") as f:
        f.write(b"Only\r\ntwo lines\r\n")
    for bad in (client, os.path.join(tmp, "no-such-client.dat")):
        r = subprocess.run([cli, "print", "calc", "1", "10000", "6.5", "60", "--client", bad,
                            "--dump"], capture_output=True, text=True, env=env, timeout=60)
        check(r.returncode == 2 and "--client" in r.stderr and r.stdout == "",
              f"print --client {bad}: {r.returncode} {r.stderr!r}")
    r = subprocess.run([cli, "--help"], capture_output=True, text=True, env=env)
    check("print calc OPTION IN1 IN2 IN3 [IN4] (--pdf OUT.pdf | --dump) [--currency" in r.stdout
          and "[--client FILE]" in r.stdout, f"--help: {r.stdout!r}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
