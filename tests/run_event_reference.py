#!/usr/bin/env python3
"""Runs a plan-events reference scenario: adds its events to a copy of its plan with
`tavixcli events`, then compares `payoff` (and `target --months 12` where given) of the
extended plan with the expected figures (the keys listed there)."""
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_reference import compare  # noqa: E402


def run(cli, args):
    done = subprocess.run([cli] + args, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(args)}: exit {done.returncode}: {done.stderr}")
    return json.loads(done.stdout)


def main():
    cli, scenario_file = sys.argv[1:3]
    with open(scenario_file) as f:
        scenario = json.load(f)
    here = os.path.dirname(os.path.abspath(scenario_file))
    with tempfile.TemporaryDirectory() as tmp:
        plan = os.path.join(tmp, "plan.qnta")
        shutil.copyfile(os.path.join(here, scenario["plan"]), plan)
        original = open(plan, "rb").read()
        extended = os.path.join(tmp, "plan.qntx")
        for command in scenario["events"]:
            words = shlex.split(command)
            assert words[0] == "tavixcli"
            out = run(cli, [plan if w == "PLAN" else w for w in words[1:]])
            if out.get("written") != extended:
                raise SystemExit(f"{command}: wrote {out.get('written')!r}, want {extended!r}")
        if open(plan, "rb").read() != original:
            raise SystemExit("the .qnta plan was changed")
        listed = run(cli, ["events", extended])["events"]
        if len(listed) != len(scenario["events"]):
            raise SystemExit(f"{len(listed)} events listed, want {len(scenario['events'])}")
        failures = []
        for name, args in (("payoff", ["payoff", extended]),
                           ("target12", ["target", extended, "--months", "12"])):
            want = scenario["expected"].get(name)
            if want is None:
                continue
            got = run(cli, args)
            got = {k: got[k] for k in want if k in got}
            err = compare(got, want, name)
            if err:
                failures.append(err)
        for line in failures:
            print(line)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
