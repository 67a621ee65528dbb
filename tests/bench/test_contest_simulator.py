"""The contest simulator: the logs it writes read as Cabrillo, and its truth holds against them.

The logs are read here with a reader of their own, and each class of the truth is checked against
what the logs say: matched lines hold both sides of one contact, a busted call is one edit from
the call it stands for, a dupe repeats an earlier contact, a nil line has no counterpart, and so
on. A hand-made contest shows when the logs cannot tell what happened.
"""

import contextlib
import datetime
import io
import json
import random
import re
import shutil
import sys
import tempfile
import unittest
from contextlib import redirect_stdout
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))
sys.path.insert(0, str(Path(__file__).resolve().parent))

import compare_truth  # noqa: E402
import contest_simulator  # noqa: E402
import locator_distance  # noqa: E402
from test_call_edits import edit_distance  # noqa: E402

PROVINCES = set("BCDFGJKLMOPRSUWZ")
POLISH = ("SP", "SQ", "SN", "SO", "SR", "HF", "3Z")
# kHz ranges of the bands, and the designators of the two above 30 MHz.
BANDS = [(1800, 2000, "160M"), (3500, 4000, "80M"), (7000, 7300, "40M"), (10100, 10150, "30M"),
         (14000, 14350, "20M"), (18068, 18168, "17M"), (21000, 21450, "15M"),
         (28000, 29700, "10M")]
DESIGNATORS = {"144": "2M", "432": "70CM"}
# A busy contest: every error planted often enough to show up in a small one.
BUSY = ["--logs", "30", "--stations", "42", "--contacts-per-log", "50", "--busted-call", "0.05",
        "--busted-exchange", "0.05", "--nil", "0.05", "--dupe", "0.04", "--invalid", "0.03",
        "--x-qso", "0.02", "--clock", "0.2", "--uniques", "0.4", "--lf-only", "0.3",
        "--only-repeat", "0.4", "--no-call", "0.3", "--resent", "0.1"]


def band_of(frequency):
    if frequency in DESIGNATORS:
        return DESIGNATORS[frequency]
    khz = int(frequency)
    return next(name for low, high, name in BANDS if low <= khz <= high)


class Log:
    """One Cabrillo file as read here: its header tags, and its QSO and X-QSO lines by line
    number."""

    def __init__(self, path):
        data = path.read_bytes()
        self.crlf = data.count(b"\r\n")
        self.lf_only = data.count(b"\n") - self.crlf
        rows = data.decode("ascii").replace("\r\n", "\n").split("\n")
        self.ends_with_line_end = rows[-1] == ""
        rows = rows[:-1] if self.ends_with_line_end else rows
        self.rows = rows
        self.tags = {}
        self.qso = {}
        self.extra = {}
        for number, row in enumerate(rows, 1):
            tag, _, value = row.partition(":")
            if tag in ("QSO", "X-QSO"):
                fields = value.split()
                freq, mode, date, hhmm, own, _, sent, worked, _, received = fields
                moment = datetime.datetime.strptime(f"{date} {hhmm}", "%Y-%m-%d %H%M")
                (self.qso if tag == "QSO" else self.extra)[number] = {
                    "band": band_of(freq), "mode": mode, "time": moment, "own": own,
                    "sent": sent, "worked": worked, "received": received, "freq": freq}
            else:
                self.tags.setdefault(tag, value.strip())


def same_exchange(a, b):
    return int(a) == int(b) if a.isdigit() and b.isdigit() else a == b


def simulate(folder, *options):
    with redirect_stdout(io.StringIO()):
        contest_simulator.main([str(folder), *options])
    truth = json.loads((folder / "truth.json").read_text())
    logs = {p.name: Log(p) for p in folder.iterdir() if p.suffix in (".cbr", ".log")}
    return truth, logs


class SimulatedContest(unittest.TestCase):
    """A busy SP DX Contest, read back."""

    contest = "spdx"

    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="simulated-contest-"))
        cls.truth, cls.logs = simulate(cls.folder / "logs", "--contest", cls.contest, *BUSY)
        cls.lines = {(log["file"], c["line"]): c
                     for log in cls.truth["logs"] for c in log["contacts"]}
        # The logs a later one replaced, and the clock offsets the cross-check finds.
        cls.superseded = {log["file"]: log["superseded-by"] for log in cls.truth["logs"]
                          if "superseded-by" in log}
        cls.offsets = {log["file"]: log.get("clock-offset-minutes", 0)
                       for log in cls.truth["logs"]}
        cls.counting = {name: log for name, log in cls.logs.items()
                        if name not in cls.superseded}
        cls.calls = {log.tags["CALLSIGN"]: name for name, log in cls.counting.items()}
        head = cls.truth["contest"]
        cls.first = datetime.datetime.strptime(head["first"], "%Y-%m-%d %H%M")
        cls.last = datetime.datetime.strptime(head["last"], "%Y-%m-%d %H%M")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def qso(self, key):
        log = self.logs[key[0]]
        return log.qso.get(key[1]) or log.extra[key[1]]

    def corrected(self, key):
        """The time of a line with its log's clock offset, as the cross-check finds it, taken
        off."""
        return self.qso(key)["time"] - datetime.timedelta(minutes=self.offsets[key[0]])

    def of_class(self, *classes):
        return [(key, c) for key, c in self.lines.items() if c["class"] in classes
                and not c.get("undecidable")]

    def test_truth_lists_every_qso_line_of_every_log_and_nothing_else(self):
        self.assertEqual(sorted(self.logs), sorted(log["file"] for log in self.truth["logs"]))
        self.assertEqual(sorted(self.lines),
                         sorted((name, n) for name, log in self.counting.items() for n in log.qso))
        self.assertEqual(self.truth["summary"]["qso_lines"], len(self.lines))
        # An earlier log holds the first half of the lines of the one that replaces it.
        self.assertTrue(self.superseded)
        for earlier, later in self.superseded.items():
            lines = {**self.logs[earlier].qso, **self.logs[earlier].extra}
            whole = {**self.logs[later].qso, **self.logs[later].extra}
            self.assertEqual(lines, {n: whole[n] for n in sorted(whole)[:len(lines)]})
            self.assertEqual(self.logs[earlier].tags["CALLSIGN"], self.logs[later].tags["CALLSIGN"])

    def test_every_class_and_every_kind_of_error_occurs(self):
        classes = {c["class"] for c in self.lines.values()}
        self.assertEqual(classes, set(compare_truth.CLASSES))
        self.assertEqual({e["error"] for e in self.truth["planted"]},
                         {"busted-call", "busted-exchange", "nil", "dupe", "invalid", "clock",
                          "no-log", "x-qso", "dupe-evidence", "busted-into-no-call", "resent"})

    def test_matched_lines_hold_the_two_sides_of_one_contact(self):
        matched = self.of_class("confirmed", "busted-exchange", "busted-call")
        self.assertTrue(matched)
        for key, contact in matched:
            partner_key = (contact["matched"]["file"], contact["matched"]["line"])
            mine, theirs = self.qso(key), self.qso(partner_key)
            self.assertEqual(mine["band"], theirs["band"], key)
            self.assertEqual(mine["mode"], theirs["mode"], key)
            self.assertLessEqual(
                abs((self.corrected(key) - self.corrected(partner_key)).total_seconds()), 300, key)
            if partner_key not in self.lines:
                # An X-QSO line, which claims nothing, confirms the contact just the same.
                self.assertIn(partner_key[1], self.logs[partner_key[0]].extra, key)
                self.assertEqual(theirs["worked"], mine["own"], key)
                continue
            partner = self.lines[partner_key]
            self.assertEqual(partner["matched"], {"file": key[0], "line": key[1]}, key)
            self.assertEqual(theirs["worked"] == mine["own"], partner["class"] != "busted-call",
                             key)
            if contact["class"] == "busted-call":
                continue
            if partner["class"] != "busted-call":
                self.assertEqual(mine["worked"], theirs["own"], key)
            self.assertEqual(same_exchange(mine["received"], theirs["sent"]),
                             contact["class"] == "confirmed", key)

    def test_a_busted_call_is_one_edit_from_the_call_it_stands_for(self):
        busted = self.of_class("busted-call")
        self.assertTrue(busted)
        for key, contact in busted:
            partner_key = (contact["matched"]["file"], contact["matched"]["line"])
            mine, theirs = self.qso(key), self.qso(partner_key)
            self.assertEqual(edit_distance(mine["worked"], theirs["own"]), 1, key)
            self.assertEqual(theirs["worked"], mine["own"], key)
            self.assertEqual(self.lines[partner_key]["class"], "confirmed", key)
            self.assertEqual(mine["worked"].startswith(POLISH), theirs["own"].startswith(POLISH),
                             key)

    def test_dupes_are_exactly_the_repeats_of_an_earlier_contact(self):
        for name, log in self.counting.items():
            seen = set()
            for number in sorted(log.qso, key=lambda n: (log.qso[n]["time"], n)):
                qso = log.qso[number]
                if self.lines[(name, number)]["class"] == "invalid":
                    continue
                key = (qso["worked"], qso["band"], qso["mode"])
                line = self.lines[(name, number)]
                self.assertEqual(line["class"] == "dupe", key in seen, (name, number))
                if key in seen and "matched" in line:
                    # The other side's line of the repeat, which the dupe confirms.
                    partner = self.qso((line["matched"]["file"], line["matched"]["line"]))
                    self.assertEqual((partner["worked"], partner["band"], partner["mode"]),
                                     (qso["own"], qso["band"], qso["mode"]), (name, number))
                if contest_simulator.call_edits.is_call_sign(qso["worked"]):
                    seen.add(key)
        self.assertTrue(self.of_class("dupe"))
        self.assertTrue(any("matched" in c for _, c in self.of_class("dupe")))

    def test_a_nil_line_has_no_counterpart_in_the_worked_log(self):
        nils = self.of_class("nil")
        self.assertTrue(nils)
        for key, _ in nils:
            mine = self.qso(key)
            name = self.calls[mine["worked"]]
            other = self.logs[name]
            for number, theirs in list(other.qso.items()) + list(other.extra.items()):
                if theirs["worked"] == mine["own"] and theirs["band"] == mine["band"]:
                    apart = self.corrected(key) - self.corrected((name, number))
                    self.assertGreater(abs(apart.total_seconds()), 300, key)

    def test_stations_without_a_log_are_unique_when_one_log_shows_them(self):
        showing = {}
        for name, log in self.counting.items():
            for qso in list(log.qso.values()) + list(log.extra.values()):
                showing.setdefault(qso["worked"], set()).add(name)
        found = self.of_class("unique", "nolog-counted")
        # Among them one that two logs show, the fewest that count.
        self.assertIn(2, {len(showing[self.qso(key)["worked"]]) for key, _ in found})
        for key, contact in found:
            worked = self.qso(key)["worked"]
            self.assertNotIn(worked, self.calls, key)
            self.assertEqual(len(showing[worked]) == 1, contact["class"] == "unique", key)

    def test_invalid_lines_are_exactly_those_outside_the_period_or_bands(self):
        bands = set(self.truth["contest"]["bands"])
        for key, contact in self.lines.items():
            qso = self.qso(key)
            outside = qso["band"] not in bands or not self.first <= qso["time"] <= self.last
            self.assertEqual(contact["class"] == "invalid", outside, key)
        self.assertTrue(self.of_class("invalid"))

    def test_planted_errors_account_for_every_line_they_name_and_every_error_line(self):
        produced = set()
        offsets = {e["station"]: int(e["detail"].split()[1]) for e in self.truth["planted"]
                   if e["error"] == "clock"}
        found = {self.logs[name].tags["CALLSIGN"]: offset for name, offset in self.offsets.items()}
        self.assertTrue(any(abs(o) > 5 for o in offsets.values()))
        self.assertTrue(any(abs(o) <= 5 for o in offsets.values()))
        # A clock off beyond the tolerance is found, one within it left alone, a right one too.
        self.assertTrue(any(found[call] == o for call, o in offsets.items() if abs(o) > 5))
        self.assertTrue(all(found[call] in (0, o) for call, o in offsets.items()))
        self.assertTrue(all(o == offsets.get(call) for call, o in found.items() if o))
        for error in self.truth["planted"]:
            for effect in error["produces"]:
                key = (effect["file"], effect["line"])
                self.assertEqual(self.lines[key]["class"], effect["class"], error)
                produced.add(key)
                if error["error"] == "clock":
                    # Two clocks off the same way can still agree within the tolerance, and those
                    # found agree once the offset is taken off.
                    qso = self.qso(key)
                    apart = (offsets.get(qso["own"], 0) - found.get(qso["own"], 0)
                             - offsets.get(qso["worked"], 0) + found.get(qso["worked"], 0))
                    self.assertEqual(effect["class"], "nil" if abs(apart) > 5 else "confirmed")
            if error["error"] == "busted-call":
                true, copied = error["detail"].split(" logged as ")
                self.assertEqual(edit_distance(true, copied), 1)
        unexplained = [key for key, c in self.lines.items()
                       if c["class"] != "confirmed" and not c.get("undecidable")
                       and key not in produced]
        self.assertEqual(unexplained, [])

    def test_logs_read_as_cabrillo(self):
        header = ["START-OF-LOG", "CALLSIGN", "CONTEST", "CATEGORY-OPERATOR",
                  "CATEGORY-ASSISTED", "CATEGORY-BAND", "CATEGORY-MODE", "CATEGORY-POWER",
                  "CATEGORY-STATION", "CATEGORY-TRANSMITTER", "CLAIMED-SCORE"]
        line_ends = set()
        for name, log in self.logs.items():
            with self.subTest(log=name):
                self.assertEqual(log.rows[0], "START-OF-LOG: 3.0")
                self.assertEqual([r.partition(":")[0] for r in log.rows[:len(header)]], header)
                self.assertEqual(log.rows[-1], "END-OF-LOG:")
                self.assertTrue(log.ends_with_line_end)
                self.assertEqual(log.tags["CALLSIGN"], Path(name).stem.removesuffix("-1"))
                self.assertTrue(log.tags["CLAIMED-SCORE"].isdigit())
                self.assertIn(0, (log.crlf, log.lf_only))
                line_ends.add("LF" if log.lf_only else "CR LF")
                lines = {**log.qso, **log.extra}
                numbers = sorted(lines)
                self.assertEqual(numbers, list(range(numbers[0], numbers[-1] + 1)))
                times = [lines[n]["time"] for n in numbers]
                self.assertEqual(times, sorted(times))
                for qso in lines.values():
                    self.assertEqual(qso["own"], log.tags["CALLSIGN"])
                    self.assertIn(qso["mode"], ("CW", "PH"))
        self.assertEqual(line_ends, {"LF", "CR LF"})

    def test_each_side_sends_the_exchange_of_the_contest(self):
        for name, log in self.logs.items():
            own = log.tags["CALLSIGN"]
            serials = [int(q["sent"]) for _, q in sorted(log.qso.items()) if q["sent"].isdigit()]
            with self.subTest(log=name):
                self.assertEqual(serials, sorted(serials))
                for qso in log.qso.values():
                    # Outside Poland a station works only Polish ones, and sends a serial;
                    # a Polish one sends its province.
                    self.assertTrue(own.startswith(POLISH) or qso["worked"].startswith(POLISH))
                    if own.startswith(POLISH):
                        self.assertIn(qso["sent"], PROVINCES)
                    else:
                        self.assertTrue(qso["sent"].isdigit())

    def test_the_truth_read_as_a_cross_check_agrees_with_itself(self):
        path = str(self.folder / "logs" / "truth.json")
        with redirect_stdout(io.StringIO()) as out:
            status = compare_truth.main([path, path])
        self.assertEqual(status, 0, out.getvalue())


class GenericContest(SimulatedContest):
    """The folder check's layout: everyone works everyone and sends a serial."""

    contest = "generic"

    def test_each_side_sends_the_exchange_of_the_contest(self):
        for name, log in self.counting.items():
            with self.subTest(log=name):
                serials = [int(q["sent"]) for _, q in sorted(log.qso.items())]
                self.assertEqual(serials, sorted(serials))
                pairs = [(q["worked"], q["band"]) for n, q in log.qso.items()
                         if self.lines[(name, n)]["class"] not in ("dupe", "invalid")]
                # Once per band, whatever the mode: the dupes are the same by either rule.
                self.assertEqual(len(pairs), len(set(pairs)))


class SameBytes(unittest.TestCase):
    def test_a_seed_gives_the_same_bytes_and_another_seed_others(self):
        with tempfile.TemporaryDirectory() as temp:
            temp = Path(temp)
            small = ["--logs", "12", "--contacts-per-log", "20"]
            simulate(temp / "a", *small, "--seed", "5")
            simulate(temp / "b", *small, "--seed", "5")
            simulate(temp / "c", *small, "--seed", "6")
            files = sorted(p.name for p in (temp / "a").iterdir())
            self.assertEqual(files, sorted(p.name for p in (temp / "b").iterdir()))
            for name in files:
                self.assertEqual((temp / "a" / name).read_bytes(),
                                 (temp / "b" / name).read_bytes(), name)
                if name != "truth.json":
                    # The times that decide which of a station's logs counts.
                    self.assertEqual((temp / "a" / name).stat().st_mtime_ns,
                                     (temp / "b" / name).stat().st_mtime_ns, name)
            self.assertNotEqual((temp / "a" / "truth.json").read_bytes(),
                                (temp / "c" / "truth.json").read_bytes())

    def test_the_bytes_do_not_depend_on_the_number_of_processes(self):
        with tempfile.TemporaryDirectory() as temp:
            temp = Path(temp)
            made = {}
            for jobs in (1, 3):
                args = contest_simulator.parse_args([str(temp / str(jobs))])
                sim = contest_simulator.Simulation(contest_simulator.CONTESTS["spdx"], 2,
                                                   {"busted-call": 0.05, "busted-exchange": 0.05,
                                                    "nil": 0.05, "dupe": 0.05, "invalid": 0.05})
                sim.make_stations(contest_simulator.load_calls(args.calls), 9, 14, 0.3, 0.2,
                                  0.3, 0.3)
                sim.make_contacts(300)
                contest_simulator.write_folder(sim, sim.finish(jobs), temp / str(jobs), False,
                                               jobs)
                made[jobs] = {p.name: p.read_bytes() for p in (temp / str(jobs)).iterdir()}
            self.assertEqual(made[1], made[3])

    def test_only_an_earlier_simulated_contest_is_replaced(self):
        with tempfile.TemporaryDirectory() as temp:
            other, earlier = Path(temp) / "other", Path(temp) / "earlier"
            other.mkdir()
            (other / "keep.txt").write_text("x")
            small = ["--contest", "generic", "--logs", "4", "--contacts-per-log", "5"]
            simulate(earlier, *small)
            cases = [
                (other, ["--replace"], "is not empty and holds no truth.json"),
                (earlier, [], "holds a simulated contest; pass --replace"),
            ]
            for folder, options, message in cases:
                with self.subTest(folder.name), self.assertRaises(SystemExit) as refused:
                    contest_simulator.main([str(folder), *small, *options])
                self.assertIn(message, str(refused.exception))
            self.assertEqual([p.name for p in other.iterdir()], ["keep.txt"])
            simulate(earlier, *small, "--seed", "2", "--replace")
            self.assertEqual(sorted(p.name for p in Path(temp).iterdir()), ["earlier", "other"])


def hand_made(*calls):
    """A contest of the given stations, all with a log, and no errors planted at random."""
    sim = contest_simulator.Simulation(contest_simulator.CONTESTS["spdx"], 1,
                                       {k: 0 for k in ("busted-call", "busted-exchange", "nil",
                                                       "dupe", "invalid")})
    return sim, [sim.add_station(call, True) for call in calls]


def lost_on(contact, side):
    """Only side logged the contact."""
    contact.plant, contact.plant_side, contact.logged[1 - side] = "nil", side, False


class WhatTheLogsTell(unittest.TestCase):
    """Hand-made contests in which the logs tell what happened, or do not."""

    def test_a_clean_pair_nearby_leaves_a_lone_line_a_plain_nil(self):
        sim, (abc, abd, xyz) = hand_made("DL1ABC", "DL1ABD", "SP5XYZ")
        lost_on(sim.add_contact(abc, xyz, "20M", "CW", 100), 0)
        sim.add_contact(xyz, abd, "20M", "CW", 102)
        truth = sim.finish()
        self.assertEqual(truth.readings, {})
        self.assertEqual(truth.classes[sim.contacts[0].lines[0]], "nil")

    def test_two_lone_lines_one_edit_apart_read_either_way(self):
        sim, (abc, abd, xyz) = hand_made("DL1ABC", "DL1ABD", "SP5XYZ")
        lost_on(sim.add_contact(abc, xyz, "20M", "CW", 100), 0)
        lost_on(sim.add_contact(xyz, abd, "20M", "CW", 102), 0)
        clean = sim.add_contact(abd, xyz, "40M", "CW", 300)
        truth = sim.finish()
        lost, other = sim.contacts[0].lines[0], sim.contacts[1].lines[0]
        # What happened: two contacts each only one side logged. What the logs also allow:
        # SP5XYZ miscopied DL1ABC as DL1ABD.
        self.assertEqual(truth.classes[lost], "nil")
        self.assertEqual(truth.readings[lost], [("confirmed", other), ("nil", None)])
        self.assertEqual(truth.readings[other], [("busted-call", lost), ("nil", None)])
        self.assertEqual(truth.summary["undecidable_lines"], 2)
        self.assertEqual(truth.classes[clean.lines[0]], "confirmed")
        self.assertNotIn(clean.lines[0], truth.readings)

    def test_a_miscopy_whose_partner_another_caller_could_claim(self):
        sim, (abc, abd, xyz) = hand_made("DL1ABC", "DL1ABD", "SP5XYZ")
        miscopied = sim.add_contact(abc, xyz, "20M", "CW", 100)
        miscopied.plant, miscopied.plant_side = "busted-call", 0
        lost_on(sim.add_contact(abd, xyz, "20M", "CW", 101), 0)
        truth = sim.finish()
        line, partner = miscopied.lines
        rival = sim.contacts[1].lines[0]
        # SP5XYZ's line goes with DL1ABC's miscopy, or with DL1ABD's lone line as a call
        # SP5XYZ busted; whichever it goes with, the other is left alone: DL1ABD's line a nil,
        # DL1ABC's a unique, as the call it logged sent no log.
        self.assertEqual(truth.readings[line], [("busted-call", partner), ("unique", None)])
        self.assertEqual(truth.readings[rival], [("confirmed", partner), ("nil", None)])
        self.assertEqual(truth.readings[partner],
                         [("busted-call", rival), ("confirmed", line), ("nil", None)])

    def test_two_contacts_of_a_pair_on_one_band_within_the_tolerance(self):
        sim, (abc, xyz) = hand_made("DL1ABC", "SP5XYZ")
        sim.add_contact(abc, xyz, "20M", "CW", 100)
        lost_on(sim.add_contact(xyz, abc, "20M", "PH", 103), 0)
        truth = sim.finish()
        (cw, cw_partner), ph = sim.contacts[0].lines, sim.contacts[1].lines[0]
        # Matched by mode, the CW pair is clean and the phone line a nil; matched by band, the
        # phone line competes for DL1ABC's CW line, whose serial is not the one it copied.
        self.assertLessEqual({("confirmed", cw_partner), ("confirmed", ph)},
                             set(truth.readings[cw]))
        self.assertEqual(truth.readings[ph], [("busted-exchange", cw), ("nil", None)])
        self.assertIn(cw_partner, truth.readings)

    def test_a_clock_off_is_found_from_enough_contacts_and_taken_off(self):
        for partners, found in ((5, 10), (4, 0)):
            with self.subTest(partners=partners):
                sim, stations = hand_made("DL1ABC", *(f"SP{n}XYZ" for n in range(1, 1 + partners)))
                stations[0].offset = 10
                for n, partner in enumerate(stations[1:]):
                    sim.add_contact(stations[0], partner, "20M", "CW", 100 + 10 * n)
                truth = sim.finish()
                self.assertEqual(stations[0].estimate, found)
                self.assertEqual({truth.classes[c.lines[0]] for c in sim.contacts},
                                 {"confirmed" if found else "nil"})

    def test_a_dupe_that_is_the_only_line_of_its_contact_confirms_it(self):
        sim, (abc, xyz) = hand_made("DL1ABC", "SP5XYZ")
        sim.only_repeat = 1.0
        first = sim.add_contact(abc, xyz, "20M", "CW", 100)
        sim._window = lambda x, y: (0, 1000)
        sim._repeat(first, 0)
        repeat = sim.contacts[1]
        truth = sim.finish()
        self.assertEqual((truth.classes[first.lines[0]], truth.partners[first.lines[0]]),
                         ("nil", None))
        self.assertEqual((truth.classes[repeat.lines[0]], truth.partners[repeat.lines[0]]),
                         ("dupe", repeat.lines[1]))
        self.assertEqual((truth.classes[repeat.lines[1]], truth.partners[repeat.lines[1]]),
                         ("confirmed", repeat.lines[0]))
        self.assertIsNone(first.lines[1])

    def test_a_repeat_logged_alone_lies_beyond_the_tolerance_of_the_first_line(self):
        # The earliest repeat the simulator may draw: within the tolerance of the first line,
        # the one side's lone first line would pair with the other side's lone repeat.
        for name, band in (("spdx", "20M"), ("vhf", "2M")):
            with self.subTest(name):
                sim = contest_simulator.Simulation(contest_simulator.CONTESTS[name], 1, {})
                abc, xyz = (sim.add_station(call, True) for call in ("DL1ABC", "SP5XYZ"))
                sim.only_repeat = 1.0
                first = sim.add_contact(abc, xyz, band, "CW", 100)
                sim._window = lambda x, y: (0, 1000)
                sim.rng.randint = lambda low, high: low
                sim._repeat(first, 0)
                repeat = sim.contacts[1]
                self.assertGreater(repeat.t - first.t, 2 * contest_simulator.TOLERANCE - 1)
                truth = sim.finish()
                self.assertEqual(truth.classes[first.lines[0]], "nil")
                self.assertEqual(truth.classes[repeat.lines[1]], "confirmed")

    def test_a_miscopy_reading_no_other_line_competes_for(self):
        sim, (abc, xyz, xya) = hand_made("DL1ABC", "SP5XYZ", "SP5XYA")
        miscopied = sim.add_contact(abc, xyz, "20M", "CW", 100)
        miscopied.plant, miscopied.plant_side = "busted-call", 0
        sim.add_contact(xya, abc, "40M", "CW", 101)
        sim.add_contact(xya, abc, "20M", "CW", 300)
        sim.assign_exchanges()
        sim.build_lines()
        sim.candidates = contest_simulator.contest_truth.Candidates(sim)
        cases = [
            ("SP5XYQ", True),    # a call nobody logged
            ("SP5XYA", False),   # a station DL1ABC logged on 20M already
            ("DL1ABC", False),   # the caller's own
            ("SP5XZ", True),     # a letter dropped
            ("DL5XYZ", False),   # not Polish
        ]
        for reading, fits in cases:
            with self.subTest(reading):
                self.assertEqual(sim.reading_fits(miscopied, reading), fits)
        # SP5XYA logged DL1ABC on 40M, and at the same time: a 40M reading would compete.
        miscopied.band = sim.lines.contact[miscopied.lines[0]].band = "40M"
        sim._worked_bands = {}
        sim.candidates = contest_simulator.contest_truth.Candidates(sim)
        self.assertFalse(sim.reading_fits(miscopied, "SP5XYA"))


def vhf_contacts(path):
    """{line: (minute, mode, worked call, serial sent, own locator, serial received, locator
    received)} of a simulated VHF log in any of its formats, read here on its own."""
    rows = path.read_bytes().decode("ascii").replace("\r\n", "\n").split("\n")
    contacts = {}
    if rows[0] == "[REG1TEST;1]":
        own = next(r.split("=")[1] for r in rows if r.startswith("PWWLo="))
        for number, row in enumerate(rows, 1):
            cols = row.split(";")
            if len(cols) == 15:
                mode = {"1": "PH", "2": "CW"}[cols[3]]
                contacts[number] = ("20" + cols[0] + cols[1], mode, cols[2], int(cols[5]), own,
                                    int(cols[7]), cols[9])
    elif rows[1].endswith("<EOH>"):
        for number, row in enumerate(rows, 1):
            fields = dict(re.findall(r"<(\w+):\d+>(\S*)", row))
            if "CALL" in fields:
                mode = "CW" if fields["MODE"] == "CW" else "PH"
                contacts[number] = (fields["QSO_DATE"] + fields["TIME_ON"][:4], mode,
                                    fields["CALL"], int(fields["STX"]), fields["MY_GRIDSQUARE"],
                                    int(fields["SRX_STRING"]), fields["GRIDSQUARE"])
    else:
        for number, row in enumerate(rows, 1):
            if row.startswith("QSO:"):
                _, _, mode, date, hhmm, _, _, sent, own, worked, _, received, locator = row.split()
                contacts[number] = (date.replace("-", "") + hhmm, mode, worked, int(sent), own,
                                    int(received), locator)
    return contacts


class VhfContest(unittest.TestCase):
    """The VHF contest in its three formats, read back."""

    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="simulated-vhf-"))
        cls.made = {}
        # On one band a pair works once: three times as many stations as logs.
        busy = [option if option != "42" else "90" for option in BUSY]
        for log_format in ("cabrillo", "edi", "adif"):
            folder = cls.folder / log_format
            with redirect_stdout(io.StringIO()):
                contest_simulator.main([str(folder), "--contest", "vhf", "--format", log_format,
                                        *busy])
            cls.made[log_format] = json.loads((folder / "truth.json").read_text())

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def logs(self, log_format):
        """{call: contacts} of every log of one format."""
        return {p.stem: vhf_contacts(p) for p in (self.folder / log_format).iterdir()
                if p.name != "truth.json"}

    def test_every_format_holds_the_same_contacts_on_the_same_lines(self):
        cabrillo = self.logs("cabrillo")
        self.assertTrue(cabrillo)
        for log_format in ("edi", "adif"):
            with self.subTest(log_format):
                logs = self.logs(log_format)
                self.assertEqual(sorted(logs), sorted(cabrillo))
                offset = (contest_simulator.FORMAT_HEADER_LINES[log_format]
                          - contest_simulator.FORMAT_HEADER_LINES["cabrillo"])
                for call, contacts in logs.items():
                    self.assertEqual({line - offset: c for line, c in contacts.items()},
                                     cabrillo[call], call)
                self.assertEqual(self.made[log_format]["summary"], self.made["cabrillo"]["summary"])

    def test_every_class_occurs_and_each_station_keeps_its_locator(self):
        self.assertEqual({cls for cls, n in self.made["edi"]["summary"]["classes"].items() if n},
                         set(compare_truth.CLASSES))
        for contacts in self.logs("cabrillo").values():
            self.assertEqual(len({c[4] for c in contacts.values()}), 1)

    def test_an_edi_logs_own_points_and_marks_are_the_handbooks(self):
        for path in (self.folder / "edi").iterdir():
            if path.name == "truth.json":
                continue
            rows = path.read_text().splitlines()
            own = next(r.split("=")[1] for r in rows if r.startswith("PWWLo="))
            claimed = int(next(r.split("=")[1] for r in rows if r.startswith("CToSc=")))
            total = 0
            for row in rows:
                cols = row.split(";")
                if len(cols) == 15:
                    points = 0 if cols[14] == "D" else locator_distance.points(own, cols[9])
                    self.assertEqual(int(cols[10]), points, row)
                    total += points
            self.assertEqual(claimed, total, path.name)

    def test_a_format_the_contests_definition_takes_no_table_for_is_refused(self):
        with redirect_stdout(io.StringIO()), self.assertRaises(SystemExit):
            with contextlib.redirect_stderr(io.StringIO()):
                contest_simulator.parse_args(["x", "--contest", "spdx", "--format", "adif"])
        with redirect_stdout(io.StringIO()), self.assertRaises(SystemExit):
            with contextlib.redirect_stderr(io.StringIO()):
                contest_simulator.parse_args(["x", "--contest", "generic", "--format", "edi"])


class LocatorDistance(unittest.TestCase):
    def test_the_handbooks_points_of_known_pairs(self):
        cases = [("JO55WW", "JO65FR", 44), ("JO91AB", "jo91ab", 1), ("JO91", "JO91", 1),
                 ("JO55WW", "AD54WB", 20017), ("JO91", "JO91MM", 4), ("JO9", "JO91", None)]
        for own, worked, points in cases:
            with self.subTest(own=own, worked=worked):
                self.assertEqual(locator_distance.points(own, worked), points)
        self.assertAlmostEqual(locator_distance.km("JO55WW", "JO65FR"), 43.17, places=2)


if __name__ == "__main__":
    unittest.main()
