#!/usr/bin/env python3
"""Times the whole logwer-score run against `wc -l` over simulated contests of growing size.

The contests come from bench/contest_simulator.py (SP DX Contest, 550 QSO lines a log, planted
errors at the simulator's default rates, a station in seven without a log), made once under
bench/data/results-<LOGS>/. For each size, after one warm-up run of each so that both read from
the page cache, logwer-score (reading, cross-check, scoring, and writing every report,
results.csv, results.html and crosscheck.json) and `wc -l` over the same files run alternately,
on all the machine's processors and again held to two (taskset -c 0,1), as CI machines have. It
prints their median wall times, the ratio, logwer-score's peak resident memory per contact, and
how its time and memory per contact grow from the smallest contest to the largest. A VHF contest
of 2,000 EDI logs (bench/score.py makes it) is timed the same way, by the definition
contests/iaru-r1-vhf.toml. With --against, another logwer-score (one built from main, say) runs
alternately with this one over the same SP DX contests on all processors, and the ratio of their
medians shows what this tree's changes cost. Exits with 1 when the largest contest or the EDI one
misses a target.

With --conditions it also times, on the largest contest, the definition at its plainest (the
categories of its header tags alone, no rankings, every contact scored whatever the entry) against
the same rules told by every kind of condition: the shipped definition's own categories, rankings
and entry, and its places (own-country, worked-country) told by the exchange sent and received
(sent-has, received-has), which say the same in the SP DX Contest. Target: at most 1.2 times the
plain definition's processor time (the wall times are shown too).
"""

import argparse
import json
import resource
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

from run import alternate, run_once  # bench/run.py: the alternating timed runs
# bench/score.py: the Release build, the alternating timed runs, the simulated VHF contest
from score import VHF_CONTEST, VHF_LOGS, build, ensure_vhf_contest, timed

ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "bench" / "data"
RESULTS = ROOT / "bench" / "results"
SIMULATOR = ROOT / "bench" / "contest_simulator.py"
CONTEST = ROOT / "contests" / "sp-dx-contest.toml"
CTY = Path("/usr/share/hamradio-files/cty.dat")

MAX_RATIO = 10.0
MAX_BYTES_PER_CONTACT = 150.0
MAX_CONDITIONS_RATIO = 1.2

CONTACTS_PER_LOG = 550
SIZES = [1000, 2500, 5000, 10000]
SEED = 1


def simulator_options(logs):
    # About one station in seven on the air sends no log, as in large contests.
    return ["--logs", str(logs), "--stations", str(logs * 115 // 100),
            "--contacts-per-log", str(CONTACTS_PER_LOG), "--seed", str(SEED)]


def ensure_contest(logs):
    """The simulated contest of that many logs, made anew when the simulator or its options
    changed since it was made; returns the folder and the names of its logs."""
    folder = DATA / f"results-{logs}"
    options = simulator_options(logs)
    stamp_text = f"{SIMULATOR.stat().st_mtime_ns} {' '.join(options)}\n"
    stamp = DATA / f"results-{logs}.stamp"
    if not stamp.exists() or stamp.read_text() != stamp_text or not folder.is_dir():
        print(f"simulating a contest of {logs} logs ...", flush=True)
        started = time.perf_counter()
        shutil.rmtree(folder, ignore_errors=True)
        subprocess.run([sys.executable, str(SIMULATOR), str(folder), *options], check=True,
                       stdout=subprocess.DEVNULL)
        stamp.write_text(stamp_text)
        print(f"  done in {time.perf_counter() - started:.1f} s", flush=True)
    names = sorted(p.name for p in folder.iterdir() if p.suffix in (".cbr", ".log"))
    return folder, names


def contacts_in(folder, names):
    count = 0
    for name in names:
        with open(folder / name, "rb") as log:
            count += sum(1 for line in log if line.startswith(b"QSO:"))
    return count


def edi_contacts_in(folder, names):
    count = 0
    for name in names:
        with open(folder / name, "rb") as log:
            count += sum(1 for line in log if line.count(b";") >= 9)
    return count


def bench_against(other, run, measure, rounds):
    """This logwer-score against another over the same contest, alternately, on all
    processors: both medians, their ratio and both peaks."""
    other_times, times, peaks = alternate(measure, other, run, rounds, ROOT)
    _, _, other_peak = run_once(measure, other, ROOT)
    figures = {"other_median_s": statistics.median(other_times),
               "median_s": statistics.median(times), "other_peak_mb": other_peak,
               "peak_mb": max(peaks)}
    figures["ratio"] = figures["median_s"] / figures["other_median_s"]
    print(f"against {other[0]}:\n  {'the other':<28}median {figures['other_median_s']:.3f} s, "
          f"peak {other_peak:.1f} MB\n  {'this one':<28}median {figures['median_s']:.3f} s, "
          f"peak {figures['peak_mb']:.1f} MB\n  ratio                       "
          f"{figures['ratio']:.2f}", flush=True)
    return figures


def bench_size(logs, score, measure, rounds, against=None, edi=False):
    folder, names = ensure_vhf_contest("edi") if edi else ensure_contest(logs)
    contacts = (edi_contacts_in if edi else contacts_in)(folder, names)
    size = sum((folder / n).stat().st_size for n in names)
    kind = "EDI logs of a VHF contest" if edi else "logs"
    print(f"\n{len(names)} {kind}, {contacts} contacts, {size / 1e6:.0f} MB", flush=True)
    tag = f"results-edi-{logs}" if edi else f"results-{logs}"
    names_file = DATA / f"{tag}.files0"
    names_file.write_bytes(b"".join(str(folder / n).encode() + b"\0" for n in names))
    out = DATA / f"{tag}-out"
    wc = ["wc", "-l", f"--files0-from={names_file}"]
    run = [str(score), "--contest", str(VHF_CONTEST if edi else CONTEST), "--out", str(out),
           str(folder)]
    figures = {"logs": len(names), "contacts": contacts, "bytes": size}
    two = ["taskset", "-c", "0,1"]
    for key, label, prefix in (("all_cpus", "all processors", []),
                               ("two_cpus", "held to 2 processors (taskset -c 0,1)", two)):
        figures[key] = timed(label, prefix + wc, prefix + run, measure, rounds, contacts,
                             MAX_RATIO, MAX_BYTES_PER_CONTACT, "logwer-score")
        figures[key]["ns_per_contact"] = 1e9 * figures[key]["score_median_s"] / contacts
    if against and not edi:
        other = [str(against), "--contest", str(CONTEST), "--out", str(out) + "-against",
                 str(folder)]
        figures["against"] = bench_against(other, run, measure, rounds)
        shutil.rmtree(str(out) + "-against", ignore_errors=True)
    return figures


def plain_definition(text):
    """The SP DX definition without its own categories, rankings and entry: its categories are
    then the values of four header tags, and every contact scores."""
    text = text[:text.index("\n[[category]]")] + "\n"
    text = text.replace('\n[score]\nentry = ["band", "mode"]\n', "\n")
    return text.replace("\n[categories.permitted]",
                        '\n[categories]\nresults-by = ["CATEGORY-OPERATOR", "CATEGORY-BAND", '
                        '"CATEGORY-MODE", "CATEGORY-POWER"]\n\n[categories.permitted]')


def exchange_definition(text):
    """The SP DX definition with its places told by the exchange: a station sends a province
    when it is in Poland, so each own-country = "SP" is sent-has = ["province"] and each
    worked-country = "SP" received-has = ["province"]."""
    return (text.replace('own-country = "SP"', 'sent-has = ["province"]')
            .replace('worked-country = "SP"', 'received-has = ["province"]'))


def cpu_seconds():
    """The user and system time of the finished children so far (bench-measure and its program)."""
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def bench_conditions(logs, score, measure, rounds):
    """The plain definition against the one of every kind of condition, alternately after a
    warm-up of each. Held to the processor time of each run, which other work on a shared machine
    changes far less than the wall time."""
    folder, names = ensure_contest(logs)
    text = CONTEST.read_text(encoding="utf-8")
    plain, conditions = DATA / "sp-dx-plain.toml", DATA / "sp-dx-conditions.toml"
    plain.write_text(plain_definition(text), encoding="utf-8")
    conditions.write_text(exchange_definition(text), encoding="utf-8")
    runs = [[str(score), "--contest", str(definition), "--out",
             str(DATA / f"{definition.stem}-out"), str(folder)]
            for definition in (plain, conditions)]
    print(f"\n{len(names)} logs, the plain definition against every kind of condition "
          f"(all processors):", flush=True)
    walls, cpus, peaks = ([], []), ([], []), []
    for round_index in range(rounds + 1):
        for which in (0, 1) if round_index % 2 == 0 else (1, 0):
            before = cpu_seconds()
            elapsed, status, peak = run_once(measure, runs[which], ROOT)
            if status != 0:
                sys.exit(f"logwer-score failed with status {status} on {runs[which][2]}")
            if round_index > 0:  # the first round warms the page cache
                walls[which].append(elapsed)
                cpus[which].append(cpu_seconds() - before)
                peaks.append(peak)
    result = {"logs": len(names), "rounds": rounds,
              "plain_wall_median_s": statistics.median(walls[0]),
              "conditions_wall_median_s": statistics.median(walls[1]),
              "plain_cpu_median_s": statistics.median(cpus[0]),
              "conditions_cpu_median_s": statistics.median(cpus[1]), "peak_rss_mb": max(peaks)}
    result["cpu_ratio"] = result["conditions_cpu_median_s"] / result["plain_cpu_median_s"]
    result["wall_ratio"] = result["conditions_wall_median_s"] / result["plain_wall_median_s"]
    result["passed"] = result["cpu_ratio"] <= MAX_CONDITIONS_RATIO
    for label, key in (("plain definition", "plain"), ("every kind of condition", "conditions")):
        print(f"  {label:<28}median {result[key + '_cpu_median_s']:.3f} s of processor time, "
              f"{result[key + '_wall_median_s']:.3f} s wall")
    print(f"  ratio                       {result['cpu_ratio']:.3f} of processor time "
          f"(target <= {MAX_CONDITIONS_RATIO:g}), {result['wall_ratio']:.3f} wall")
    print(f"  {'PASS' if result['passed'] else 'FAIL'}", flush=True)
    return result


def print_growth(sizes):
    smallest, largest = sizes[0], sizes[-1]
    print(f"\ngrowth from {smallest['logs']} to {largest['logs']} logs "
          f"({largest['contacts'] / smallest['contacts']:.1f} times the contacts):")
    for key, label in (("all_cpus", "all processors"), ("two_cpus", "two processors")):
        print(f"  {label}:")
        for figures in sizes:
            run = figures[key]
            print(f"    {figures['logs']:>6} logs  {run['score_median_s']:7.3f} s  "
                  f"{run['ns_per_contact']:6.0f} ns and {run['bytes_per_qso_line']:5.1f} bytes a "
                  f"contact  ratio {run['ratio']:5.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", type=Path, default=ROOT / "build-bench",
                        help="Release build directory (default: build-bench)")
    parser.add_argument("--rounds", type=int, default=5, help="timed rounds (default: 5)")
    parser.add_argument("--against", type=Path, metavar="PROGRAM",
                        help="another logwer-score to time alternately with this one")
    parser.add_argument("--logs", type=int, action="append",
                        help="time only contests of this many logs (may be repeated; default: "
                             + ", ".join(str(s) for s in SIZES) + ")")
    parser.add_argument("--conditions", action="store_true",
                        help="also time the plain definition against every kind of condition "
                             "on the largest contest")
    args = parser.parse_args()
    if args.rounds < 1:
        parser.error("--rounds must be at least 1")
    sizes = sorted(set(args.logs or SIZES))
    if sizes[0] < 10:
        parser.error("--logs must be at least 10")
    if not CTY.exists():
        sys.exit(f"{CTY} is missing: apt-get install hamradio-files")

    score, measure, _ = build(args.build_dir.resolve())
    figures = [bench_size(logs, score, measure, args.rounds, args.against) for logs in sizes]
    if len(figures) > 1:
        print_growth(figures)
    edi = bench_size(VHF_LOGS, score, measure, args.rounds, edi=True)
    report = {"sizes": figures, "edi": edi}
    passed = all(run[key]["passed"] for run in (figures[-1], edi) for key in ("all_cpus",
                                                                               "two_cpus"))
    if args.conditions:
        report["conditions"] = bench_conditions(sizes[-1], score, measure, args.rounds)
        passed = passed and report["conditions"]["passed"]
    RESULTS.mkdir(parents=True, exist_ok=True)
    (RESULTS / "results.json").write_text(json.dumps(report, indent=2) + "\n")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
