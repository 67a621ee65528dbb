#!/usr/bin/env python3
"""Times logwer-score on two logs whose every contact is a candidate of thousands of others.

Two stations work each other once a minute for days, and the contest lets repeats count after a
minute and two logs' times of one contact differ by a day (tolerance 1440): each contact lies
within the tolerance of some 2,880 of the other log's. The cross-check must still match them one
to one, the nearest first, and keep only a few of the readings the logs allow, so that its time,
memory and crosscheck.json grow with the contacts and not with their candidates. For each size
(2,000, 4,000 and 8,000 contacts a log) it prints the median wall time of the whole run, its peak
resident memory, the size of crosscheck.json and the time and bytes per contact, then how they
grow from the smallest size to the largest; with --against, another logwer-score (main's, say)
runs once on each size beside it, given up after --timeout seconds. Figures go to
bench/results/wide_tolerance.json.
"""

import argparse
import datetime
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
from pathlib import Path

from run import run_once  # bench/run.py: one run through bench-measure
from score import build   # bench/score.py: the Release build

ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "bench" / "data" / "wide-tolerance"
RESULTS = ROOT / "bench" / "results"
SIZES = [2000, 4000, 8000]

CONTEST = """name = "Wide"
[qso]
sent = ["rst", "serial"]
received = ["rst", "serial"]
[field.rst]
pattern = '\\d{2,3}'
compare = "ignore"
[field.serial]
pattern = '\\d{1,5}'
compare = "number"
[dupes]
repeat-after = 1
[cross-check]
tolerance = 1440
"""


def make_folder(contacts):
    """Two logs of the given number of contacts with each other, a minute apart."""
    folder = DATA / f"logs-{contacts}"
    if folder.is_dir():
        return folder
    folder.mkdir(parents=True)
    start = datetime.datetime(2024, 3, 16)
    for own, other in (("SP1AAA", "SP2BBB"), ("SP2BBB", "SP1AAA")):
        rows = ["START-OF-LOG: 3.0", f"CALLSIGN: {own}"]
        for i in range(contacts):
            stamp = (start + datetime.timedelta(minutes=i)).strftime("%Y-%m-%d %H%M")
            rows.append(f"QSO: 3510 CW {stamp} {own} 599 {i + 1} {other} 599 {i + 1}")
        rows.append("END-OF-LOG:")
        (folder / f"{own}.cbr").write_text("\r\n".join(rows) + "\r\n", encoding="ascii")
    return folder


def run(program, folder, out):
    return [str(program), "--contest", str(DATA / "wide.toml"), "--out", str(out), str(folder)]


def against(measure, program, folder, timeout):
    """One run of another program: its time and peak memory, or None past the timeout, when it
    and the program it started are ended together."""
    out = DATA / "out-against"
    child = subprocess.Popen([str(measure), *run(program, folder, out)], cwd=ROOT,
                             stdout=subprocess.PIPE, text=True, start_new_session=True)
    try:
        output, _ = child.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, signal.SIGKILL)
        child.communicate()
        return None
    finally:
        shutil.rmtree(out, ignore_errors=True)
    seconds, peak_kb, status = output.split()
    if child.returncode != 0 or int(status) != 0:
        sys.exit(f"{program} failed with status {status}")
    return {"seconds": float(seconds), "peak_mb": int(peak_kb) / 1024.0}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", type=Path, default=ROOT / "build-bench",
                        help="Release build directory (default: build-bench)")
    parser.add_argument("--rounds", type=int, default=5, help="timed rounds (default: 5)")
    parser.add_argument("--against", type=Path, metavar="PROGRAM",
                        help="another logwer-score to run once on each size beside this one")
    parser.add_argument("--timeout", type=float, default=600.0,
                        help="seconds after which the other program is given up (default: 600)")
    args = parser.parse_args()
    if args.rounds < 1:
        parser.error("--rounds must be at least 1")
    score, measure, _ = build(args.build_dir.resolve())
    DATA.mkdir(parents=True, exist_ok=True)
    (DATA / "wide.toml").write_text(CONTEST, encoding="ascii")
    figures = []
    for contacts in SIZES:
        folder = make_folder(contacts)
        out = DATA / "out"
        run_once(measure, run(score, folder, out), ROOT)  # warms the page cache
        times, peaks = [], []
        for _ in range(args.rounds):
            seconds, status, peak = run_once(measure, run(score, folder, out), ROOT)
            if status != 0:
                sys.exit(f"{score} failed with status {status}")
            times.append(seconds)
            peaks.append(peak)
        total = 2 * contacts
        size = {"contacts": total, "median_s": statistics.median(times),
                "peak_mb": max(peaks), "json_bytes": (out / "crosscheck.json").stat().st_size}
        size["ns_per_contact"] = 1e9 * size["median_s"] / total
        size["json_bytes_per_contact"] = size["json_bytes"] / total
        print(f"{total:>6} contacts: {size['median_s']:7.3f} s, {size['peak_mb']:6.1f} MB, "
              f"crosscheck.json {size['json_bytes'] / 1e6:6.2f} MB "
              f"({size['ns_per_contact']:7.0f} ns and {size['json_bytes_per_contact']:5.0f} bytes "
              f"a contact)", flush=True)
        if args.against:
            other = against(measure, args.against, folder, args.timeout)
            size["against"] = other
            print(f"        {args.against}: " + (f"{other['seconds']:7.3f} s, "
                                                 f"{other['peak_mb']:6.1f} MB" if other else
                                                 f"over {args.timeout:g} s, given up"),
                  flush=True)
        figures.append(size)
        shutil.rmtree(out, ignore_errors=True)
    smallest, largest = figures[0], figures[-1]
    print(f"growth from {smallest['contacts']} to {largest['contacts']} contacts "
          f"({largest['contacts'] / smallest['contacts']:.0f} times): time "
          f"{largest['median_s'] / smallest['median_s']:.1f} times, crosscheck.json "
          f"{largest['json_bytes'] / smallest['json_bytes']:.1f} times")
    RESULTS.mkdir(parents=True, exist_ok=True)
    (RESULTS / "wide_tolerance.json").write_text(json.dumps({"sizes": figures}, indent=2) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
