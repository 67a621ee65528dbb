#!/usr/bin/env python3
"""Holds logwer-score's results of simulated contests against the contests' rules, log by log.

    scored_contests.py LOGWER_SCORE CONTESTS_DIR

For each contest whose rules are shipped (CQ WW DX, CQ WPX, ARRL DX, IARU HF, the Kansas QSO
Party, UMB, SP DX), makes a busy simulated contest with bench/contest_simulator.py, runs
logwer-score on it with the shipped definition, holds its crosscheck.json against the truth
(bench/compare_truth.py) and its results.csv against bench/contest_scorer.py, which scores and
ranks every log as the published rules say: points, multipliers, bonus, score, category, place,
and place in each ranking. Exits with 77 (skipped) when hamradio-files is not installed.
"""

import contextlib
import io
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))

import compare_truth  # noqa: E402
import contest_scorer  # noqa: E402
import contest_simulator  # noqa: E402

# simulator contest, definition, seed
CONTESTS = [("cq-ww-dx", "cq-ww-dx", 3), ("cq-wpx", "cq-wpx", 4), ("arrl-dx", "arrl-dx", 5),
            ("iaru-hf", "iaru-hf", 6), ("kansas-qso-party", "kansas-qso-party", 7),
            ("umb", "umb", 8), ("spdx", "sp-dx-contest", 9)]
BUSY = ["--logs", "150", "--contacts-per-log", "60", "--busted-call", "0.04",
        "--busted-exchange", "0.04", "--nil", "0.04", "--dupe", "0.03", "--invalid", "0.02",
        "--clock", "0.1", "--jobs", "1"]
SKIPPED = 77


def check(program, definitions, contest, definition, seed, scratch):
    folder = scratch / contest
    with contextlib.redirect_stdout(io.StringIO()):
        contest_simulator.main([str(folder), "--contest", contest, "--seed", str(seed)] + BUSY)
    out = scratch / (contest + "-results")
    run = subprocess.run([program, "--contest", str(definitions / (definition + ".toml")),
                          "--lang", "en", "--out", str(out), str(folder)],
                         capture_output=True, text=True)
    if run.returncode != 0:
        print(f"{contest}: logwer-score exited with {run.returncode}: {run.stderr}")
        return False
    report = io.StringIO()
    with contextlib.redirect_stdout(report):
        truth = compare_truth.main([str(folder / "truth.json"), str(out / "crosscheck.json")])
        scored = contest_scorer.main([contest, str(folder), str(out / "results.csv"),
                                      str(out / "crosscheck.json")])
    lines = report.getvalue().splitlines()
    print(f"== {contest}, seed {seed}: {lines[-1]}")
    if truth != 0 or scored != 0:
        print("\n".join(lines))
    return truth == 0 and scored == 0


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if not contest_simulator.MASTER_SCP.exists():
        print(f"{contest_simulator.MASTER_SCP} is missing: apt-get install hamradio-files")
        return SKIPPED
    program, definitions = argv[0], Path(argv[1])
    good = True
    with tempfile.TemporaryDirectory(prefix="logwer-scored-") as scratch:
        for contest, definition, seed in CONTESTS:
            good = check(program, definitions, contest, definition, seed, Path(scratch)) and good
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
