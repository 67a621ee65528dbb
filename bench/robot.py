#!/usr/bin/env python3
"""Times logwer-robot: how soon a station's upload of a 2,000-QSO log is answered, against
`logwer-score --check-only` on the same one log started as a new process (what an organiser
without the robot would run for each log that comes in); then 1,000 uploads from 50 clients at
once, all of which must be taken.

Builds (or brings up to date) a Release logwer-robot and logwer-score in build-bench/, runs the
upload and the check alternately after a warm-up of each, and prints their medians and ratio;
then the uploads per second of the 50 clients and the robot's peak resident memory. Exits with 1
when the upload is not answered sooner than the check, or when an upload was not taken.
"""

import argparse
import json
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "robot"))

from robot_client import Robot, receipt_number  # noqa: E402

RESULTS = ROOT / "bench" / "results"
CTY = Path("/usr/share/hamradio-files/cty.dat")

QSO_LINES = 2000
CLIENTS = 50
UPLOADS = 1000
CLIENT_QSO_LINES = 300

PROVINCES = "BCDFGJKLMOPRSUWZ"
BANDS = [("1832", 160), ("3512", 80), ("7012", 40), ("14012", 20), ("21012", 15), ("28012", 10)]


def sp_call(index):
    """A Polish call of its own for each index: SP1AAA, SP2AAA, ..."""
    letters = ""
    n = index // 9
    for _ in range(3):
        letters = chr(ord("A") + n % 26) + letters
        n //= 26
    return f"SP{index % 9 + 1}{letters}"


def dx_log(own, lines):
    """An SP DX Contest log of a station abroad: lines QSO lines with SP stations, each station
    once a band, in time order, the exchange the definition takes."""
    text = ["START-OF-LOG: 3.0", f"CALLSIGN: {own}", "CONTEST: SPDX",
            "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: ALL", "CATEGORY-MODE: CW",
            "CATEGORY-POWER: HIGH", f"CLAIMED-SCORE: {lines * 3 * 30}", f"NAME: Operator of {own}",
            "CREATED-BY: bench/robot.py"]
    per_band = (lines + len(BANDS) - 1) // len(BANDS)
    for i in range(lines):
        frequency, _ = BANDS[i // per_band]
        minute = i * (24 * 60) // lines
        day = 6 + (15 * 60 + minute) // 1440
        clock = (15 * 60 + minute) % 1440
        worked = sp_call(i % per_band)
        text.append(f"QSO: {frequency:>5} CW 2024-04-{day:02d} {clock // 60:02d}{clock % 60:02d} "
                    f"{own:<13} 599 {i + 1:04d} {worked:<13} 599 {PROVINCES[i % 16]}")
    text.append("END-OF-LOG:")
    return ("\r\n".join(text) + "\r\n").encode("ascii")


def build(build_dir):
    if not (build_dir / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build_dir), "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release", "-DLOGWER_BUILD_UI=OFF",
                        "-DLOGWER_BUILD_TESTS=OFF", "-DLOGWER_BUILD_BENCH=ON"], check=True)
    subprocess.run(["cmake", "--build", str(build_dir), "--target", "logwer-robot",
                    "logwer-score", "-j", "6"], check=True)
    return (build_dir / "src" / "robot" / "logwer-robot",
            build_dir / "src" / "score_cli" / "logwer-score")


def peak_memory_mb(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) / 1024
    return float("nan")


def one_log(robot_program, score, work, rounds):
    """The upload answered against the check as a new process, alternately; their medians."""
    log = dx_log("DL1ABC", QSO_LINES)
    folder = work / "one-log"
    folder.mkdir()
    (folder / "DL1ABC.cbr").write_bytes(log)
    check = [str(score), "--check-only", "--contest", "sp-dx-contest", "--out",
             str(work / "one-log-reports"), str(folder)]
    contest = work / "robot-one"
    contest.mkdir()
    upload_times, check_times = [], []
    with Robot(robot_program, contest, "--contest", "sp-dx-contest",
               "--uploads-per-minute", "0") as robot:
        client = robot.client()
        for round_number in range(rounds + 1):
            token = client.form_token()
            started = time.perf_counter()
            answer = client.upload("DL1ABC", "op@example.de", log, token=token)
            upload = time.perf_counter() - started
            if answer.status != 200:
                raise RuntimeError(f"the upload was answered {answer.status}")
            started = time.perf_counter()
            status = subprocess.run(check, stdout=subprocess.DEVNULL).returncode
            checked = time.perf_counter() - started
            if status not in (0, 1):
                raise RuntimeError(f"logwer-score --check-only exited with {status}")
            if round_number > 0:  # the first of each is the warm-up
                upload_times.append(upload)
                check_times.append(checked)
    return statistics.median(upload_times), statistics.median(check_times)


def many_clients(robot_program, work):
    """UPLOADS uploads from CLIENTS clients at once, each sending its station's log again and
    again; the uploads per second, the robot's peak memory, and the statuses that were not 200."""
    contest = work / "robot-many"
    contest.mkdir()
    logs = [dx_log(f"DL{n}X{chr(65 + n % 26)}", CLIENT_QSO_LINES) for n in range(CLIENTS)]
    per_client = UPLOADS // CLIENTS
    failures = []
    receipts = []
    lock = threading.Lock()
    with Robot(robot_program, contest, "--contest", "sp-dx-contest",
               "--uploads-per-minute", "0") as robot:
        clients = [robot.client() for _ in range(CLIENTS)]
        tokens = [client.form_token() for client in clients]
        start = threading.Barrier(CLIENTS + 1)

        def send(n):
            call = f"DL{n}X{chr(65 + n % 26)}"
            start.wait()
            for _ in range(per_client):
                try:
                    answer = clients[n].upload(call, "op@example.de", logs[n], token=tokens[n])
                except OSError as error:
                    with lock:
                        failures.append(str(error))
                    continue
                with lock:
                    if answer.status == 200:
                        receipts.append(receipt_number(answer))
                    else:
                        failures.append(answer.status)

        threads = [threading.Thread(target=send, args=(n,)) for n in range(CLIENTS)]
        for thread in threads:
            thread.start()
        start.wait()
        started = time.perf_counter()
        for thread in threads:
            thread.join()
        elapsed = time.perf_counter() - started
        peak = peak_memory_mb(robot.process.pid)
    distinct = len(set(receipts)) == len(receipts) == UPLOADS
    return UPLOADS / elapsed, elapsed, peak, failures, distinct


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", type=Path, default=ROOT / "build-bench",
                        help="Release build directory (default: build-bench)")
    parser.add_argument("--rounds", type=int, default=11, help="timed rounds (default: 11)")
    args = parser.parse_args()
    if args.rounds < 1:
        parser.error("--rounds must be at least 1")
    if not CTY.exists():
        print("cty.dat of hamradio-files is needed: apt-get install hamradio-files")
        return 2
    robot_program, score = build(args.build_dir)
    with tempfile.TemporaryDirectory(prefix="logwer-bench-robot-") as work_name:
        work = Path(work_name)
        upload, check = one_log(robot_program, score, work, args.rounds)
        ratio = upload / check
        print(f"one log of {QSO_LINES} QSO lines, {args.rounds} rounds:")
        print(f"  {'upload answered':<34}median {1000 * upload:.1f} ms")
        print(f"  {'logwer-score --check-only':<34}median {1000 * check:.1f} ms")
        print(f"  ratio                             {ratio:.2f} (target < 1)", flush=True)
        rate, elapsed, peak, failures, distinct = many_clients(robot_program, work)
        print(f"{UPLOADS} uploads of {CLIENT_QSO_LINES} QSO lines from {CLIENTS} clients at once:")
        print(f"  {'taken':<34}{UPLOADS - len(failures)} of {UPLOADS}, each its own receipt: "
              f"{'yes' if distinct else 'no'}")
        print(f"  {'uploads per second':<34}{rate:.0f} ({elapsed:.1f} s in all)")
        print(f"  {'peak memory of logwer-robot':<34}{peak:.1f} MB")
    passed = ratio < 1 and not failures and distinct
    print("PASS" if passed else "FAIL")
    RESULTS.mkdir(parents=True, exist_ok=True)
    (RESULTS / "robot.json").write_text(json.dumps({
        "qso_lines": QSO_LINES, "rounds": args.rounds, "upload_median_s": upload,
        "check_median_s": check, "ratio": ratio, "uploads": UPLOADS, "clients": CLIENTS,
        "uploads_per_second": rate, "failures": len(failures), "peak_rss_mb": peak,
        "passed": passed}, indent=2) + "\n")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
