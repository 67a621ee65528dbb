"""logwer-robot killed at random moments while stations upload, and started again each time:
whatever the moment, no log is left half written, no record lacks its log nor a log its record,
and every receipt a station got stands for the very log it sent.

    LOGWER_ROBOT=build/src/robot/logwer-robot python3 robot_kills.py [ROUNDS]
"""

import hashlib
import http.client
import os
import random
import sqlite3
import sys
import tempfile
import threading
import time
from pathlib import Path

from robot_client import Robot, generic_log, receipt_number

PROGRAM = os.environ.get("LOGWER_ROBOT", "logwer-robot")
SENDERS = 6
CALLS = ["SP1AAA", "SP2BBB", "SP3CCC", "SP4DDD"]


def sender(robot, number, stop, taken, lock):
    """Uploads log after log until the robot dies, noting each receipt and its log's digest."""
    client = robot.client(timeout=10)
    count = 0
    while not stop.is_set():
        call = CALLS[(number + count) % len(CALLS)]
        log = generic_log(call, 20 + count % 50, tag=f"{number}-{count}-{random.random()}")
        count += 1
        try:
            answer = client.upload(call, "op@example.pl", log)
        except (OSError, http.client.HTTPException):
            return
        if answer.status == 200:
            with lock:
                taken.append((receipt_number(answer), call, hashlib.sha256(log).hexdigest()))


def check_folder(folder, taken):
    """The folder and its record after a start: returns what is wrong, or nothing."""
    problems = []
    with sqlite3.connect(folder / "_logwer_robot.sqlite") as database:
        rows = database.execute("SELECT receipt, call, sha256 FROM submissions ORDER BY receipt")
        records = rows.fetchall()
    history = folder / "_history"
    left = [p.name for p in history.iterdir() if p.name.startswith(".")]
    if left:
        problems.append(f"files left in _history: {left}")
    expected = {}  # path -> digest
    last = {}
    for receipt, call, digest in records:
        if call in last:
            expected[history / f"{call}-{last[call][0]}.log"] = last[call][1]
        last[call] = (receipt, digest)
    for call, (_, digest) in last.items():
        expected[folder / f"{call}.log"] = digest
    present = {p for p in list(folder.glob("*.log")) + list(history.iterdir())}
    for path in present - set(expected):
        problems.append(f"{path.name} has no record")
    for path, digest in expected.items():
        if path not in present:
            problems.append(f"{path.name} is missing")
        elif hashlib.sha256(path.read_bytes()).hexdigest() != digest:
            problems.append(f"{path.name} is not the log recorded")
    recorded = {receipt: (call, digest) for receipt, call, digest in records}
    for receipt, call, digest in taken:
        if recorded.get(receipt) != (call, digest):
            problems.append(f"receipt {receipt} given for {call} stands for {recorded.get(receipt)}")
    return problems, len(records)


def main(arguments):
    rounds = int(arguments[0]) if arguments else 15
    random.seed(os.environ.get("LOGWER_SEED", time.time_ns()))
    with tempfile.TemporaryDirectory(prefix="logwer-kills-") as work:
        folder = Path(work)
        taken = []
        lock = threading.Lock()
        records = 0
        for round_number in range(rounds):
            robot = Robot(PROGRAM, folder, "--uploads-per-minute", "0").start()
            problems, records = check_folder(folder, taken)
            if problems:
                print(f"after kill {round_number}:\n  " + "\n  ".join(problems))
                robot.kill()
                return 1
            stop = threading.Event()
            threads = [threading.Thread(target=sender, args=(robot, n, stop, taken, lock))
                       for n in range(SENDERS)]
            for thread in threads:
                thread.start()
            time.sleep(random.uniform(0.05, 0.6))
            robot.process.kill()
            stop.set()
            for thread in threads:
                thread.join()
            robot.kill()
        robot = Robot(PROGRAM, folder).start()
        problems, records = check_folder(folder, taken)
        robot.stop()
        if problems:
            print("after the last kill:\n  " + "\n  ".join(problems))
            return 1
        if len(taken) == 0:
            print("no upload was taken between the kills")
            return 1
        print(f"{rounds} kills, {records} submissions recorded, {len(taken)} receipts given, "
              "all whole")
        return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
