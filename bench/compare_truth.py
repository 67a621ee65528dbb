#!/usr/bin/env python3
"""Compares a cross-check's crosscheck.json with the truth.json of the simulated contest it judged.

    compare_truth.py TRUTH CROSSCHECK_JSON

Both files hold, for each log, its `file` and its `contacts`, each contact with its `line`, its
`class` and the contact it matched (the member holding an object with `file` and `line`; none
when it matched none). crosscheck.json may be that list of logs itself or an object holding it
under `logs`.

Prints, per class, how many lines the truth expects, how many the cross-check gave the same class
and the same matched contact, how many it missed and how many it reported that the truth does not
expect; per kind of planted error, how many were found whole; then a few examples of each
disagreement. An undecidable line (the logs allow more than one reading) never counts against the
cross-check; one read outside the readings the truth lists for it is shown apart.

Exit status: 0 when every planted error was found and none invented, 1 otherwise, 2 when a file
cannot be read or is not in that form.
"""

import json
import sys

CLASSES = ("confirmed", "busted-exchange", "busted-call", "nil", "unique", "nolog-counted",
           "dupe", "invalid")
EXAMPLES = 5


class FormError(Exception):
    pass


def _matched(contact, where):
    """(file, line) of the contact this one matched, or None."""
    found = [value for value in contact.values()
             if isinstance(value, dict) and "file" in value and "line" in value]
    if len(found) > 1:
        raise FormError(f"{where}: more than one matched contact")
    if not found:
        return None
    file, line = found[0]["file"], found[0]["line"]
    if not isinstance(file, str) or not isinstance(line, int) or isinstance(line, bool):
        raise FormError(f"{where}: the matched contact's file or line is not a name or number")
    return file, line


def read_contacts(path, logs):
    """{(file, line): contact} from the list of logs of one file."""
    if not isinstance(logs, list):
        raise FormError(f"{path}: no list of logs")
    contacts = {}
    for log in logs:
        if not isinstance(log, dict) or not isinstance(log.get("file"), str) or not isinstance(
                log.get("contacts"), list):
            raise FormError(f"{path}: a log without a file name or a list of contacts")
        for contact in log["contacts"]:
            line = contact.get("line") if isinstance(contact, dict) else None
            if not isinstance(line, int) or isinstance(line, bool) or not isinstance(
                    contact.get("class"), str):
                raise FormError(f"{path}: {log['file']}: a contact without a line number or a "
                                "class")
            key = (log["file"], line)
            if key in contacts:
                raise FormError(f"{path}: {log['file']} line {line} is listed twice")
            contacts[key] = contact
    return contacts


def load(path):
    try:
        with open(path, encoding="utf-8") as file:
            return json.load(file)
    except OSError as error:
        raise FormError(f"cannot read {path}: {error.strerror}")
    except (UnicodeDecodeError, json.JSONDecodeError) as error:
        raise FormError(f"{path} is not JSON: {error}")


def describe(reading):
    cls, match = reading
    return cls if match is None else f"{cls} with {match[0]} line {match[1]}"


class Comparison:
    def __init__(self, truth, reported):
        self.expected = {c: 0 for c in CLASSES}
        self.found = {c: 0 for c in CLASSES}
        self.invented = {}
        self.disagreements = {}  # title -> [example text]
        self.undecidable = 0
        self.undecidable_outside = []
        self.faults = 0
        self.agrees = {}
        truth_logs = truth.get("logs") if isinstance(truth, dict) else None
        expected = read_contacts("truth", truth_logs)
        for key, contact in expected.items():
            where = f"{key[0]} line {key[1]}"
            want = (contact["class"], _matched(contact, f"truth: {where}"))
            got = reported.get(key)
            got = None if got is None else (got["class"], _matched(got, f"cross-check: {where}"))
            if contact.get("undecidable"):
                readings = {(r["class"], _matched(r, f"truth: {where}"))
                            for r in contact.get("readings", [])}
                if got is None:
                    self._disagree("not reported", f"{where}: undecidable, "
                                   f"{' or '.join(sorted(map(describe, readings)))}")
                else:
                    self.undecidable += 1
                    if got not in readings:
                        self.undecidable_outside.append(
                            f"{where}: reported {describe(got)}; possible: "
                            f"{', '.join(sorted(map(describe, readings)))}")
                self.agrees[key] = True
                continue
            self.expected[want[0]] = self.expected.get(want[0], 0) + 1
            self.agrees[key] = got == want
            if got == want:
                self.found[want[0]] += 1
            elif got is None:
                self._disagree("not reported", f"{where}: expected {describe(want)}")
            else:
                self.invented[got[0]] = self.invented.get(got[0], 0) + 1
                title = (f"expected {want[0]}, reported {got[0]}" if got[0] != want[0]
                         else f"{want[0]} matched with another contact")
                self._disagree(title, f"{where}: expected {describe(want)}, reported "
                               f"{describe(got)}")
        for key in sorted(set(reported) - set(expected)):
            got = reported[key]
            self._disagree("not in the truth", f"{key[0]} line {key[1]}: reported "
                           f"{describe((got['class'], _matched(got, key[0])))}")
        self.planted = {}
        for error in truth.get("planted", []):
            entry = self.planted.setdefault(error["error"], [0, 0, 0])
            if error.get("undecidable"):
                entry[2] += 1
                continue
            entry[0] += 1
            entry[1] += all(self.agrees.get((p["file"], p["line"]), False)
                            for p in error["produces"])

    def _disagree(self, title, example):
        self.faults += 1
        self.disagreements.setdefault(title, []).append(example)

    def report(self, out):
        classes = list(CLASSES) + sorted(set(self.expected) - set(CLASSES))
        reported_classes = sorted(set(self.invented) - set(classes))
        out.write(f"{'class':<17}{'expected':>10}{'found':>10}{'missed':>10}"
                  f"{'reported, not expected':>25}\n")
        for cls in classes + reported_classes:
            expected = self.expected.get(cls, 0)
            found = self.found.get(cls, 0)
            out.write(f"{cls:<17}{expected:>10}{found:>10}{expected - found:>10}"
                      f"{self.invented.get(cls, 0):>25}\n")
        out.write(f"\n{'planted error':<17}{'planted':>10}{'found':>10}{'undecidable':>14}\n")
        for kind, (planted, found, undecidable) in self.planted.items():
            out.write(f"{kind:<17}{planted:>10}{found:>10}{undecidable:>14}\n")
        out.write(f"\nundecidable lines: {self.undecidable}, "
                  f"read outside their possible readings: {len(self.undecidable_outside)}\n")
        for title, examples in self.disagreements.items():
            out.write(f"\n{title} ({len(examples)}):\n")
            for example in examples[:EXAMPLES]:
                out.write(f"  {example}\n")
        if self.undecidable_outside:
            out.write(f"\nundecidable, read outside the possible readings "
                      f"({len(self.undecidable_outside)}; not counted against the "
                      f"cross-check):\n")
            for example in self.undecidable_outside[:EXAMPLES]:
                out.write(f"  {example}\n")
        if self.faults:
            out.write(f"\n{self.faults} lines disagree with the truth\n")
        else:
            out.write("\nevery planted error found, none invented\n")


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    if len(argv) != 2:
        sys.stderr.write("usage: compare_truth.py TRUTH CROSSCHECK_JSON\n")
        return 2
    try:
        truth = load(argv[0])
        crosscheck = load(argv[1])
        logs = crosscheck.get("logs") if isinstance(crosscheck, dict) else crosscheck
        comparison = Comparison(truth, read_contacts(argv[1], logs))
    except FormError as error:
        sys.stderr.write(f"compare_truth: {error}\n")
        return 2
    comparison.report(sys.stdout)
    return 1 if comparison.faults else 0


if __name__ == "__main__":
    sys.exit(main())
