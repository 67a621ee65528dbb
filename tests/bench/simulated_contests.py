#!/usr/bin/env python3
"""Holds logwer-score's cross-check against the truth of simulated contests.

    simulated_contests.py LOGWER_SCORE SPDX_DEFINITION GENERIC_DEFINITION [VHF_DEFINITION]

Makes a busy SP DX Contest and a busy generic one with bench/contest_simulator.py, at a size where
every class of contact and every kind of planted error occurs (among them dupes that are the only
line of their contact, X-QSO lines, calls busted into no call, clocks off beyond the tolerance
and logs sent twice), runs logwer-score on each and holds its crosscheck.json against the truth
with bench/compare_truth.py: every planted error must be found and none invented, the lines the
logs cannot decide aside, and each log's clock offset and the log that replaced it as found. With
VHF_DEFINITION, a busy VHF contest too, its logs in EDI and again in ADIF, whose every log's score
must also be the one bench/distance_score.py reckons by the Handbook's formula. Exits with 77
(skipped) when hamradio-files, which all need, is not installed.
"""

import contextlib
import io
import json
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))

import compare_truth  # noqa: E402
import contest_simulator  # noqa: E402
import distance_score  # noqa: E402

BUSY = ["--logs", "300", "--contacts-per-log", "60", "--busted-call", "0.05",
        "--busted-exchange", "0.05", "--nil", "0.05", "--dupe", "0.04", "--invalid", "0.03",
        "--clock", "0.2", "--uniques", "0.4", "--jobs", "1"]
ERRORS = ("busted-call", "busted-exchange", "nil", "dupe", "invalid", "clock", "no-log", "x-qso",
          "dupe-evidence", "busted-into-no-call", "resent")
SKIPPED = 77


def check(program, definition, contest, seed, scratch, log_format="cabrillo"):
    folder = scratch / f"{contest}-{log_format}"
    with contextlib.redirect_stdout(io.StringIO()):
        contest_simulator.main([str(folder), "--contest", contest, "--seed", str(seed),
                                "--format", log_format] + BUSY)
    with open(folder / "truth.json", encoding="ascii") as file:
        summary = json.load(file)["summary"]
    missing = [c for c, n in summary["classes"].items() if n == 0]
    # EDI and ADIF hold no line that claims nothing: their contests plant no X-QSO lines.
    errors = [e for e in ERRORS if log_format == "cabrillo" or e != "x-qso"]
    missing += [e for e in errors if summary["planted"].get(e, {}).get("planted", 0) == 0]
    if missing:
        print(f"{contest}: the simulated contest lacks {', '.join(missing)}; make it larger")
        return False
    out = scratch / f"{contest}-{log_format}-results"
    run = subprocess.run([program, "--contest", definition, "--lang", "en", "--out", str(out),
                          str(folder)], capture_output=True, text=True)
    if run.returncode != 0:
        print(f"{contest}: logwer-score exited with {run.returncode}: {run.stderr}")
        return False
    report = io.StringIO()
    with contextlib.redirect_stdout(report):
        status = compare_truth.main([str(folder / "truth.json"), str(out / "crosscheck.json")])
    if contest_simulator.CONTESTS[contest].locators:
        with contextlib.redirect_stdout(report):
            scores = distance_score.main([str(folder), str(out / "results.csv")])
        status = status or scores
    print(f"== {contest} ({log_format}), seed {seed}: {summary['qso_lines']} QSO lines, "
          f"{summary['planted_errors']} planted errors, "
          f"{summary['undecidable_lines']} undecidable lines\n{report.getvalue()}")
    return status == 0


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    if not contest_simulator.MASTER_SCP.exists():
        print(f"{contest_simulator.MASTER_SCP} is missing: apt-get install hamradio-files")
        return SKIPPED
    program, spdx, generic = argv[:3]
    with tempfile.TemporaryDirectory(prefix="logwer-simulated-") as scratch:
        good = check(program, spdx, "spdx", 1, Path(scratch))
        good = check(program, generic, "generic", 2, Path(scratch)) and good
        for log_format in ("edi", "adif") if len(argv) == 4 else ():
            good = check(program, argv[3], "vhf", 3, Path(scratch), log_format) and good
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
