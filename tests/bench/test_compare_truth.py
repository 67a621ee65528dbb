"""compare_truth.py on small hand-made pairs of a truth and a cross-check's crosscheck.json."""

import copy
import io
import json
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))

import compare_truth  # noqa: E402


def at(file, line):
    return {"file": file, "line": line}


# SP5AAA miscopied DL1BBB on line 15, logged a contact DL1BBB did not on 16 and repeated one on
# 17; line 18 and DL1BBB's line 22 could be a nil each or one contact whose call DL1BBB busted.
# SP5AAA sent an earlier log that the later one replaces; DL1BBB's clock was 10 minutes ahead.
TRUTH = {
    "logs": [
        {"file": "SP5AAA.cbr", "call": "SP5AAA", "contacts": [
            {"line": 14, "class": "confirmed", "matched": at("DL1BBB.log", 20)},
            {"line": 15, "class": "busted-call", "matched": at("DL1BBB.log", 21)},
            {"line": 16, "class": "nil"},
            {"line": 17, "class": "dupe"},
            {"line": 18, "class": "nil", "undecidable": True, "readings": [
                {"class": "confirmed", "matched": at("DL1BBB.log", 22)}, {"class": "nil"}]},
        ]},
        {"file": "SP5AAA-1.cbr", "call": "SP5AAA", "superseded-by": "SP5AAA.cbr",
         "contacts": []},
        {"file": "DL1BBB.log", "call": "DL1BBB", "clock-offset-minutes": 10, "contacts": [
            {"line": 20, "class": "confirmed", "matched": at("SP5AAA.cbr", 14)},
            {"line": 21, "class": "confirmed", "matched": at("SP5AAA.cbr", 15)},
            {"line": 22, "class": "nil", "undecidable": True, "readings": [
                {"class": "busted-call", "matched": at("SP5AAA.cbr", 18)}, {"class": "nil"}]},
        ]},
    ],
    "planted": [
        {"error": "busted-call", "undecidable": False,
         "produces": [{"file": "SP5AAA.cbr", "line": 15, "class": "busted-call"},
                      {"file": "DL1BBB.log", "line": 21, "class": "confirmed"}]},
        {"error": "nil", "undecidable": False,
         "produces": [{"file": "SP5AAA.cbr", "line": 16, "class": "nil"}]},
        {"error": "dupe", "undecidable": False,
         "produces": [{"file": "SP5AAA.cbr", "line": 17, "class": "dupe"}]},
        {"error": "nil", "undecidable": True,
         "produces": [{"file": "SP5AAA.cbr", "line": 18, "class": "nil"}]},
        {"error": "resent", "file": "SP5AAA-1.cbr", "undecidable": False, "produces": []},
        {"error": "clock", "file": "DL1BBB.log", "undecidable": False,
         "produces": [{"file": "DL1BBB.log", "line": 20, "class": "confirmed"}]},
    ],
}


def faithful():
    """The cross-check that says what the truth says, in the truth's own form."""
    logs = copy.deepcopy(TRUTH["logs"])
    for log in logs:
        for contact in log["contacts"]:
            contact.pop("undecidable", None)
            contact.pop("readings", None)
    return {"logs": logs}


def contact(crosscheck, file, line):
    log = next(log for log in crosscheck["logs"] if log["file"] == file)
    return next(c for c in log["contacts"] if c["line"] == line)


def reclass(file, line, cls, matched=None):
    def change(crosscheck):
        found = contact(crosscheck, file, line)
        found.pop("matched", None)
        found["class"] = cls
        if matched:
            found["matched"] = at(*matched)
    return change


def drop_line(file, line):
    def change(crosscheck):
        log = next(log for log in crosscheck["logs"] if log["file"] == file)
        log["contacts"] = [c for c in log["contacts"] if c["line"] != line]
    return change


def drop_log(file):
    def change(crosscheck):
        crosscheck["logs"] = [log for log in crosscheck["logs"] if log["file"] != file]
    return change


def drop_fact(file, name):
    def change(crosscheck):
        next(log for log in crosscheck["logs"] if log["file"] == file).pop(name)
    return change


def add_line(file, line, cls):
    def change(crosscheck):
        next(log for log in crosscheck["logs"] if log["file"] == file)["contacts"].append(
            {"line": line, "class": cls})
    return change


def both(*changes):
    def change(crosscheck):
        for one in changes:
            one(crosscheck)
    return change


def compare(truth, crosscheck):
    """Exit status, standard output and standard error of compare_truth over the two."""
    with tempfile.TemporaryDirectory() as temp:
        paths = []
        for name, data in (("truth.json", truth), ("crosscheck.json", crosscheck)):
            path = Path(temp) / name
            path.write_text(data if isinstance(data, str) else json.dumps(data))
            paths.append(str(path))
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            status = compare_truth.main(paths)
        return status, out.getvalue(), err.getvalue()


def row(output, name):
    """The numbers of a row of one of the tables."""
    line = next(line for line in output.splitlines() if line.split()[:1] == [name])
    return [int(n) for n in line.split()[1:]]


class Disagreements(unittest.TestCase):
    def test_each_kind_of_disagreement_and_what_is_excused(self):
        cases = [
            # (what the cross-check does, change, exit status, texts in the output)
            ("says what the truth says", None, 0,
             ["every planted error found, none invented"]),
            ("misses the busted call", reclass("SP5AAA.cbr", 15, "nil"), 1,
             ["expected busted-call, reported nil (1):",
              "SP5AAA.cbr line 15: expected busted-call with DL1BBB.log line 21, reported nil"]),
            ("confirms the nil", reclass("SP5AAA.cbr", 16, "confirmed", ("DL1BBB.log", 20)), 1,
             ["expected nil, reported confirmed (1):"]),
            ("matches the wrong line", reclass("SP5AAA.cbr", 14, "confirmed",
                                               ("DL1BBB.log", 21)), 1,
             ["confirmed matched with another contact (1):",
              "expected confirmed with DL1BBB.log line 20, reported confirmed with DL1BBB.log "
              "line 21"]),
            ("leaves out a line", drop_line("SP5AAA.cbr", 16), 1,
             ["not reported (1):", "SP5AAA.cbr line 16: expected nil"]),
            ("leaves out a log", drop_log("DL1BBB.log"), 1, ["not reported (3):"]),
            ("reports a line the logs do not hold", add_line("SP5AAA.cbr", 99, "nil"), 1,
             ["not in the truth (1):", "SP5AAA.cbr line 99: reported nil"]),
            ("reads the undecidable pair the other way",
             both(reclass("SP5AAA.cbr", 18, "confirmed", ("DL1BBB.log", 22)),
                  reclass("DL1BBB.log", 22, "busted-call", ("SP5AAA.cbr", 18))), 0,
             ["undecidable lines: 2, read outside their possible readings: 0"]),
            ("misses the clock", drop_fact("DL1BBB.log", "clock-offset-minutes"), 1,
             ["a log's facts (1):", "DL1BBB.log: expected clock-offset-minutes 10, reported "
              "neither replaced nor its clock off"]),
            ("misses the log sent again", drop_fact("SP5AAA-1.cbr", "superseded-by"), 1,
             ["SP5AAA-1.cbr: expected superseded-by SP5AAA.cbr, reported neither replaced nor "
              "its clock off"]),
            ("leaves out the log replaced", drop_log("SP5AAA-1.cbr"), 1, ["a log's facts (1):"]),
            ("reads an undecidable line as none of its readings",
             reclass("SP5AAA.cbr", 18, "dupe"), 0,
             ["undecidable lines: 2, read outside their possible readings: 1",
              "SP5AAA.cbr line 18: reported dupe; possible: confirmed with DL1BBB.log line 22, "
              "nil"]),
        ]
        for what, change, status, texts in cases:
            crosscheck = faithful()
            if change:
                change(crosscheck)
            with self.subTest(what):
                got, out, err = compare(TRUTH, crosscheck)
                self.assertEqual((got, err), (status, ""), out)
                for text in texts:
                    self.assertIn(text, out)

    def test_the_tables_count_per_class_and_per_planted_error(self):
        crosscheck = faithful()
        # The right class on the wrong line finds no planted error either.
        reclass("SP5AAA.cbr", 15, "busted-call", ("DL1BBB.log", 20))(crosscheck)
        reclass("SP5AAA.cbr", 17, "nil")(crosscheck)
        drop_line("SP5AAA.cbr", 16)(crosscheck)
        _, out, _ = compare(TRUTH, crosscheck)
        # class: expected, found, missed, reported though not expected
        self.assertEqual(row(out, "busted-call"), [1, 0, 1, 1])
        self.assertEqual(row(out, "dupe"), [1, 0, 1, 0])
        self.assertEqual(row(out, "nil"), [1, 0, 1, 1])
        self.assertEqual(row(out, "confirmed"), [3, 3, 0, 0])
        planted = out[out.index("planted error"):]
        # planted error: planted, found, undecidable
        self.assertEqual(row(planted, "busted-call"), [1, 0, 0])
        self.assertEqual(row(planted, "nil"), [1, 0, 1])
        self.assertEqual(row(planted, "dupe"), [1, 0, 0])
        self.assertEqual(row(planted, "clock"), [1, 1, 0])
        # A clock not found, though every line it reaches is right, is not found whole.
        drop_fact("DL1BBB.log", "clock-offset-minutes")(crosscheck)
        _, out, _ = compare(TRUTH, crosscheck)
        self.assertEqual(row(out[out.index("planted error"):], "clock"), [1, 0, 0])

    def test_examples_are_a_few_of_many(self):
        truth = {"logs": [{"file": "A.cbr", "contacts": [
            {"line": n, "class": "nil"} for n in range(14, 34)]}], "planted": []}
        crosscheck = {"logs": [{"file": "A.cbr", "contacts": [
            {"line": n, "class": "unique"} for n in range(14, 34)]}]}
        status, out, _ = compare(truth, crosscheck)
        self.assertEqual(status, 1)
        self.assertIn("expected nil, reported unique (20):", out)
        self.assertEqual(out.count(": expected nil, reported unique\n"), compare_truth.EXAMPLES)


class Forms(unittest.TestCase):
    def test_the_forms_a_cross_check_may_write(self):
        renamed = faithful()
        for log in renamed["logs"]:
            for c in log["contacts"]:
                if "matched" in c:
                    c["match"] = c.pop("matched")
        cases = [
            ("an object holding the logs", faithful()),
            ("the list of logs itself", faithful()["logs"]),
            ("the matched contact under another name", renamed),
        ]
        for what, crosscheck in cases:
            with self.subTest(what):
                self.assertEqual(compare(TRUTH, crosscheck)[0], 0)

    def test_a_file_it_cannot_use_is_named_with_the_reason(self):
        twice = faithful()
        twice["logs"][0]["contacts"].append({"line": 14, "class": "nil"})
        two_matches = faithful()
        contact(two_matches, "SP5AAA.cbr", 14)["other"] = at("DL1BBB.log", 21)
        cases = [
            ("not JSON", "{logs", "crosscheck.json is not JSON"),
            ("no list of logs", {"logs": 5}, "crosscheck.json: no list of logs"),
            ("a log without its file", {"logs": [{"contacts": []}]},
             "a log without a file name or a list of contacts"),
            ("a contact without its line", {"logs": [{"file": "A.cbr", "contacts": [
                {"class": "nil"}]}]}, "A.cbr: a contact without a line number or a class"),
            ("a line listed twice", twice, "SP5AAA.cbr line 14 is listed twice"),
            ("two matched contacts", two_matches,
             "SP5AAA.cbr line 14: more than one matched contact"),
        ]
        for what, crosscheck, message in cases:
            with self.subTest(what):
                status, out, err = compare(TRUTH, crosscheck)
                self.assertEqual((status, out), (2, ""))
                self.assertIn(message, err)

    def test_a_missing_file_and_a_wrong_call(self):
        with redirect_stderr(io.StringIO()) as err:
            self.assertEqual(compare_truth.main(["/nonexistent/truth.json", "x"]), 2)
        self.assertIn("cannot read /nonexistent/truth.json: No such file or directory",
                      err.getvalue())
        with redirect_stderr(io.StringIO()) as err:
            self.assertEqual(compare_truth.main(["only-one"]), 2)
        self.assertIn("usage:", err.getvalue())


if __name__ == "__main__":
    unittest.main()
