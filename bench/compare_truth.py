#!/usr/bin/env python3
"""Compares a cross-check's crosscheck.json with the truth.json of the simulated contest it judged.

    compare_truth.py TRUTH CROSSCHECK_JSON

Both files hold, for each log, its `file` and its `contacts`, each contact with its `line`, its
`class` and the contact it matched (the member holding an object with `file` and `line`; none
when it matched none); a log may say the later log that replaced it (`superseded-by`) and its
clock's offset (`clock-offset-minutes`, 0 when absent), which must agree too. crosscheck.json may
be that list of logs itself or an object holding it under `logs`.

Prints, per class, how many lines the truth expects, how many the cross-check gave the same class
and the same matched contact, how many it missed and how many it reported that the truth does not
expect; per kind of planted error, how many were found whole; then a few examples of each
disagreement. An undecidable line (the logs allow more than one reading) never counts against the
cross-check; one read outside the readings the truth lists for it is shown apart.

Exit status: 0 when every planted error was found and none invented, 1 otherwise, 2 when a file
cannot be read or is not in that form.
"""

import collections
import json
import sys

CLASSES = ("confirmed", "busted-exchange", "busted-call", "nil", "unique", "nolog-counted",
           "dupe", "invalid")
EXAMPLES = 5

# What the reader keeps of the JSON: a contact that matched another names it by a Ref; a truth's
# undecidable contact has its readings, each a (class, Ref or None). A problem is what is wrong
# with the contact's form, said once its file is known.
Ref = collections.namedtuple("Ref", "file line")
Contact = collections.namedtuple("Contact", "line cls matched readings problem")
REPORTED = None  # in the index of the truth: a line the cross-check listed already


class FormError(Exception):
    pass


def _number(value):
    return isinstance(value, int) and not isinstance(value, bool)


class Reader:
    """Reads a truth.json or crosscheck.json into compact tuples as it parses, so that a file
    of millions of contacts fits in little memory; names are kept once."""

    def __init__(self):
        self.names = {}

    def name(self, text):
        return self.names.setdefault(text, text)

    def hook(self, obj):
        if "contacts" in obj or "produces" in obj:
            return obj  # a log, or a planted error of the truth
        if "file" in obj and "line" in obj:
            if isinstance(obj["file"], str) and _number(obj["line"]):
                return Ref(self.name(obj["file"]), obj["line"])
            return Ref(None, obj["line"])
        if "class" not in obj:
            return obj
        refs = [value for value in obj.values() if isinstance(value, Ref)]
        problem = None
        if len(refs) > 1:
            problem = "more than one matched contact"
        elif refs and refs[0].file is None:
            problem = "the matched contact's file or line is not a name or number"
        if not isinstance(obj["class"], str) or ("line" in obj and not _number(obj["line"])):
            problem = "a contact without a line number or a class"
        cls = self.name(obj["class"]) if isinstance(obj["class"], str) else None
        matched = refs[0] if refs and not problem else None
        if "line" not in obj:
            return cls, matched  # one reading of an undecidable line
        readings = obj.get("readings") if obj.get("undecidable") is True else None
        if readings is not None and not (isinstance(readings, list) and all(
                isinstance(r, tuple) and len(r) == 2 for r in readings)):
            problem = "readings that are not a list of classes"
        return Contact(obj["line"], cls, matched, readings, problem)

    def load(self, path):
        try:
            with open(path, encoding="utf-8") as file:
                return json.load(file, object_hook=self.hook)
        except OSError as error:
            raise FormError(f"cannot read {path}: {error.strerror}")
        except (UnicodeDecodeError, json.JSONDecodeError) as error:
            raise FormError(f"{path} is not JSON: {error}")


# What a log says of itself besides its contacts, with the value its absence stands for.
LOG_FACTS = (("superseded-by", None), ("clock-offset-minutes", 0))


def facts_of(log):
    return tuple(log.get(name, absent) for name, absent in LOG_FACTS)


def describe_facts(facts):
    shown = [f"{name} {value}" for (name, absent), value in zip(LOG_FACTS, facts)
             if value != absent]
    return ", ".join(shown) if shown else "neither replaced nor its clock off"


def contacts_of(path, logs):
    """(file, [Contact], facts) for each log of a file, checking the form."""
    if not isinstance(logs, list):
        raise FormError(f"{path}: no list of logs")
    for log in logs:
        if not isinstance(log, dict) or not isinstance(log.get("file"), str) or not isinstance(
                log.get("contacts"), list):
            raise FormError(f"{path}: a log without a file name or a list of contacts")
        for contact in log["contacts"]:
            if not isinstance(contact, Contact):
                raise FormError(f"{path}: {log['file']}: a contact without a line number or a "
                                "class")
            if contact.problem:
                raise FormError(f"{path}: {log['file']} line {contact.line}: {contact.problem}")
        yield log["file"], log["contacts"], facts_of(log)


def describe(cls, matched):
    return cls if matched is None else f"{cls} with {matched.file} line {matched.line}"


class Comparison:
    def __init__(self, truth_path, truth, crosscheck_path, crosscheck):
        self.expected = collections.Counter()
        self.found = collections.Counter()
        self.invented = collections.Counter()
        self.disagreements = {}  # title -> [example text]
        self.undecidable = 0
        self.undecidable_outside = []
        self.faults = 0
        self.wrong = set()  # (file, line) of the decidable lines the cross-check got wrong
        self.wrong_logs = set()  # files whose facts the cross-check got wrong
        logs = truth.get("logs") if isinstance(truth, dict) else None
        index = {}
        facts = {}
        for file, contacts, log_facts in contacts_of(truth_path, logs):
            facts[file] = log_facts
            lines = index.setdefault(file, {})
            for contact in contacts:
                if contact.line in lines:
                    raise FormError(f"{truth_path}: {file} line {contact.line} is listed twice")
                lines[contact.line] = contact
                if contact.readings is None:
                    self.expected[contact.cls] += 1
        crosscheck_logs = crosscheck.get("logs") if isinstance(crosscheck, dict) else crosscheck
        found_facts = {}
        for file, contacts, log_facts in contacts_of(crosscheck_path, crosscheck_logs):
            found_facts[file] = log_facts
            lines = index.get(file, {})
            for got in contacts:
                if got.line in lines and lines[got.line] is REPORTED:
                    raise FormError(f"{crosscheck_path}: {file} line {got.line} is listed twice")
                want = lines.get(got.line)
                if want is None:
                    self._disagree("not in the truth", f"{file} line {got.line}: reported "
                                   f"{describe(got.cls, got.matched)}")
                    continue
                lines[got.line] = REPORTED
                self._judge(file, want, got)
        for file, lines in index.items():
            for line, want in lines.items():
                if want is not REPORTED:
                    self.wrong.add((file, line))
                    if want.readings is None:
                        text = f"expected {describe(want.cls, want.matched)}"
                    else:
                        text = "undecidable, " + " or ".join(
                            sorted(describe(*r) for r in want.readings))
                    self._disagree("not reported", f"{file} line {line}: {text}")
        for file, want in facts.items():
            got = found_facts.get(file, tuple(absent for _, absent in LOG_FACTS))
            if got != want:
                self.wrong_logs.add(file)
                self._disagree("a log's facts", f"{file}: expected {describe_facts(want)}, "
                               f"reported {describe_facts(got)}")
        self.planted = {}
        for error in truth.get("planted", []):
            entry = self.planted.setdefault(error["error"], [0, 0, 0])
            if error.get("undecidable"):
                entry[2] += 1
            else:
                entry[0] += 1
                entry[1] += (not any((p.file, p.line) in self.wrong for p in error["produces"])
                             and error.get("file") not in self.wrong_logs)

    def _judge(self, file, want, got):
        where = f"{file} line {want.line}"
        if want.readings is not None:
            self.undecidable += 1
            if (got.cls, got.matched) not in want.readings:
                self.undecidable_outside.append(
                    f"{where}: reported {describe(got.cls, got.matched)}; possible: "
                    f"{', '.join(sorted(describe(*r) for r in want.readings))}")
        elif (got.cls, got.matched) == (want.cls, want.matched):
            self.found[want.cls] += 1
        else:
            self.wrong.add((file, want.line))
            self.invented[got.cls] += 1
            title = (f"expected {want.cls}, reported {got.cls}" if got.cls != want.cls
                     else f"{want.cls} matched with another contact")
            self._disagree(title, f"{where}: expected {describe(want.cls, want.matched)}, "
                           f"reported {describe(got.cls, got.matched)}")

    def _disagree(self, title, example):
        self.faults += 1
        self.disagreements.setdefault(title, []).append(example)

    def report(self, out):
        classes = list(CLASSES) + sorted((set(self.expected) | set(self.invented))
                                         - set(CLASSES))
        out.write(f"{'class':<17}{'expected':>10}{'found':>10}{'missed':>10}"
                  f"{'reported, not expected':>25}\n")
        for cls in classes:
            expected, found = self.expected[cls], self.found[cls]
            out.write(f"{cls:<17}{expected:>10}{found:>10}{expected - found:>10}"
                      f"{self.invented[cls]:>25}\n")
        out.write(f"\n{'planted error':<17}{'planted':>10}{'found':>10}{'undecidable':>14}\n")
        for kind, (planted, found, undecidable) in self.planted.items():
            out.write(f"{kind:<17}{planted:>10}{found:>10}{undecidable:>14}\n")
        out.write(f"\nundecidable lines: {self.undecidable}, read outside their possible "
                  f"readings: {len(self.undecidable_outside)}\n")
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
        reader = Reader()
        truth = reader.load(argv[0])
        comparison = Comparison(argv[0], truth, argv[1], reader.load(argv[1]))
    except FormError as error:
        sys.stderr.write(f"compare_truth: {error}\n")
        return 2
    comparison.report(sys.stdout)
    return 1 if comparison.faults else 0


if __name__ == "__main__":
    sys.exit(main())
