#!/usr/bin/env python3
"""scripts/balance for one simulated hour of the casual player, seed 1, as a user runs it:
the minute rows have the columns the plots and the tuning read, the tutorial ends and stays
ended, the money grows after it, and the three plots and the targets page are written.

    balance_smoke_test.py SOURCE_TREE BINARY
"""

import csv
import math
import os
import subprocess
import sys
import tempfile

# The columns the balance work reads; a renamed or lost one breaks the plots.
REQUIRED = ("minute", "tutorial", "money_log10", "income_log10", "earned_log10", "best_rank", "purchases",
            "gifts_opened", "thieves_met", "fights_won", "fights_lost", "boosters_used", "cheapest_price_log10")
HOURS = 1

failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text)


def number(text):
    return float("nan") if text == "nan" else float(text)


def main():
    source, binary = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        out, runs = os.path.join(tmp, "out"), os.path.join(tmp, "runs")
        done = subprocess.run([sys.executable, os.path.join(source, "scripts", "balance"), "--binary", binary,
                               "--hours", str(HOURS), "--seeds", "1", "--strategies", "casual", "--out", out,
                               "--runs", runs], capture_output=True, text=True)
        if done.returncode != 0:
            print(done.stdout, done.stderr)
            fail(f"scripts/balance exited {done.returncode}")
            return 1

        with open(os.path.join(runs, "casual-1.csv"), newline="") as f:
            reader = csv.DictReader(f)
            missing = [c for c in REQUIRED if c not in reader.fieldnames]
            if missing:
                fail(f"the minute rows lack {missing}")
                return 1
            rows = list(reader)
        if [int(r["minute"]) for r in rows] != list(range(1, HOURS * 60 + 1)):
            fail(f"not one row a minute for {HOURS} h: minutes {[r['minute'] for r in rows][:5]}...")

        tutorial = [r["tutorial"] == "1" for r in rows]
        if not tutorial[0]:
            fail("the first minute is not in the tutorial: the game did not start fresh")
        if all(tutorial):
            fail("the tutorial never ended in an hour")
        else:
            end = tutorial.index(False)
            if any(tutorial[end:]):
                fail(f"the tutorial ended at minute {end + 1} and came back")
            money_at_end = number(rows[end]["money_log10"])
            last = number(rows[-1]["money_log10"])
            if not (last > money_at_end):
                fail(f"money did not grow after the tutorial: log10 {money_at_end} at its end, {last} at the hour")
            earned = [number(r["earned_log10"]) for r in rows[end:]]
            if any(b < a for a, b in zip(earned, earned[1:])):
                fail("money earned so far went down")
            if int(rows[-1]["purchases"]) <= int(rows[end]["purchases"]):
                fail("the casual player bought nothing after the tutorial")
            if not math.isfinite(number(rows[-1]["income_log10"])) and int(rows[-1]["thieves_met"]) == 0:
                fail("no income in the last minute without a thief")

        for name in ("money.png", "rank.png", "events.png"):
            path = os.path.join(out, name)
            with open(path, "rb") if os.path.exists(path) else open(os.devnull, "rb") as f:
                if f.read(8) != b"\x89PNG\r\n\x1a\n":
                    fail(f"{name} is not a PNG picture")
        targets = os.path.join(out, "targets.md")
        if not os.path.exists(targets) or "tutorial ends" not in open(targets).read():
            fail("targets.md does not list the casual player's targets")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
