#!/usr/bin/env python3
"""Scores a simulated VHF contest on its own, by the VHF Managers Handbook's formula, and holds
logwer-score's results against it log by log.

    python3 bench/distance_score.py FOLDER RESULTS_CSV

FOLDER is a contest bench/contest_simulator.py made (--contest vhf, in any --format), with its
truth.json; RESULTS_CSV the results.csv logwer-score wrote for it with the definition
contests/iaru-r1-vhf.toml. Each log's score is reckoned here from its own lines and the truth:
every line the truth counts (confirmed, a unique, a station without a log that others show)
earns the km between the log's locator and the locator it received (bench/locator_distance.py),
and nothing else counts; a log a later one of its station replaced is not scored. A log whose
score differs is listed; one with lines the logs cannot decide is listed apart, since the truth
allows it more than one reading. Exits with 1 when a log the logs decide differs, 2 on a usage
error.
"""

import csv
import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import locator_distance  # noqa: E402

COUNTED = {"confirmed", "unique", "nolog-counted"}
ADIF_FIELD = re.compile(r"<([A-Za-z_]+):(\d+)(?::[^>]*)?>")


def locators(path):
    """{line number: (own locator, received locator)} of every contact of a log, read here from
    its text, whichever format it is in."""
    rows = path.read_bytes().decode("ascii").replace("\r\n", "\n").split("\n")
    found = {}
    if rows[0].upper().startswith("[REG1TEST;"):
        own = next(r[6:] for r in rows if r.upper().startswith("PWWLO="))
        records = False
        for number, row in enumerate(rows, 1):
            if row.startswith("["):
                records = row.upper().startswith("[QSORECORDS;")
            elif records and row:
                found[number] = (own, row.split(";")[9])
    elif "<EOH>" in "\n".join(rows[:3]).upper():
        for number, row in enumerate(rows, 1):
            fields, at = {}, 0
            for match in ADIF_FIELD.finditer(row):
                if match.start() < at:
                    continue
                start = match.end()
                fields[match.group(1).upper()] = row[start:start + int(match.group(2))]
                at = start + int(match.group(2))
            if "GRIDSQUARE" in fields:
                found[number] = (fields["MY_GRIDSQUARE"], fields["GRIDSQUARE"])
    else:
        for number, row in enumerate(rows, 1):
            if row.startswith("QSO:"):
                parts = row.split()
                found[number] = (parts[8], parts[-1])  # after own call, report and serial
    return found


def expected_scores(folder):
    """{file: (score, decided)} by the formula: decided is False where a line of the log has
    more than one reading."""
    truth = json.loads((folder / "truth.json").read_text(encoding="ascii"))
    scores = {}
    for log in truth["logs"]:
        if "superseded-by" in log:
            continue  # replaced by a later log of its station: not scored
        lines = locators(folder / log["file"])
        score, decided = 0, True
        for contact in log["contacts"]:
            decided = decided and not contact.get("undecidable", False)
            if contact["class"] in COUNTED:
                own, received = lines[contact["line"]]
                score += locator_distance.points(own, received)
        scores[log["file"]] = (score, decided)
    return scores


def reported_scores(results):
    """{file: score} of results.csv, in either language, but for the logs a later one replaced."""
    with open(results, encoding="utf-8", newline="") as file:
        rows = list(csv.reader(file))
    head = rows[0]
    file_column = head.index("File" if "File" in head else "Plik")
    score_column = head.index("Score" if "Score" in head else "Wynik")
    replaced = next((head.index(name) for name in ("Superseded by", "Zastąpiony przez")
                     if name in head), None)
    return {row[file_column]: int(row[score_column]) for row in rows[1:]
            if replaced is None or not row[replaced]}


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    expected = expected_scores(Path(argv[0]))
    reported = reported_scores(argv[1])
    differ = [f for f, (score, decided) in expected.items() if decided and reported.get(f) != score]
    undecided = [f for f, (score, decided) in expected.items()
                 if not decided and reported.get(f) != score]
    missing = sorted(set(expected) ^ set(reported))
    for name in differ[:20]:
        print(f"{name}: logwer-score {reported.get(name)}, by the formula {expected[name][0]}")
    for name in missing[:20]:
        print(f"{name}: in only one of the truth and the results")
    print(f"logs: {len(expected)}, equal: {len(expected) - len(differ) - len(undecided)}, "
          f"different: {len(differ)}, different with lines the logs cannot decide: "
          f"{len(undecided)}")
    return 1 if differ or missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
