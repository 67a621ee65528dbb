#!/usr/bin/env python3
"""Times "Start" in the program's window against logwer-check over the same 100,000 logs.

Builds (or brings up to date) a Release build of the program and its benchmark helper, generates
the folder under bench/data/ when it is missing, then lets bench-window-start (window_start_posix.cpp)
alternate the two over the same folder and settings, after one warm-up round: logwer-check as a
child process, timed from its start to its end, and "Start" in the main window on Qt's offscreen
platform, timed from the press to the box that ends the run. Prints the median times and their
ratio. Exits with 1 when the window takes more than 1.5 times as long as logwer-check.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
from pathlib import Path

import run

MAX_RATIO = 1.5
WORKLOAD = {"name": "c", "logs": 100000, "records": 10}


def build(build_dir):
    """Brings the Release build up to date; returns the paths of logwer-check and the helper."""
    if not (build_dir / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", str(run.ROOT), "-B", str(build_dir), "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release", "-DLOGWER_BUILD_TESTS=OFF",
                        "-DLOGWER_BUILD_BENCH=ON"], check=True)
    subprocess.run(["cmake", "--build", str(build_dir), "--target", "logwer-check",
                    "bench-window-start", "-j", "8"], check=True)
    return (build_dir / "src" / "cli" / "logwer-check",
            build_dir / "bench" / "bench-window-start")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", type=Path, default=run.ROOT / "build-bench-window",
                        help="Release build directory (default: build-bench-window)")
    parser.add_argument("--rounds", type=int, default=5, help="timed rounds (default: 5)")
    args = parser.parse_args()
    if args.rounds < 1:
        parser.error("--rounds must be at least 1")

    check, helper = build(args.build_dir.resolve())
    folder = run.ensure_data(WORKLOAD["name"], WORKLOAD["logs"], WORKLOAD["records"])
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C")
    result = subprocess.run([str(helper), str(check), str(folder), str(args.rounds + 1)],
                            env=environment, stdout=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit(f"bench-window-start failed with status {result.returncode}")
    rounds = [tuple(float(x) for x in line.split()) for line in result.stdout.splitlines()][1:]
    if (folder / "_logwer.txt").stat().st_size != 0:
        sys.exit("a generated record failed the criteria")

    check_median = statistics.median(r[0] for r in rounds)
    window_median = statistics.median(r[1] for r in rounds)
    figures = {
        "logs": WORKLOAD["logs"], "rounds": args.rounds, "check_median_s": check_median,
        "window_median_s": window_median, "ratio": window_median / check_median,
    }
    figures["passed"] = figures["ratio"] <= MAX_RATIO
    print(f"{WORKLOAD['logs']} logs, {args.rounds} rounds")
    print(f"  logwer-check   median {check_median:.3f} s")
    print(f"  Start          median {window_median:.3f} s")
    print(f"  ratio          {figures['ratio']:.2f} (target <= {MAX_RATIO:g})")
    print(f"  {'PASS' if figures['passed'] else 'FAIL'}", flush=True)
    run.RESULTS.mkdir(parents=True, exist_ok=True)
    (run.RESULTS / "window.json").write_text(json.dumps(figures, indent=2) + "\n")
    return 0 if figures["passed"] else 1


if __name__ == "__main__":
    sys.exit(main())
