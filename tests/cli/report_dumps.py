#!/usr/bin/env python3
"""Expected pages of every report: each tests/data/reports/*.dump file starts with the
tavixcli command that prints it (paths relative to tests/data), followed by the page dump
that command must print. Every report that `tavixcli report --list` names needs at least
one such file; a missing one fails. With --update the files are rewritten from the
program's output (review the difference before committing it)."""
import json
import os
import shlex
import subprocess
import sys
import tempfile

cli, data = sys.argv[1], sys.argv[2]
update = "--update" in sys.argv[3:]
folder = os.path.join(data, "reports")
failures = []

with tempfile.TemporaryDirectory() as tmp:
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"), TZ="UTC", LANG="C.UTF-8")
    env.pop("DISPLAY", None)
    listed = subprocess.run([cli, "report", "--list"], capture_output=True, text=True, env=env)
    kinds = json.loads(listed.stdout)["reports"]
    covered = set()
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".dump"):
            continue
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8", newline="") as f:
            command, _, expected = f.read().partition("\n")
        args = shlex.split(command)
        if args[:1] != ["tavixcli"]:
            failures.append(f"{name}: the first line is not a tavixcli command")
            continue
        args = [os.path.join(data, a) if os.path.exists(os.path.join(data, a)) else a
                for a in args[1:]]
        if args[0] == "report":
            covered.add(args[1])
        elif "--report" in args:
            covered.add(args[args.index("--report") + 1])
        elif args[:2] == ["print", "calc"]:
            covered.add("calc")
        run = subprocess.run([cli, *args], capture_output=True, text=True, env=env, timeout=120)
        if run.returncode != 0:
            failures.append(f"{name}: exit {run.returncode} {run.stderr!r}")
            continue
        if update:
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(command + "\n" + run.stdout)
        elif run.stdout != expected:
            got, want = run.stdout.splitlines(), expected.splitlines()
            line = next((i for i, (g, w) in enumerate(zip(got, want)) if g != w),
                        min(len(got), len(want)))
            failures.append(f"{name}: line {line + 2} differs:\n  got  "
                            f"{got[line] if line < len(got) else '(end)'}\n  want "
                            f"{want[line] if line < len(want) else '(end)'}")
    for kind in kinds:
        if kind not in covered:
            failures.append(f"no expected dump for the report {kind} in {folder}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
