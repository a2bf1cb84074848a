#!/usr/bin/env python3
"""Damaged and hostile plan files through every tavixcli command that reads a plan: each run
ends within a fixed time with a clear exit code and message, never with a crash, and never
prints or writes a saturated 64-bit figure."""
import math
import os
import struct
import subprocess
import sys
import tempfile

cli, data = sys.argv[1:3]
TIME_LIMIT = 60  # seconds a single run may take, even under the address sanitizer
SATURATED = (b"9223372036854775807", b"9223372036854775808")
failures = []

sample = open(os.path.join(data, "reference", "sample10.qnta"), "rb").read()


def real6(value):
    """A plan file's 6-byte real."""
    if value == 0:
        return bytes(6)
    m, e = math.frexp(abs(value))
    fraction = round((2 * m - 1) * 2**39)
    if fraction == 2**39:
        fraction, e = 0, e + 1
    raw = bytes([e + 128]) + fraction.to_bytes(5, "little")
    if value < 0:
        raw = raw[:5] + bytes([raw[5] | 0x80])
    return raw


def patched(*changes):
    raw = bytearray(sample)
    for offset, value in changes:
        raw[offset:offset + len(value)] = value
    return bytes(raw)


APR, BALANCE, PAYMENT, MINIMUM, RATIO = 410, 590, 770, 950, 1130
SIGNATURE = (17, b"tvx")
hostile = {
    "truncated by one": sample[:-1],
    "truncated to 100 bytes": sample[:100],
    "empty": b"",
    "lengthened by one": sample + b"\0",
    "doubled": sample * 2,
    "count -1": patched((13, struct.pack("<i", -1))),
    "count 31": patched((13, struct.pack("<i", 31))),
    "count 255": patched((13, struct.pack("<i", 255))),
    "month 0": patched((0, b"\0")),
    "month 13": patched((0, b"\x0d")),
    "strategy 255": patched((5, b"\xff")),
    "Real6 with a zero exponent": patched((BALANCE, b"\0\xff\xff\xff\xff\x7f")),
    "Real6 of the largest exponent": patched((BALANCE, b"\xff\xff\xff\xff\xff\x7f"),
                                              (PAYMENT, b"\xff\xff\xff\xff\xff\x7f")),
    "Real6 of the smallest exponent": patched((PAYMENT, b"\x01\0\0\0\0\0"),
                                               (MINIMUM, b"\x01\0\0\0\0\0")),
    "negative Real6 everywhere": patched(*[(o, real6(-1e9)) for o in (APR, BALANCE, PAYMENT,
                                                                       MINIMUM, RATIO)]),
    "a name longer than its field": patched((20, b"\xff")),
    "client strings longer than their field": patched((1340, b"\xff"), (1421, b"\xff")),
    "all 0x00": bytes(len(sample)),
    "all 0xFF": b"\xff" * len(sample),
    "all 0x00 but the signature": patched(*[(0, bytes(len(sample))), SIGNATURE]),
    "all 0xFF but the signature": patched(*[(0, b"\xff" * len(sample)), SIGNATURE]),
    "a rate of 1e30": patched((APR, real6(1e30))),
    "a balance of 1e30": patched((BALANCE, real6(1e30)), (PAYMENT, real6(1e30))),
    "a pledge of 1e30": patched((6, real6(1e30))),
}

with tempfile.TemporaryDirectory() as tmp:
    for name, content in hostile.items():
        plan = os.path.join(tmp, "plan.qnta")
        open(plan, "wb").write(content)
        out = os.path.join(tmp, "out")
        commands = [
            ["show", plan], ["sort", plan], ["payoff", plan], ["payoff", plan, "--schedule"],
            ["target", plan, "--months", "12"], ["analyze", plan, "--debt", "1"],
            ["exchange", plan, "--report", "summary1", "--out", out],
            ["exchange", plan, "--report", "payment", "--out", out],
            ["exchange", plan, "--report", "analysis", "--debt", "1", "--out", out],
            ["export-csv", plan, "--what", "payments", "--out", os.path.join(out, "p.csv")],
        ]
        for args in commands:
            what = f"{name}: {' '.join(args[:1] + args[2:])}"
            try:
                r = subprocess.run([cli, *args], capture_output=True, timeout=TIME_LIMIT)
            except subprocess.TimeoutExpired:
                failures.append(f"{what}: still running after {TIME_LIMIT} s")
                continue
            if r.returncode not in (0, 1, 2):
                failures.append(f"{what}: exit {r.returncode} {r.stderr[-300:]!r}")
            elif r.returncode != 0 and not r.stderr.strip():
                failures.append(f"{what}: exit {r.returncode} without a message")
            written = [r.stdout]
            if os.path.isdir(out):
                for f in os.listdir(out):
                    written.append(open(os.path.join(out, f), "rb").read())
            if any(s in w for w in written for s in SATURATED):
                failures.append(f"{what}: a saturated figure (exit {r.returncode})")
            subprocess.run(["rm", "-rf", out])

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"hostile plans: {len(hostile)} files through every command, all ended cleanly")
