#!/usr/bin/env python3
"""tavixcli payoff, target and exchange (debt reduction kinds): options, refusals and files."""
import json
import math
import os
import struct
import subprocess
import sys
import tempfile

cli, data = sys.argv[1:3]
failures = []


def run(*args):
    return subprocess.run([cli, *args], capture_output=True)


def check(cond, what):
    if not cond:
        failures.append(what)


def real6(value):
    """A plan file's 6-byte real."""
    if value == 0:
        return bytes(6)
    m, e = math.frexp(abs(value))  # value = m * 2^e, 0.5 <= m < 1
    fraction = round((2 * m - 1) * 2**39)
    if fraction == 2**39:
        fraction, e = 0, e + 1
    raw = bytes([e + 128]) + fraction.to_bytes(5, "little")
    if value < 0:
        raw = raw[:5] + bytes([raw[5] | 0x80])
    return raw


def one_loan_plan(apr, balance, payment):
    raw = bytearray(open(os.path.join(data, "reference", "sample10.qnta"), "rb").read())
    raw[13:17] = struct.pack("<i", 1)
    raw[20:33] = bytes([4]) + b"Loan" + bytes(8)
    for offset, value in ((410, apr), (590, balance), (770, payment), (950, payment),
                          (1130, payment / balance)):
        raw[offset:offset + 6] = real6(value)
    raw[1310] = 2
    return bytes(raw)


sample = os.path.join(data, "reference", "sample10.qnta")

with tempfile.TemporaryDirectory() as tmp:
    # The month counter's range: 1 .. min(zero-pledge months - 1, 150).
    for months, code in (("0", 1), ("147", 1), ("146", 0), ("x", 2)):
        r = run("target", sample, "--months", months)
        check(r.returncode == code, f"target --months {months}: {r.returncode} {r.stderr!r}")
    r = run("target", sample)
    check(r.returncode == 2, f"target without --months: {r.returncode}")
    r = run("payoff", sample, "--pledge", "-5")
    check(r.returncode == 2, f"negative pledge: {r.returncode}")

    # A loan whose payment never covers its interest is refused by name, without hanging.
    endless = os.path.join(tmp, "endless.qnta")
    open(endless, "wb").write(one_loan_plan(0.02, 999999999.99, 16671))
    for args in (("payoff", endless), ("target", endless, "--months", "12"),
                 ("exchange", endless, "--report", "summary1", "--out", os.path.join(tmp, "x"))):
        r = run(*args)
        check(r.returncode == 1 and b'"Loan"' in r.stderr, f"{args[0]} endless: {r.returncode} {r.stderr!r}")

    # Figures too large to compute are refused by name, never printed saturated.
    huge = os.path.join(tmp, "huge.qnta")
    open(huge, "wb").write(one_loan_plan(10, 1e30, 1e30))
    for args in (("payoff", huge), ("target", huge, "--months", "12"),
                 ("exchange", huge, "--report", "summary1", "--out", os.path.join(tmp, "h"))):
        r = run(*args)
        check(r.returncode == 1 and b'"Loan"' in r.stderr and b"balance" in r.stderr
              and not r.stdout, f"{args[0]} huge: {r.returncode} {r.stderr!r} {r.stdout!r}")
    check(not os.path.exists(os.path.join(tmp, "h", "info.sum")), "huge plan wrote info.sum")

    # A plan longer than 1,200 years has its figures, but no month-by-month schedule.
    long_plan = os.path.join(tmp, "long.qnta")
    raw = bytearray(one_loan_plan(0, 14401, 1))
    raw[6:12] = bytes(6)  # no pledge
    open(long_plan, "wb").write(bytes(raw))
    r = run("payoff", long_plan)
    check(r.returncode == 0 and json.loads(r.stdout)["accelMonths"] == 14401, f"long: {r.stderr!r}")
    for args in (("payoff", long_plan, "--schedule"),
                 ("exchange", long_plan, "--report", "payment", "--out", os.path.join(tmp, "l"))):
        r = run(*args)
        check(r.returncode == 1 and b"14,401 months" in r.stderr and not r.stdout,
              f"{args} long: {r.returncode} {r.stderr!r}")
    r = run("exchange", long_plan, "--report", "summary2", "--out", os.path.join(tmp, "l2"))
    check(r.returncode == 0, f"summary2 of a long plan: {r.returncode} {r.stderr!r}")

    # The longest plan prints money totals beyond 32 bits.
    longest = os.path.join(tmp, "longest.qnta")
    open(longest, "wb").write(one_loan_plan(0.01, 999999999.99, 8338))
    r = run("payoff", longest)
    figures = json.loads(r.stdout) if r.returncode == 0 else {}
    check(figures.get("normMonths") == 649520 and figures.get("normPaid") == 5415696609,
          f"longest plan: {r.returncode} {figures.get('normMonths')} {figures.get('normPaid')}")

    # Option 2 and a strategy choice on the screen, then Recalculate.
    out = os.path.join(tmp, "summary")
    r = run("exchange", sample, "--report", "summary1", "--out", out, "--pledge", "150",
            "--strategy", "0", "--currency", "\u00a3")
    check(r.returncode == 0, f"exchange with options: {r.returncode} {r.stderr!r}")
    if r.returncode == 0:
        check(sorted(os.listdir(out)) == sorted(["client.dat", "info.sum", "cname.sum", "apr.sum",
                                                 "bal.sum", "pmt.sum", "min.sum", "int.sum"]),
              f"summary1 files: {sorted(os.listdir(out))}")
        info = open(os.path.join(out, "info.sum"), "rb").read().split(b"\r\n")
        check(info[0] == b"Payoff Strategy:  Annual Percentage Rate", f"strategy line {info[0]!r}")
        check(info[1] == b"Pledge Money:  \xa3150", f"pledge line {info[1]!r}")
        check(info[14] == b"\xa33,995", f"pmts + pledge line {info[14]!r}")
        payoff = json.loads(run("payoff", sample, "--strategy", "0", "--pledge", "150").stdout)
        check(info[9] == b"\xa3" + f"{payoff['accelPaid']:,}".encode(), f"accel paid {info[9]!r}")
        names = open(os.path.join(out, "cname.sum"), "rb").read().decode("cp1252").split("\r\n")[:-1]
        check(names == payoff["order"], f"order {names}")

    # --pledge 0 is option 2 with amount 0, even though 0 is what the option holds at first.
    check(json.loads(run("show", sample).stdout)["pledge"] > 0, "the sample plan has a pledge")
    zero = json.loads(run("payoff", sample, "--pledge", "0").stdout)
    check(zero["accelMonths"] == zero["zeroPledgeMonths"], f"payoff --pledge 0: {zero}")
    out = os.path.join(tmp, "zero")
    r = run("exchange", sample, "--report", "summary1", "--out", out, "--pledge", "0")
    info = open(os.path.join(out, "info.sum"), "rb").read().split(b"\r\n") if r.returncode == 0 else []
    check(info[1:2] == [b"Pledge Money:  $0"] and info[18:19] == [str(zero["accelMonths"]).encode()],
          f"exchange --pledge 0: {r.returncode} {info[1:2]} {info[18:19]}")

    # Wealth beyond the 64-bit range is printed with all its digits, not held at the largest.
    rich = os.path.join(tmp, "rich.qnta")
    open(rich, "wb").write(one_loan_plan(0.01, 999999999.99, 100000))
    out = os.path.join(tmp, "rich")
    r = run("exchange", rich, "--report", "profile", "--out", out, "--pledge", "2000000000",
            "--wealth-rate", "99.99")
    wealth = open(os.path.join(out, "wealth.dat"), "rb").read().split(b"\r\n") if r.returncode == 0 else []
    tags = open(os.path.join(out, "taglist.dat"), "rb").read().split(b"\r\n") if r.returncode == 0 else []
    i = 99.99 / 1200  # the program holds the rate as a 6-byte real: close, not equal
    expected = ((1 + i) ** 360 - 1) / i * 2000100000
    check(len(wealth) == 31 and abs(int(wealth[29]) / expected - 1) < 1e-9
          and tags[4] == b"$" + wealth[29], f"wealth beyond 64 bits: {r.returncode} {wealth[29:30]} {tags[4:5]}")

    # The wealth rate is refused outside the interest rate dialog's range.
    for rate, code in (("0", 1), ("100", 1), ("12.5", 0), ("abc", 1)):
        r = run("exchange", sample, "--report", "profile", "--out", os.path.join(tmp, "p" + rate),
                "--wealth-rate", rate)
        check(r.returncode == code, f"--wealth-rate {rate}: {r.returncode} {r.stderr!r}")
    r = run("exchange", sample, "--report", "profile", "--out", os.path.join(tmp, "pc"),
            "--currency", "EUR")
    check(r.returncode == 2, f"--currency EUR: {r.returncode}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("payoff commands: all checks passed")
