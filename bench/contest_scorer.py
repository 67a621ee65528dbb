#!/usr/bin/env python3
"""Scores a simulated contest as its published rules say, log by log, and holds the results
logwer-score wrote against that.

    contest_scorer.py CONTEST FOLDER RESULTS_CSV [CROSSCHECK_JSON]

A reading of each contest's rules of its own, apart from logwer-score and its definitions: the QSO
points, the multipliers, the bonus, the penalties, the band or mode a single-band or single-mode
entry scores, the category each log is in by the rules' list, its place there and in each of the
rankings the rules publish (by continent, by country, by state), each written here from the text
the shipped definition cites. Which contacts count is the simulator's truth (truth.json), reasoned
from what happened; for the lines the logs cannot decide, the reading logwer-score took
(CROSSCHECK_JSON), which compare_truth.py holds to the readings the rules allow. Where a station
is comes from cty.dat (bench/cty_dat.py). RESULTS_CSV is logwer-score's results.csv written with
--lang en.

Prints each difference and exits with 1 when there is one, 0 when every log scores and ranks
alike, 2 when a file cannot be read.
"""

import csv
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import cty_dat  # noqa: E402

COUNTS = {"confirmed", "nolog-counted", "unique"}
LOW_BANDS = {"160M", "80M", "40M"}
HF = ((1800, 2000, "160M"), (3500, 4000, "80M"), (7000, 7300, "40M"), (10100, 10150, "30M"),
      (14000, 14350, "20M"), (18068, 18168, "17M"), (21000, 21450, "15M"), (24890, 24990, "12M"),
      (28000, 29700, "10M"), (50000, 54000, "6M"))
CONTINENTS = {"EU": "Europe", "AS": "Asia", "AF": "Africa", "NA": "North America",
              "SA": "South America", "OC": "Oceania", "AN": "Antarctica"}
BANDS = ("160M", "80M", "40M", "20M", "15M", "10M")
POWERS = ("HIGH", "LOW", "QRP")
KILOWATT = {"KW", "1K", "1000", "K"}


def band_of(frequency):
    if frequency == "144":
        return "2M"
    khz = int(frequency)
    return next((name for low, high, name in HF if low <= khz <= high), None)


def wpx_prefix(call):
    """The prefix as the CQ WPX rules define it for a call without a slash: its letters and digits
    up to and including the last digit before the suffix's letters (SP9 of SP9XYZ, 9A1 of
    9A1AA); a call without a digit takes its first two letters and 0."""
    last = max((i for i, c in enumerate(call) if c.isdigit()), default=None)
    if last is None:
        return call[:2] + "0"
    return call[:last + 1]


class Contact:
    __slots__ = ("line", "band", "mode", "worked", "sent", "received", "klass", "own_place",
                 "worked_place")


class Log:
    def __init__(self, path, places):
        self.file = path.name
        self.tags, self.contacts = {}, []
        for number, raw in enumerate(path.read_text(encoding="ascii").splitlines(), 1):
            tag, _, value = raw.partition(":")
            if tag.upper() == "QSO":
                fields = value.split()
                contact = Contact()
                contact.line, contact.band, contact.mode = number, band_of(fields[0]), fields[1]
                contact.sent, contact.worked = fields[6], fields[7]
                contact.received = fields[9]
                contact.worked_place = places.locate(contact.worked)
                self.contacts.append(contact)
            elif tag.startswith("CATEGORY") or tag == "CALLSIGN":
                self.tags[tag] = value.strip().upper()
        self.call = self.tags["CALLSIGN"]
        self.place = places.locate(self.call)

    def tag(self, name):
        return self.tags.get(name, "")


def tag_matches(log, tags):
    return all(log.tag(tag) in (values if isinstance(values, tuple) else (values,))
               for tag, values in tags.items())


# --- each contest's rules -------------------------------------------------------------------


class Rules:
    dxcc_only = False
    multiplied = True  # without multipliers the score is the points
    entry_band = entry_mode = False
    penalties = {}  # class: a multiple of the contact's points

    def categories(self):
        """(name, test) in the rules' order; a log is in the first whose test holds."""
        return []

    def rankings(self):
        """(name, parts, test): parts of 'category', 'continent', 'country' or a function."""
        return []

    def bonus(self, log, counted):
        return 0

    def score(self, points, multipliers, bonus):
        return points * multipliers + bonus


def single_op_categories(plain, assisted_name, power_on_single_band=True):
    found = []
    for assisted in (False, True):
        for band in ("ALL",) + BANDS:
            for power in POWERS if band == "ALL" or power_on_single_band else (None,):
                name = f"{assisted_name if assisted else plain} {'AB' if band == 'ALL' else band}"
                name += f" {power}" if power else ""
                tags = {"CATEGORY-OPERATOR": "SINGLE-OP", "CATEGORY-BAND": band}
                if power:
                    tags["CATEGORY-POWER"] = power

                def test(log, tags=tags, assisted=assisted):
                    return tag_matches(log, tags) and (
                        log.tag("CATEGORY-ASSISTED") == "ASSISTED") == assisted
                found.append((name, test))
    return found


def multi_categories(high_low=True):
    def multi(transmitter, power=None):
        return lambda log: tag_matches(log, {"CATEGORY-OPERATOR": "MULTI-OP",
                                             "CATEGORY-TRANSMITTER": transmitter}) and (
            power is None or log.tag("CATEGORY-POWER") == power)
    if high_low:
        single = [("MULTI-SINGLE HIGH", multi("ONE", "HIGH")),
                  ("MULTI-SINGLE LOW", multi("ONE", "LOW"))]
    else:
        single = [("MULTI-SINGLE", multi("ONE"))]
    return single + [("MULTI-TWO", multi("TWO")), ("MULTI-MULTI", multi("UNLIMITED"))]


def relation(a, b):
    """'same-country', 'other-continent', 'na' (two countries of North America), 'continent'
    (two countries of one other continent), or None where cty.dat places one nowhere."""
    if a is None or b is None:
        return None
    if a.prefix == b.prefix:
        return "same-country"
    if a.continent != b.continent:
        return "other-continent"
    return "na" if a.continent == "NA" else "continent"


class CqWw(Rules):
    """CQ WW DX: 0 points in the own country, 3 on another continent, 2 between countries of
    North America, 1 otherwise; zones and countries on each band; single-band entries score
    their band."""
    entry_band = True

    def points(self, log, c):
        return {"same-country": 0, "other-continent": 3, "na": 2}.get(
            relation(log.place, c.worked_place), 1)

    def multipliers(self, log, c):
        found = {("zone", c.band, int(c.received))}
        if c.worked_place is not None:
            found.add(("country", c.band, c.worked_place.prefix))
        return found

    def categories(self):
        return ([("CHECKLOG", lambda log: log.tag("CATEGORY-OPERATOR") == "CHECKLOG"),
                 ("EXPLORER", lambda log: log.tag("CATEGORY-STATION") == "EXPLORER")]
                + single_op_categories("SO", "SOA") + multi_categories())

    def rankings(self):
        everyone = (lambda log: True)
        return [("Continent", ("category", "continent"), everyone),
                ("Country", ("category", "country"), everyone),
                ("Overlay", (lambda log: log.tag("CATEGORY-OVERLAY"), "category"), everyone)]


class CqWpx(CqWw):
    """CQ WPX: 1 point in the own country; 3 (6 on 40, 80, 160 m) on another continent; 1 (2) in
    another country of the own continent, 2 (4) between countries of North America; each prefix
    once; a busted call and a not-in-log contact cost their points again."""
    penalties = {"busted-call": 1, "nil": 1}

    def points(self, log, c):
        low = c.band in LOW_BANDS
        kind = relation(log.place, c.worked_place)
        if kind == "same-country":
            return 1
        return {"other-continent": 3, "na": 2}.get(kind, 1) * (2 if low else 1)

    def multipliers(self, log, c):
        return {("prefix", wpx_prefix(c.worked))}

    def categories(self):
        def distributed(log):
            return tag_matches(log, {"CATEGORY-OPERATOR": "MULTI-OP",
                                     "CATEGORY-STATION": "DISTRIBUTED"})
        return ([("CHECKLOG", lambda log: log.tag("CATEGORY-OPERATOR") == "CHECKLOG"),
                 ("MULTI-DISTRIBUTED", distributed)]
                + single_op_categories("SO", "SOA") + multi_categories())


def w_ve(place):
    return place is not None and place.prefix in ("K", "VE")


class ArrlDx(Rules):
    """ARRL DX: 3 points for each contact between a W/VE station and a DX station; W/VE stations
    count the DXCC entities (not the US or Canada) on each band, DX stations the states and
    provinces on each band; single-band entries score their band."""
    dxcc_only = True
    entry_band = True

    def points(self, log, c):
        return 3 if w_ve(log.place) != w_ve(c.worked_place) else 0

    def multipliers(self, log, c):
        if w_ve(log.place) and not w_ve(c.worked_place) and c.worked_place is not None:
            return {("entity", c.band, c.worked_place.prefix)}
        if not w_ve(log.place) and w_ve(c.worked_place):
            return {("state", c.band, c.received.upper())}
        return set()

    def categories(self):
        single = [(f"SO AB {power}", lambda log, p=power: tag_matches(
            log, {"CATEGORY-OPERATOR": "SINGLE-OP", "CATEGORY-BAND": "ALL", "CATEGORY-POWER": p}))
            for power in POWERS]
        single += [(f"SO {band}", lambda log, b=band: tag_matches(
            log, {"CATEGORY-OPERATOR": "SINGLE-OP", "CATEGORY-BAND": b})) for band in BANDS]
        return ([("CHECKLOG", lambda log: log.tag("CATEGORY-OPERATOR") == "CHECKLOG"),
                 ("SOA", lambda log: tag_matches(log, {"CATEGORY-OPERATOR": "SINGLE-OP",
                                                       "CATEGORY-ASSISTED": "ASSISTED"}))]
                + single + multi_categories(high_low=False))

    def rankings(self):
        def state(log):
            return log.contacts[0].sent.upper() if log.contacts else ""
        return [("State or province", ("category", state), lambda log: w_ve(log.place)),
                ("Country", ("category", "country"), lambda log: not w_ve(log.place)),
                ("Continent", ("category", "continent"), lambda log: not w_ve(log.place))]


class IaruHf(Rules):
    """IARU HF: 1 point with an HQ station or official and in the own ITU zone, 3 in another
    zone of the own continent, 5 on another continent; ITU zones and HQ stations on each band;
    single-mode entries score their mode; a miscopied call costs its points again."""
    entry_mode = True
    penalties = {"busted-call": 1}

    def points(self, log, c):
        if not c.received.isdigit():
            return 1
        if c.sent.isdigit() and int(c.sent) == int(c.received):
            return 1
        own, worked = log.place, c.worked_place
        if not c.sent.isdigit() and own and worked and own.itu == worked.itu:
            return 1
        if own and worked and own.continent == worked.continent:
            return 3
        return 5

    def multipliers(self, log, c):
        if c.received.isdigit():
            return {("zone", c.band, int(c.received))}
        return {("society", c.band, c.received.upper())}

    def categories(self):
        found = [("CHECKLOG", lambda log: log.tag("CATEGORY-OPERATOR") == "CHECKLOG"),
                 ("HQ", lambda log: log.tag("CATEGORY-STATION") == "HQ")]
        for assisted in (False, True):
            for mode, shown in (("CW", "CW"), ("SSB", "PHONE"), ("MIXED", "MIXED")):
                for power in POWERS:
                    def test(log, mode=mode, power=power, assisted=assisted):
                        return tag_matches(log, {"CATEGORY-OPERATOR": "SINGLE-OP",
                                                 "CATEGORY-MODE": mode,
                                                 "CATEGORY-POWER": power}) and (
                            log.tag("CATEGORY-ASSISTED") == "ASSISTED") == assisted
                    found.append((f"{'SOU' if assisted else 'SO'} {shown} {power}", test))
        return found + multi_categories(high_low=False)[:2]

    def rankings(self):
        def zone(log):
            zones = [c.sent for c in log.contacts if c.sent.isdigit()]
            return str(int(zones[0])) if zones else ""
        return [("Continent", ("category", "continent"), lambda log: True),
                ("ITU zone", ("category", zone), lambda log: True),
                ("Overlay", (lambda log: log.tag("CATEGORY-OVERLAY"), "category"), lambda l: True)]


KANSAS_COUNTIES = None


def in_kansas(value):
    return value.upper() in KANSAS_COUNTIES


class Kansas(Rules):
    """The Kansas QSO Party: 2 points a phone contact, 3 a CW or digital one, nothing between
    two stations outside Kansas; Kansas stations count each state, province and DX once, the
    others each Kansas county once; 100 points for a contact with KS0KS."""

    def points(self, log, c):
        if not in_kansas(c.sent) and not in_kansas(c.received):
            return 0
        return 2 if c.mode in ("PH", "FM") else 3

    def multipliers(self, log, c):
        if in_kansas(c.sent) and not in_kansas(c.received):
            return {("qth", c.received.upper())}
        if not in_kansas(c.sent) and in_kansas(c.received):
            return {("county", c.received.upper())}
        return set()

    def bonus(self, log, counted):
        return 100 if any(c.worked == "KS0KS" for c in counted) else 0

    def categories(self):
        def kansas(log):
            return bool(log.contacts) and in_kansas(log.contacts[0].sent)

        def mobile(log):
            return kansas(log) and log.tag("CATEGORY-STATION") == "MOBILE"
        found = [("CHECKLOG", lambda log: log.tag("CATEGORY-OPERATOR") == "CHECKLOG"),
                 ("Kansas mobile, SSB, low power", lambda log: mobile(log) and tag_matches(
                     log, {"CATEGORY-OPERATOR": "SINGLE-OP", "CATEGORY-MODE": "SSB"})),
                 ("Kansas mobile, single operator, low power",
                  lambda log: mobile(log) and tag_matches(
                      log, {"CATEGORY-OPERATOR": "SINGLE-OP", "CATEGORY-POWER": "LOW"})),
                 ("Kansas mobile, multi-operator, one radio",
                  lambda log: mobile(log) and tag_matches(
                      log, {"CATEGORY-OPERATOR": "MULTI-OP", "CATEGORY-TRANSMITTER": "ONE"})),
                 ("Kansas mobile, unlimited", mobile)]
        for where, home in (("Kansas", True), ("Outside Kansas", False)):
            for power, shown in (("HIGH", "high power"), ("LOW", "low power"), ("QRP", "QRP")):
                found.append((f"{where}, single operator, {shown}",
                              lambda log, h=home, p=power: bool(log.contacts) and kansas(log) == h
                              and tag_matches(log, {"CATEGORY-OPERATOR": "SINGLE-OP",
                                                    "CATEGORY-POWER": p})))
            found.append((f"{where}, multi-operator", lambda log, h=home: bool(log.contacts) and
                          kansas(log) == h and log.tag("CATEGORY-OPERATOR") == "MULTI-OP"))
        return found

    def rankings(self):
        def sent(log):
            return log.contacts[0].sent.upper() if log.contacts else ""
        return [("State or province", ("category", sent),
                 lambda log: bool(log.contacts) and not in_kansas(log.contacts[0].sent)),
                ("County", ("category", sent),
                 lambda log: bool(log.contacts) and in_kansas(log.contacts[0].sent))]


class Umb(Rules):
    """Urodziny Miasta Bydgoszczy: the copy of the rules at hand gives no points nor multipliers,
    so every log scores nothing; the categories by where a station is and its mode."""
    dxcc_only = True
    multiplied = False

    def points(self, log, c):
        return 0

    def multipliers(self, log, c):
        return set()

    def categories(self):
        def voivodeship(log):
            sent = log.contacts[0].sent if log.contacts else ""
            return sent.lstrip("0123456789")[:1]
        found = [("H – nasłuchowcy", lambda log: log.tag("CATEGORY-TRANSMITTER") == "SWL")]
        for letter, shown, here in (("A", "CW", "CW"), ("B", "SSB", "SSB"),
                                    ("C", "CW+SSB", "MIXED")):
            found.append((f"{letter} – woj. kujawsko-pomorskie, {shown}", lambda log, m=here:
                          voivodeship(log) == "P" and log.tag("CATEGORY-MODE") == m))
        for letter, shown, here in (("D", "CW", "CW"), ("E", "SSB", "SSB"),
                                    ("F", "CW+SSB", "MIXED")):
            found.append((f"{letter} – pozostałe stacje polskie, {shown}", lambda log, m=here:
                          voivodeship(log) != "" and log.tag("CATEGORY-MODE") == m))
        found.append(("G – stacje zagraniczne", lambda log: voivodeship(log) == ""))
        return found


class SpDx(Rules):
    """SP DX Contest: SP stations score 3 points with other continents, 1 with the rest of
    Europe, nothing with SP, and count the DXCC countries but SP on each band; the others score
    3 with SP and count the provinces on each band; every entry scores its band and mode."""
    dxcc_only = True
    entry_band = entry_mode = True

    def points(self, log, c):
        own_sp = log.place is not None and log.place.prefix == "SP"
        worked_sp = c.worked_place is not None and c.worked_place.prefix == "SP"
        if own_sp:
            if worked_sp or c.worked_place is None:
                return 0
            return 3 if c.worked_place.continent != log.place.continent else 1
        return 3 if worked_sp else 0

    def multipliers(self, log, c):
        own_sp = log.place is not None and log.place.prefix == "SP"
        worked_sp = c.worked_place is not None and c.worked_place.prefix == "SP"
        if own_sp and not worked_sp and c.worked_place is not None:
            return {("country", c.band, c.worked_place.prefix)}
        if not own_sp and worked_sp:
            return {("province", c.band, c.received.upper())}
        return set()

    def categories(self):
        def so(band, mode, power=None):
            def test(log):
                bands = BANDS if band == "SB" else (band,)
                return (log.tag("CATEGORY-OPERATOR") == "SINGLE-OP" and
                        log.tag("CATEGORY-BAND") in bands and log.tag("CATEGORY-MODE") == mode
                        and (power is None or log.tag("CATEGORY-POWER") == power))
            return test
        return [("CHECKLOG", lambda log: log.tag("CATEGORY-OPERATOR") == "CHECKLOG"),
                ("L. SWL MIXED", lambda log: log.tag("CATEGORY-TRANSMITTER") == "SWL"),
                ("A. MOAB MIXED", lambda log: tag_matches(log, {
                    "CATEGORY-OPERATOR": "MULTI-OP", "CATEGORY-BAND": "ALL",
                    "CATEGORY-MODE": "MIXED"})),
                ("B. SOAB MIXED HP", so("ALL", "MIXED", "HIGH")),
                ("C. SOAB MIXED LP", so("ALL", "MIXED", "LOW")),
                ("D. SOAB MIXED QRP", so("ALL", "MIXED", "QRP")),
                ("F. SOAB PHONE HP", so("ALL", "SSB", "HIGH")),
                ("G. SOAB PHONE LP", so("ALL", "SSB", "LOW")),
                ("H. SOSB PHONE", so("SB", "SSB")),
                ("I. SOAB CW HP", so("ALL", "CW", "HIGH")),
                ("J. SOAB CW LP", so("ALL", "CW", "LOW")),
                ("K. SOSB CW", so("SB", "CW"))]

    def rankings(self):
        def polish(log):
            return log.place is not None and log.place.prefix == "SP"
        return [("Kraje", ("category", "country"),
                 lambda log: not polish(log) and log.category != "D. SOAB MIXED QRP"),
                ("QRP: kontynenty", ("category", "continent"),
                 lambda log: not polish(log) and log.category == "D. SOAB MIXED QRP"),
                ("Stacje polskie", ("category",), polish)]


RULES = {"cq-ww-dx": CqWw, "cq-wpx": CqWpx, "arrl-dx": ArrlDx, "iaru-hf": IaruHf,
         "kansas-qso-party": Kansas, "umb": Umb, "spdx": SpDx}


# --- scoring and ranking ----------------------------------------------------------------------


def entry(rules, log):
    """The bands and modes the log's entry scores."""
    bands = modes = None
    if rules.entry_band and log.tag("CATEGORY-BAND") in BANDS:
        bands = {log.tag("CATEGORY-BAND")}
    if rules.entry_mode:
        modes = {"CW": {"CW"}, "SSB": {"PH"}}.get(log.tag("CATEGORY-MODE"))
    return bands, modes


def score_log(rules, log):
    bands, modes = entry(rules, log)
    points = penalty = 0
    multipliers, counted, outside = set(), [], 0
    for c in log.contacts:
        if (bands and c.band not in bands) or (modes and c.mode not in modes):
            outside += 1
            continue
        if c.klass not in COUNTS:
            penalty += rules.penalties.get(c.klass, 0) * rules.points(log, c)
            continue
        points += rules.points(log, c)
        multipliers |= rules.multipliers(log, c)
        counted.append(c)
    bonus = rules.bonus(log, counted)
    final = max(0, points - penalty)
    return {"points": points, "multipliers": len(multipliers), "bonus": bonus,
            "outside": outside,
            "score": (final * len(multipliers) if rules.multiplied else final) + bonus}


def place_in(ranked):
    """{file: place}, the scores highest first, ties sharing a place."""
    ranked = sorted(ranked, key=lambda log: (-log.result["score"], log.call, log.file))
    places, last = {}, None
    for i, log in enumerate(ranked):
        if last is None or log.result["score"] != last.result["score"]:
            place = i + 1
        places[log.file] = place
        last = log
    return places


def rank(rules, logs):
    for log in logs:
        log.category = next((name for name, test in rules.categories() if test(log)), "-")
    places = {}
    for name in {log.category for log in logs}:
        places.update(place_in([log for log in logs if log.category == name]))
    for log in logs:
        log.place_in_category = places[log.file]
        log.rankings = {}
    for name, parts, test in rules.rankings():
        groups = {}
        for log in logs:
            if log.category == "-" or not test(log):
                continue
            values = []
            for part in parts:
                if part == "category":
                    values.append(log.category)
                elif part == "continent":
                    values.append(CONTINENTS.get(log.place.continent, "") if log.place else "")
                elif part == "country":
                    values.append(log.place.country if log.place else "")
                else:
                    values.append(part(log))
            if all(values):
                groups.setdefault(" – ".join(values), []).append(log)
        for group, members in groups.items():
            for file, place in place_in(members).items():
                next(log for log in members if log.file == file).rankings[name] = (group, place)


def score_contest(contest, folder, crosscheck=None):
    global KANSAS_COUNTIES
    import contest_profiles
    KANSAS_COUNTIES = set(contest_profiles.KANSAS_COUNTIES)
    rules = RULES[contest]()
    places = cty_dat.CountryFile(dxcc_only=rules.dxcc_only)
    truth = json.loads((folder / "truth.json").read_text(encoding="ascii"))
    taken = {}
    if crosscheck is not None:
        for log in json.loads(crosscheck.read_text(encoding="utf-8"))["logs"]:
            for contact in log["contacts"]:
                taken[(log["file"], contact["line"])] = contact["class"]
    logs = []
    for entry_json in truth["logs"]:
        if "superseded-by" in entry_json:
            continue  # replaced by a later log of its station: neither checked nor ranked
        log = Log(folder / entry_json["file"], places)
        classes = {}
        for contact in entry_json["contacts"]:
            klass = contact["class"]
            if contact.get("undecidable") and (entry_json["file"], contact["line"]) in taken:
                klass = taken[(entry_json["file"], contact["line"])]
            classes[contact["line"]] = klass
        for c in log.contacts:
            c.klass = classes[c.line]
        log.result = score_log(rules, log)
        logs.append(log)
    rank(rules, logs)
    return rules, logs


def csv_value(value):
    """A cell of results.csv as logwer-score meant it: a text that a spreadsheet would take for a
    formula (beginning with = + - @) is written after an apostrophe."""
    if value and len(value) > 1 and value[0] == "'" and value[1] in "=+-@\t\r":
        return value[1:]
    return value


def compare(rules, logs, results_csv):
    rows = {row["File"]: {key: csv_value(value) for key, value in row.items()}
            for row in csv.DictReader(results_csv.read_text(encoding="utf-8").splitlines())}
    differences = []
    for log in logs:
        row = rows.get(log.file)
        if row is None:
            differences.append(f"{log.file}: not in the results")
            continue
        expected = {"Category": log.category, "Place": str(log.place_in_category),
                    "Score": str(log.result["score"]), "Points": str(log.result["points"]),
                    "Multipliers": str(log.result["multipliers"])}
        if "Bonus points" in row:
            expected["Bonus points"] = str(log.result["bonus"])
        if "Outside the entry" in row:
            expected["Outside the entry"] = str(log.result["outside"])
        for name, _, _ in rules.rankings():
            group, place = log.rankings.get(name, ("", ""))
            expected[name] = group
            expected[name + ": place"] = str(place)
        for column, value in expected.items():
            if row.get(column) != value:
                differences.append(f"{log.file}: {column} is {row.get(column)!r} in the "
                                   f"results, {value!r} by the rules")
    return differences


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    if len(argv) not in (3, 4) or argv[0] not in RULES:
        print(__doc__, file=sys.stderr)
        return 2
    contest, folder, results = argv[0], Path(argv[1]), Path(argv[2])
    crosscheck = Path(argv[3]) if len(argv) == 4 else None
    try:
        rules, logs = score_contest(contest, folder, crosscheck)
        differences = compare(rules, logs, results)
    except (OSError, ValueError, KeyError) as error:
        print(f"contest_scorer: {error}", file=sys.stderr)
        return 2
    for difference in differences[:40]:
        print(difference)
    print(f"{contest}: {len(logs)} logs scored by the rules, {len(differences)} differences")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
