#!/usr/bin/env python3
"""Makes a folder of Cabrillo logs of a simulated contest, and truth.json telling what was planted.

Stations with real calls (from MASTER.SCP) work each other over the contest period; each contact
is logged on both sides unless a station sent no log. Errors are planted at chosen rates: a call
miscopied on one side (now and then into no call at all), a wrong received exchange, a contact
only one side logged, a station whose clock is off, a repeated contact (now and then the only line
of the other side's), a contact outside the contest, a contact one side logged as X-QSO, stations
that send no log (some worked by many, some by one only), stations that sent an earlier log too.
truth.json gives every QSO line the class the cross-check must give it and the line it must match
(contest_truth.py). The same options and seed give the same bytes, and the same file times.
"""

import argparse
import array
import bisect
import datetime
import functools
import gc
import itertools
import os
import random
import shutil
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import call_edits  # noqa: E402
import contest_profiles  # noqa: E402
import contest_truth  # noqa: E402
import forked  # noqa: E402
import locator_distance  # noqa: E402

MASTER_SCP = Path("/usr/share/hamradio-files/MASTER.SCP")
POLISH_PREFIXES = ("SP", "SQ", "SN", "SO", "SR", "HF", "3Z")
# Prefixes for made-up calls when the list holds too few.
OTHER_PREFIXES = ("DL", "G", "OK", "HA", "UR", "LY", "ES", "F", "I", "EA")
PROVINCES = "BCDFGJKLMOPRSUWZ"
# The provinces an SP station of each call area is likely to be in.
AREA_PROVINCES = {"0": "MKS", "1": "ZG", "2": "CGJ", "3": "PF", "4": "JB", "5": "MW", "6": "DO",
                  "7": "UW", "8": "LR", "9": "KS"}
# Calls outside Europe, as far as a station's own score reckoning needs them.
OTHER_CONTINENTS = ("K", "W", "N", "VE", "VA", "VO", "VY", "XE", "JA", "JE", "JF", "JG", "JH",
                    "JI", "JJ", "JK", "JL", "JM", "JN", "JO", "JP", "JQ", "JR", "JS", "7K", "7L",
                    "7M", "7N", "BY", "BV", "HL", "DS", "VU", "VK", "ZL", "PY", "LU", "CE", "CX",
                    "ZS", "4X", "YB", "DU", "UA9", "UA0", "RA9", "RA0", "UN")
TOLERANCE = contest_truth.TOLERANCE
# Two contacts of one pair on one band in the two modes lie at least this far apart, so that no
# clock offset brings one into the other's tolerance.
SAME_BAND_GAP = 45
WITHIN_OFFSETS = (-2, -1, 1, 2)
# Even and at least 8: an offset within and one beyond differ by 6 or more, two beyond by an even
# number, so no contact lands exactly on the tolerance, where the reading would depend on seconds.
BEYOND_OFFSETS = (-14, -12, -10, -8, 8, 10, 12, 14)
if any(abs(a - b) == TOLERANCE for a in WITHIN_OFFSETS + BEYOND_OFFSETS + (0,)
       for b in WITHIN_OFFSETS + BEYOND_OFFSETS + (0,)):
    raise AssertionError("two clocks could differ by exactly the tolerance")
# As set_tolerance scales them.
_BASE_TOLERANCE, _WITHIN_OFFSETS, _BEYOND_OFFSETS = TOLERANCE, WITHIN_OFFSETS, BEYOND_OFFSETS
HEADER_LINES = 13
# The errors planted in single contacts, at most one in each.
CONTACT_ERRORS = ("busted-call", "busted-exchange", "nil", "dupe", "invalid", "x-qso")
# One text per serial, shared by every contact that sent it.
SERIALS = [f"{n:03d}" for n in range(10000)]


class Band:
    def __init__(self, name, cw, ph, night, day, designator=None):
        self.name, self.cw, self.ph = name, cw, ph
        self.night, self.day, self.designator = night, day, designator

    def frequency(self, mode, rng):
        if self.designator:
            return self.designator
        low, high = self.cw if mode == "CW" else self.ph
        return str(rng.randint(low, high))


BANDS = {b.name: b for b in [
    Band("160M", (1810, 1838), (1843, 1900), 3.0, 0.1),
    Band("80M", (3500, 3570), (3600, 3790), 4.0, 0.8),
    Band("40M", (7000, 7040), (7060, 7200), 4.0, 3.0),
    Band("20M", (14000, 14070), (14150, 14340), 1.0, 5.0),
    Band("15M", (21000, 21080), (21200, 21440), 0.3, 4.0),
    Band("10M", (28000, 28080), (28400, 28690), 0.1, 3.0),
    Band("6M", (50000, 50100), (50100, 50500), 0.2, 1.0),
    Band("2M", None, None, 1.0, 1.0, "144"),
    Band("70CM", None, None, 0.5, 0.5, "432"),
]}
# Bands no contest here permits: a contact on them is invalid wherever it is logged.
OUTSIDE_BANDS = {"CW": Band("30M", (10100, 10130), None, 0, 0),
                 "PH": Band("17M", None, (18120, 18160), 0, 0)}


class Contest:
    def __init__(self, key, name, cabrillo, bands, start, hours, polish_rules, profile=None,
                 tolerance=5, locators=False, formats=("cabrillo", "adif")):
        self.key, self.name, self.cabrillo, self.bands = key, name, cabrillo, bands
        self.start = datetime.datetime.strptime(start, "%Y-%m-%d %H%M")
        self.minutes = hours * 60
        # SP DX Contest: stations outside Poland work only Polish ones; Polish stations send
        # their province, the others a serial. Otherwise everyone works everyone and sends a
        # serial, or what the contest's profile says (contest_profiles.py).
        self.polish_rules = polish_rules
        self.profile = profile
        # One contact per pair on each band and mode (SP DX), or on each band.
        self.dupes = profile.dupes if profile else "band-mode" if polish_rules else "band"
        # Minutes the two logs' times of one contact may differ.
        self.tolerance = tolerance
        # A VHF contest: each station sends its locator after its serial, and each contact scores
        # the km between the two.
        self.locators = locators
        # The formats its logs may be written in. EDI has no line that claims nothing: a contest
        # written in EDI too plants no X-QSO lines in any format, so that each holds the same
        # contacts.
        self.formats = formats
        self.x_qso = "edi" not in formats


def _profiled(profile):
    return Contest(profile.key, profile.name, profile.cabrillo, list(profile.bands),
                   profile.start, profile.hours, False, profile, formats=("cabrillo",))


CONTESTS = {
    "spdx": Contest("spdx", "SP DX Contest", "SPDX", ["160M", "80M", "40M", "20M", "15M", "10M"],
                    "2024-04-06 1500", 24, True),
    "generic": Contest("generic", "generic", "GENERIC",
                       ["160M", "80M", "40M", "20M", "15M", "10M", "2M", "70CM"],
                       "2024-03-16 0600", 12, False),
    # The IARU Region 1 VHF Contest on 144 MHz (contests/iaru-r1-vhf.toml): a tolerance of 10
    # minutes, serial and locator.
    "vhf": Contest("vhf", "IARU Region 1 VHF Contest", "IARU-R1-VHF", ["2M"], "2024-09-07 1400",
                   24, False, tolerance=10, locators=True, formats=("cabrillo", "edi", "adif")),
}
CONTESTS.update({key: _profiled(profile) for key, profile in contest_profiles.PROFILES.items()})
# The SP DX Contest's definition takes Cabrillo logs alone.
CONTESTS["spdx"].formats = ("cabrillo",)
FORMATS = ("cabrillo", "edi", "adif")
# The lines before the first contact of a log of each format.
FORMAT_HEADER_LINES = {"cabrillo": 13, "edi": 19, "adif": 2}


def set_tolerance(minutes):
    """The tolerance of the contest simulated here and in its truth: the clocks' offsets keep
    their proportion to it, so that no two logs' times differ by exactly the tolerance."""
    global TOLERANCE, WITHIN_OFFSETS, BEYOND_OFFSETS
    scale = minutes // _BASE_TOLERANCE
    if scale < 1 or minutes % _BASE_TOLERANCE:
        raise ValueError(f"a tolerance must be a multiple of {_BASE_TOLERANCE} minutes")
    WITHIN_OFFSETS = tuple(o * scale for o in _WITHIN_OFFSETS)
    BEYOND_OFFSETS = tuple(o * scale for o in _BEYOND_OFFSETS)
    TOLERANCE = contest_truth.TOLERANCE = minutes


def is_polish(call):
    return call.startswith(POLISH_PREFIXES)


class Station:
    __slots__ = ("index", "call", "polish", "has_log", "rare", "offset", "modes", "bands",
                 "province", "weight", "header", "padded", "lf", "file", "run_freq", "shape",
                 "lines", "locator", "earlier", "estimate", "exchange", "hq")

    def __init__(self, index, call, has_log):
        self.index, self.call, self.has_log = index, call, has_log
        self.polish = is_polish(call)
        self.rare = 0        # sends no log and works only this many stations that do
        self.offset = 0      # minutes its clock is off
        self.modes = ("CW", "PH")
        self.bands = ()
        self.province = None
        self.weight = 1.0
        self.header = {}
        self.padded = True
        self.lf = False
        self.file = None
        self.run_freq = {}
        self.shape = None
        self.lines = []      # the lines of its log, in the order of the file
        self.locator = None  # in a VHF contest, where it is
        # An earlier log it sent too, which the one in file replaces: (file name, whether it was
        # written at the same time as the later one).
        self.earlier = None
        self.estimate = 0    # the clock offset the cross-check finds (contest_truth)
        self.exchange = None  # what it sends beside its serial, where a profile says
        self.hq = False


class Contact:
    """One contact as it happened, and how each side logged it (side 0 is x, side 1 is y)."""
    __slots__ = ("index", "x", "y", "band", "mode", "t", "freq", "logged", "plant", "plant_side",
                 "reading", "repeat_of", "sent", "lines", "extra_side", "dupe_sides",
                 "only_repeat")

    def __init__(self, index, x, y, band, mode, t, freq):
        self.index, self.x, self.y = index, x, y
        self.band, self.mode, self.t, self.freq = band, mode, t, freq
        self.logged = [x.has_log, y.has_log]
        # busted-call, busted-exchange, nil, invalid, dupe (this contact repeats an earlier
        # one), or repeated (a later one repeats this one); planted on plant_side.
        self.plant = None
        self.plant_side = None
        self.reading = None    # what plant_side logged instead: a call or an exchange
        self.repeat_of = None  # for a dupe, the contact it repeats
        self.sent = [None, None]
        self.lines = [None, None]
        self.extra_side = None  # the side that logged it as X-QSO, claiming nothing for it
        self.dupe_sides = (False, False)  # of a repeat, the sides whose logs held it before
        self.only_repeat = False  # a repeat whose earlier contact the other side did not log

    def station(self, side):
        return self.x if side == 0 else self.y

    def copied(self, side):
        """The call side logged for the other, if it miscopied it."""
        return self.reading if self.plant == "busted-call" and self.plant_side == side else None

    def wrong(self, side):
        return self.plant == "busted-exchange" and self.plant_side == side

    def received(self, side):
        """The exchange side logged as received."""
        return self.reading if self.wrong(side) else self.sent[1 - side]

    def dupe(self, side):
        """Whether side's line repeats an earlier one of its log."""
        return self.plant == "dupe" and self.dupe_sides[side]


class Lines:
    """The QSO lines of every log, one entry per line in parallel lists."""

    def __init__(self):
        self.station = []    # Station whose log holds it
        self.contact = []    # Contact
        self.side = []       # which side of the contact
        self.number = []     # line number in the file
        self.time = []       # logged minute from the contest start
        self.worked = []     # the worked call as logged
        self.matchable = []  # a QSO line its log counts: no dupe, not invalid, a call sign
        self.extra = []      # an X-QSO line
        self.corrected = []  # time with the clock offset the cross-check finds taken off

    def __len__(self):
        return len(self.station)


@functools.lru_cache(maxsize=4)
def load_calls(path):
    """The plain calls of a MASTER.SCP file (no portable designators), Polish and others."""
    try:
        text = Path(path).read_text(encoding="ascii", errors="replace")
    except OSError as error:
        raise SystemExit(f"contest_simulator: cannot read the call list {path}: "
                         f"{error.strerror}")
    calls = sorted(set(filter(call_edits.CALL_SHAPE.fullmatch,
                              (line.strip() for line in text.splitlines()))))
    if not calls:
        raise SystemExit(f"contest_simulator: {path} holds no calls")
    return [c for c in calls if is_polish(c)], [c for c in calls if not is_polish(c)]


def random_locator(rng):
    """A locator of 6 characters somewhere between the Bay of Biscay and the Black Sea."""
    east = rng.uniform(-5.0, 35.0) + 180.0
    north = rng.uniform(42.0, 60.0) + 90.0
    letters = "ABCDEFGHIJKLMNOPQRSTUVWX"
    return (letters[int(east // 20)] + letters[int(north // 10)] + str(int(east % 20 // 2))
            + str(int(north % 10)) + letters[int(east % 2 * 12)] + letters[int(north % 1 * 24)])


class Simulation:
    def __init__(self, contest, seed, rates, only_repeat=0.0, no_call=0.0, resent=0.0,
                 format="cabrillo"):
        # The tolerance is the module's and the truth's: each simulation sets its contest's, so
        # that one made after another of a different contest does not inherit its clocks.
        set_tolerance(contest.tolerance)
        self.contest = contest
        self.format = format
        self.header_lines = FORMAT_HEADER_LINES[format]
        self.rng = random.Random(seed)
        self.rates = {kind: rates.get(kind, 0.0) for kind in CONTACT_ERRORS}
        if format != "cabrillo" or not contest.x_qso:
            self.rates["x-qso"] = 0.0  # EDI and ADIF hold no line that claims nothing
        self.only_repeat = only_repeat  # the share of repeats the other side logged alone
        self.no_call = no_call          # the share of busted calls miscopied into no call
        self.resent = resent            # the share of logs sent twice
        self.stations = []
        self.by_call = {}
        self.contacts = []
        self.pairs = {}
        self.lines = Lines()
        self.appearances = {}
        self.dropped_plants = 0
        self.candidates = None
        self._physical = None
        self._miscopy_readings = set()
        self._worked_bands = {}
        self._taken = set()
        self._shapes = {}
        self._common_cache = {}

    # --- stations -----------------------------------------------------------------------------

    def add_station(self, call, has_log, offset=0):
        """A station on all bands in both modes; make_stations then describes it further."""
        station = Station(len(self.stations), call, has_log)
        station.offset = offset
        station.bands = tuple(self.contest.bands)
        station.file = call + ".cbr"
        if self.contest.polish_rules and station.polish:
            area = call[2] if call[2:3].isdigit() else "0"
            station.province = self.rng.choice(AREA_PROVINCES[area])
        if self.contest.locators:
            station.locator = random_locator(self.rng)
        profile = self.contest.profile
        if profile:
            # The home stations of the profile (W/VE, Kansas, Poland) stand where SP DX's
            # Polish ones do.
            station.polish = profile.home and profile.is_home(call)
            profile.describe(station, self.rng)
        self.stations.append(station)
        self.by_call[call] = station
        return station

    def make_stations(self, calls, logs, stations, polish_share, clock_rate, unique_share,
                      lf_rate):
        rng = self.rng
        polish_calls, other_calls = calls
        profile = self.contest.profile
        if profile and profile.home:
            everyone = sorted(polish_calls + other_calls)
            polish_calls = [c for c in everyone if profile.is_home(c)]
            other_calls = [c for c in everyone if not profile.is_home(c)]
        if self.contest.polish_rules or (profile and profile.home):
            polish_logs = min(logs - 1, max(1, round(logs * polish_share)))
            polish_silent = round((stations - logs) * polish_share)
            groups = [(polish_calls, polish_logs, polish_silent, POLISH_PREFIXES),
                      (other_calls, logs - polish_logs, stations - logs - polish_silent,
                       OTHER_PREFIXES)]
        else:
            groups = [(sorted(polish_calls + other_calls), logs, stations - logs,
                       OTHER_PREFIXES)]
        logging, silent = [], []
        for pool, with_log, _, prefixes in groups:
            logging += self._pick_calls(pool, with_log, prefixes, ())
        for pool, _, without_log, prefixes in groups:
            silent += self._pick_calls(pool, without_log, prefixes, logging)
        # Every other station whose clock is off keeps within the tolerance.
        clocks = rng.sample(range(len(logging)), round(len(logging) * clock_rate))
        offsets = {i: rng.choice(WITHIN_OFFSETS if n % 2 else BEYOND_OFFSETS)
                   for n, i in enumerate(clocks)}
        for i, call in enumerate(logging):
            self._describe(self.add_station(call, True, offsets.get(i, 0)), lf_rate)
        # Some stations sent a log twice: the earlier one, written an hour before the other or
        # (every other one) at the same time, is replaced by the one whose file name comes later.
        for n, i in enumerate(sorted(rng.sample(range(len(logging)),
                                                round(len(logging) * self.resent)))):
            ending = {"cabrillo": ".cbr", "edi": ".edi", "adif": ".adi"}[self.format]
            self.stations[i].earlier = (logging[i] + "-1" + ending, n % 2 == 1)
        rng.shuffle(silent)
        # Uniques, then a few that two logs show, the fewest that count without a log of their
        # own, then the rest, whom as many logs show as happen to work them.
        uniques = round(len(silent) * unique_share)
        pairs = uniques + (len(silent) - uniques + 3) // 4
        for i, call in enumerate(silent):
            station = self.add_station(call, False)
            station.rare = 1 if i < uniques else 2 if i < pairs else 0
            self._describe(station, 0)

    def _pick_calls(self, pool, count, prefixes, logging):
        """count calls from pool not taken yet. Calls for stations without a log keep one edit
        away from the logging ones where the pool allows, so that the logs never suggest that
        a contact with one was a miscopy of the other; made-up calls of the same shape fill up
        a pool too small."""
        near = call_edits.NeighbourIndex(logging)
        picked = []
        # A sample a little larger than needed leaves enough after the calls already taken and
        # those near a logging one; only a pool too small for that is gone through whole.
        drawn = self.rng.sample(pool, min(len(pool), 3 * count + len(self._taken) + 100))
        for call in drawn:
            if len(picked) == count:
                break
            if call not in self._taken and not near.near(call):
                picked.append(call)
        if len(picked) < count:
            chosen = set(picked)
            rest = [c for c in pool if c not in chosen and c not in self._taken]
            picked += self.rng.sample(rest, min(count - len(picked), len(rest)))
        self._taken.update(picked)
        if len(picked) < count:
            taken = self._taken | set(pool)
            while len(picked) < count:
                call = (self.rng.choice(prefixes) + self.rng.choice(call_edits.DIGITS)
                        + "".join(self.rng.choice(call_edits.LETTERS)
                                  for _ in range(self.rng.choice((2, 3, 3)))))
                if call not in taken and not near.near(call):
                    taken.add(call)
                    self._taken.add(call)
                    picked.append(call)
        return picked

    def _describe(self, station, lf_rate):
        rng = self.rng
        profile = self.contest.profile
        mode = rng.choices(("MIXED", "CW", "SSB"), (6, 3, 2))[0]
        if profile and profile.modes == ("CW",):
            mode = "CW"
        station.modes = {"MIXED": ("CW", "PH"), "CW": ("CW",), "SSB": ("PH",)}[mode]
        band = "ALL" if rng.random() < 0.85 else rng.choice(self.contest.bands)
        station.bands = tuple(self.contest.bands) if band == "ALL" else (band,)
        if len(self.contest.bands) == 1:
            band = self.contest.bands[0]  # a contest of one band knows no ALL
        if profile and band != "ALL" and rng.random() < 1 / 3:
            # A single-band entry that works the other bands too.
            station.bands = tuple(self.contest.bands)
        station.weight = (rng.lognormvariate(0, 0.9) if station.has_log
                          else rng.lognormvariate(-1.0, 0.6))
        station.header = {
            "CATEGORY-OPERATOR": rng.choices(("SINGLE-OP", "MULTI-OP"), (9, 1))[0],
            "CATEGORY-ASSISTED": rng.choice(("NON-ASSISTED", "ASSISTED")),
            "CATEGORY-BAND": band,
            "CATEGORY-MODE": mode,
            "CATEGORY-POWER": rng.choices(("HIGH", "LOW", "QRP"), (4, 5, 1))[0],
            "CATEGORY-STATION": "FIXED",
            "CATEGORY-TRANSMITTER": "ONE",
        }
        if profile:
            station.header = profile.header(station, rng, band, mode)
        station.padded = rng.random() < 0.7
        station.lf = rng.random() < lf_rate
        # Named as loggers name them, a few of other formats named .log.
        ending = {"cabrillo": ".cbr", "edi": ".edi", "adif": ".adi"}[self.format]
        station.file = station.call + (".log" if rng.random() < 0.2 else ending)

    # --- contacts -----------------------------------------------------------------------------

    def _window(self, x, y):
        """The true minutes at which both sides' clocks show a time inside the contest."""
        return (max(0, -x.offset, -y.offset),
                self.contest.minutes - 1 - max(0, x.offset, y.offset))

    def _slot_free(self, key, band, mode, minute):
        for other_band, other_mode, other_minute in self.pairs.get(key, ()):
            if other_band == band and (other_mode == mode or self.contest.dupes == "band"
                                       or abs(other_minute - minute) < SAME_BAND_GAP):
                return False
        return True

    def _common(self, x, y):
        """The bands and modes x and y share, with the weights of the bands for each hour."""
        for station in (x, y):
            if station.shape is None:
                station.shape = self._shapes.setdefault((station.bands, station.modes),
                                                        len(self._shapes))
        key = (x.shape, y.shape)
        common = self._common_cache.get(key)
        if common is None:
            bands = [b for b in x.bands if b in y.bands]
            modes = [m for m in x.modes if m in y.modes]
            hourly = []
            for hour in range(24):
                night = hour >= 18 or hour < 6
                total, sums = 0.0, []
                for band in bands:
                    total += BANDS[band].night if night else BANDS[band].day
                    sums.append(total)
                hourly.append(sums)
            common = self._common_cache[key] = (bands, modes, hourly)
        return common

    def add_contact(self, x, y, band, mode, minute, freq=None):
        contact = Contact(len(self.contacts), x, y, band, mode, minute,
                          freq or BANDS[band].frequency(mode, self.rng))
        self.contacts.append(contact)
        key = (min(x.index, y.index), max(x.index, y.index))
        self.pairs.setdefault(key, []).append((band, mode, minute))
        return contact

    def try_contact(self, x, y):
        """A contact between x and y on a band and mode they have not used yet, or None."""
        bands, modes, hourly = self._common(x, y)
        if not bands or not modes:
            return None
        draw = self.rng.random
        low, high = self._window(x, y)
        key = (min(x.index, y.index), max(x.index, y.index))
        start_hour = self.contest.start.hour
        for _ in range(4):
            minute = low + int(draw() * (high - low + 1))
            sums = hourly[(start_hour + minute // 60) % 24]
            band = bands[bisect.bisect(sums, draw() * sums[-1])]
            mode = modes[0] if len(modes) == 1 else ("CW" if draw() < 0.55 else "PH")
            if self._slot_free(key, band, mode, minute):
                runner = x if draw() < 0.5 else y
                freq = runner.run_freq.get((band, mode))
                if freq is None or draw() < 0.1:
                    freq = runner.run_freq[(band, mode)] = BANDS[band].frequency(mode, self.rng)
                return self.add_contact(x, y, band, mode, minute, freq)
        return None

    def make_contacts(self, total_lines):
        rng = self.rng
        lines = 0
        logging = [s for s in self.stations if s.has_log]
        for station in self.stations:
            if station.rare:
                lines += self._make_rare(station, logging)
        active = [s for s in self.stations if not s.rare]
        polish = [s for s in active if s.polish]
        everyone = _cumulative(active)
        polish_weights = _cumulative(polish)
        profile = self.contest.profile
        only_polish = self.contest.polish_rules or bool(profile and profile.only_home)
        while lines < total_lines:
            made = len(self.contacts)
            # Drawn in batches: one call of choices per batch rather than per contact.
            batch = 4096
            xs = rng.choices(active, cum_weights=everyone, k=batch)
            ys = rng.choices(active, cum_weights=everyone, k=batch)
            polish_ys = rng.choices(polish, cum_weights=polish_weights, k=batch) if (
                only_polish) else ys
            for x, y, polish_y in zip(xs, ys, polish_ys):
                if only_polish and not x.polish:
                    y = polish_y
                if y is x or not (x.has_log or y.has_log):
                    continue
                contact = self.try_contact(x, y)
                if contact is not None:
                    lines += sum(contact.logged) + self._plant(contact)
                    if lines >= total_lines:
                        break
            if len(self.contacts) == made:
                # Every pair has used every band and mode the two share.
                raise SystemExit("contest_simulator: the stations cannot make that many "
                                 "contacts; add stations or ask for fewer contacts")
        self.pairs = None  # only the making of contacts needs it

    def _make_rare(self, station, logging):
        """One to three contacts with each of station.rare stations that sent a log."""
        profile = self.contest.profile
        only_polish = self.contest.polish_rules or bool(profile and profile.only_home)
        partners = [s for s in logging if s.polish] if (
            only_polish and not station.polish) else logging
        made = 0
        for partner in self.rng.sample(partners, min(station.rare, len(partners))):
            for _ in range(self.rng.choice((1, 1, 2, 3))):
                if self.try_contact(partner, station) is not None:
                    made += 1
        return made

    def _plant(self, contact):
        """Plants at most one error in a new contact; returns the lines it adds or removes."""
        rng, rates = self.rng, self.rates
        both = contact.x.has_log and contact.y.has_log
        if both and abs(contact.x.offset - contact.y.offset) > TOLERANCE:
            return 0  # the clocks already keep the two lines apart
        draw = rng.random()
        side = rng.randrange(2)
        if not both:
            side = 0 if contact.x.has_log else 1
            return self._repeat(contact, side) if draw < rates["dupe"] else 0
        for kind in CONTACT_ERRORS:
            if draw < rates[kind]:
                break
            draw -= rates[kind]
        else:
            return 0
        if kind == "dupe":
            return self._repeat(contact, side)
        if kind == "invalid":
            self._move_outside(contact)
            return 0
        if kind == "x-qso":
            contact.extra_side = side
            return 0
        # The miscopied call and the wrong exchange are chosen once all lines are known.
        contact.plant, contact.plant_side = kind, side
        if kind == "nil":
            contact.logged[1 - side] = False
            return -1
        return 0

    def _repeat(self, contact, side):
        """The side works the same station again on the same band and mode, later; the other
        side logs the repeat too, or not, or (a share --only-repeat of them) logs the repeat
        alone, so that the dupe is the only line that holds its contact."""
        x, y = contact.station(side), contact.station(1 - side)
        _, high = self._window(x, y)
        # Twice the tolerance later at least: the first line of one side must not reach the
        # repeat of the other, which may be that side's only line, whatever the clocks within it.
        minute = contact.t + self.rng.randint(2 * TOLERANCE, 180)
        if minute > high:
            return 0
        repeat = Contact(len(self.contacts), x, y, contact.band, contact.mode, minute,
                         contact.freq)
        repeat.plant, repeat.plant_side, repeat.repeat_of = "dupe", 0, contact
        contact.plant = "repeated"
        self.contacts.append(repeat)
        if y.has_log and contact.logged[1 - side] and self.rng.random() < self.only_repeat:
            repeat.logged = [True, True]
            repeat.only_repeat = True
            repeat.dupe_sides = (True, False)
            contact.logged[1 - side] = False
            return 1
        repeat.logged = [True, y.has_log and self.rng.random() < 0.5]
        repeat.dupe_sides = (True, contact.logged[1 - side])
        return sum(repeat.logged)

    def _move_outside(self, contact):
        """Both sides logged the contact outside the contest: before or after it, or on a band it
        does not permit."""
        key = (min(contact.x.index, contact.y.index), max(contact.x.index, contact.y.index))
        same_band = sum(1 for b, _, _ in self.pairs[key] if b == contact.band)
        contact.plant = "invalid"
        # A VHF log is of one band: its contact outside the contest is one outside its period.
        if self.contest.locators or (same_band == 1 and self.rng.random() < 0.5):
            # Far enough out that no clock offset brings it back in.
            if self.rng.random() < 0.5:
                contact.t = -self.rng.randint(30, 90)
            else:
                contact.t = self.contest.minutes + self.rng.randint(30, 90)
        else:
            band = OUTSIDE_BANDS[contact.mode]
            contact.band, contact.freq = band.name, band.frequency(contact.mode, self.rng)

    # --- what each log says -------------------------------------------------------------------

    def assign_exchanges(self):
        """Serials count each station's contacts in time order, logged or not; then the wrong
        exchanges planted. Leaves each station's contacts in that order for build_lines."""
        physical = self._physical = [[] for _ in self.stations]
        for contact in self.contacts:
            physical[contact.x.index].append(contact.index)
            physical[contact.y.index].append(contact.index)
        contacts = self.contacts
        minute = [c.t for c in contacts]
        for station, entries in zip(self.stations, physical):
            entries.sort(key=minute.__getitem__)  # stable: ties stay in the order made
            for serial, index in enumerate(entries, 1):
                contact = contacts[index]
                if self.contest.profile:
                    value = self.contest.profile.sent(station, serial)
                elif station.province:
                    value = station.province
                elif serial < len(SERIALS):
                    value = SERIALS[serial]
                else:
                    value = f"{serial:03d}"
                if station.locator:
                    value += " " + station.locator
                contact.sent[0 if contact.x is station else 1] = value
        for contact in contacts:
            if contact.plant == "busted-exchange":
                contact.reading = self._miscopy_exchange(contact.sent[1 - contact.plant_side])

    def _miscopy_exchange(self, value):
        if self.contest.profile:
            return self.contest.profile.miscopy(value, self.rng)
        if " " in value:
            # A serial and a locator: one of them copied wrong, a locator's sub-square one
            # letter off, so that it is still a locator.
            serial, locator = value.split(" ")
            if self.rng.random() < 0.5:
                return self._miscopy_exchange(serial) + " " + locator
            at = self.rng.choice((4, 5))
            letters = [c for c in "ABCDEFGHIJKLMNOPQRSTUVWX" if c != locator[at]]
            return serial + " " + locator[:at] + self.rng.choice(letters) + locator[at + 1:]
        if value.isdigit():
            number = int(value)
            options = [number + 1, number - 1, number + 10, number - 10, number + 100]
            if number >= 10:
                options.append(int(value[:-2] + value[-1] + value[-2]))
            options = [n for n in options if n >= 1 and n != number]
            return f"{self.rng.choice(options):03d}"
        return self.rng.choice([p for p in PROVINCES if p != value])

    def build_lines(self):
        """Each log's lines in the order of its clock, which is the order of its contacts (the
        offset is the same for all); line numbers follow the header."""
        lines = self.lines
        add_station, add_contact, add_side = (lines.station.append, lines.contact.append,
                                              lines.side.append)
        add_number, add_time, add_worked = (lines.number.append, lines.time.append,
                                            lines.worked.append)
        add_matchable, add_extra = lines.matchable.append, lines.extra.append
        line = len(lines)
        for station, entries in zip(self.stations, self._physical):
            if not station.has_log:
                continue
            number = self.header_lines
            for index in entries:
                contact = self.contacts[index]
                side = 0 if contact.x is station else 1
                if not contact.logged[side]:
                    continue
                number += 1
                add_station(station)
                add_contact(contact)
                add_side(side)
                add_number(number)
                add_time(contact.t + station.offset)
                add_worked((contact.y if side == 0 else contact.x).call)
                extra = contact.extra_side == side
                add_matchable(contact.plant != "invalid" and not contact.dupe(side) and not extra)
                add_extra(extra)
                contact.lines[side] = line
                station.lines.append(line)
                line += 1
        self._physical = None
        # Until the clocks are estimated, the times as logged.
        lines.corrected = array.array("i", lines.time)

    def choose_miscopies(self):
        """Gives each planted miscopy a reading one edit from the true call that no other
        contact competes for, so that the logs tell what happened; where none turns up the
        error is not planted. Now and then the reading is the call of another station that sent
        a log, one that did not work the caller on that band; now and then (a share --no-call)
        it is no call sign at all, the call without its area digit."""
        for contact in self.contacts:
            if contact.plant != "busted-call":
                continue
            worked = contact.station(1 - contact.plant_side)
            draw = self.rng.random()
            real = self.candidates.near.near(worked.call) if draw < 0.3 else []
            no_call = [call_edits.without_digit(worked.call)] if (
                0.3 <= draw < 0.3 + self.no_call) else []
            drawn = (call_edits.miscopy(worked.call, self.rng) for _ in range(30))
            reading = next((r for r in itertools.chain(no_call, real, drawn)
                            if r is not None and self.reading_fits(contact, r)), None)
            if reading is None:
                contact.plant = contact.plant_side = None
                self.dropped_plants += 1
                continue
            side = contact.plant_side
            contact.reading = reading
            self.lines.worked[contact.lines[side]] = reading
            if not call_edits.is_call_sign(reading):
                self.lines.matchable[contact.lines[side]] = False
            self._miscopy_readings.add(reading)
            self._worked_on_band(contact.station(side))[contact.band].add(reading)

    def reading_fits(self, contact, reading):
        """Whether the side of contact that miscopied the other's call may have logged reading:
        a call of the same kind (Polish or not), not one that side logged on that band, not a
        station without a log nor another miscopy, and no other line competes for it."""
        side = contact.plant_side
        own, worked = contact.station(side), contact.station(1 - side)
        station = self.by_call.get(reading)
        line, partner = contact.lines[side], contact.lines[1 - side]
        return (reading not in self._miscopy_readings and reading != own.call
                and reading not in self._worked_on_band(own)[contact.band]
                and (station is None or station.has_log)
                and self._is_home(reading) == worked.polish
                and (call_edits.CALL_SHAPE.fullmatch(reading) is not None
                     or not call_edits.is_call_sign(reading))
                and contact.extra_side is None
                and self.candidates.of(line, reading) == [
                    (partner, contest_truth.I_MISCOPIED_THEM)])

    def _is_home(self, call):
        """Whether a call is of the home side (SP DX's Polish stations, a profile's home
        stations): a miscopy keeps it."""
        profile = self.contest.profile
        return profile.is_home(call) if profile and profile.home else is_polish(call)

    def _worked_on_band(self, station):
        """{band: calls} the station's log holds."""
        bands = self._worked_bands.get(station.index)
        if bands is None:
            bands = self._worked_bands[station.index] = {}
            for line in station.lines:
                bands.setdefault(self.lines.contact[line].band, set()).add(
                    self.lines.worked[line])
        return bands

    def count_appearances(self):
        """For each worked call that sent no log, the logs that show it."""
        appearances = self.appearances = {s.call: set() for s in self.stations
                                          if not s.has_log}
        logging = {s.call for s in self.stations if s.has_log}
        lines = self.lines
        for station, worked in zip(lines.station, lines.worked):
            if worked not in logging:
                shown = appearances.get(worked)
                if shown is None:
                    shown = appearances[worked] = set()
                shown.add(station.index)

    def finish(self, jobs=1):
        self.assign_exchanges()
        self.build_lines()
        self.candidates = contest_truth.Candidates(self)
        self.choose_miscopies()
        self.count_appearances()
        # The clocks as the cross-check finds them, and the candidates by the times it matches.
        self.candidates = None
        contest_truth.estimate_clocks(self)
        self.candidates = contest_truth.Candidates(self)
        return contest_truth.derive(self, jobs)


def _cumulative(stations):
    total, sums = 0.0, []
    for station in stations:
        total += station.weight
        sums.append(total)
    return sums


# --- writing ------------------------------------------------------------------------------------


class LogWriter:
    """Writes the logs of a run of stations, and their part of truth.json into a file of its
    own."""

    def __init__(self, sim, truth, folder):
        self.sim, self.truth, self.folder = sim, truth, folder
        contest = sim.contest
        self.stamps = [(contest.start + datetime.timedelta(minutes=m)).strftime("%Y-%m-%d %H%M")
                       for m in range(-120, contest.minutes + 120)]

    def __call__(self, run):
        number, stations = run
        parts = []
        write = {"cabrillo": self.text, "edi": self.edi_text, "adif": self.adif_text}[
            self.sim.format]
        for index in stations:
            station = self.sim.stations[index]
            (self.folder / station.file).write_bytes(write(station).encode("ascii"))
            parts.append(contest_truth.log_json(self.sim, self.truth, station))
            if station.earlier:
                # Sent during the contest: the lines of its first half.
                text = write(station, len(station.lines) // 2)
                (self.folder / station.earlier[0]).write_bytes(text.encode("ascii"))
                parts.append(contest_truth.earlier_log_json(station))
        part = self.folder / f".truth-{number}.part"
        part.write_text(",\n".join(parts), encoding="ascii")
        return part

    def text(self, station, lines=None):
        """The log of the station; of its first so many QSO lines, where lines says."""
        sim, contest, stamps = self.sim, self.sim.contest, self.stamps
        header = {"START-OF-LOG": "3.0", "CALLSIGN": station.call, "CONTEST": contest.cabrillo}
        header.update(station.header)
        own = station.call
        padded_own = f"{own:<13}"
        qso = []
        points, multipliers = 0, set()
        for line in station.lines[:lines]:
            contact, side = sim.lines.contact[line], sim.lines.side[line]
            worked = sim.lines.worked[line]
            rst = "599" if contact.mode == "CW" else " 59"
            sent, received = contact.sent[side], contact.received(side)
            if contest.profile:
                # Written as the receiver wrote it: 05 or 5, KW or 1000.
                received = contest.profile.spelt(received, random.Random(line))
            stamp = stamps[sim.lines.time[line] + 120]
            tag = "X-QSO:" if sim.lines.extra[line] else "QSO:"
            if station.padded:
                qso.append(f"{tag} {contact.freq:>5} {contact.mode} {stamp} {padded_own} {rst} "
                           f"{sent:<6} {worked:<13} {rst} {received}")
            else:
                qso.append(f"{tag} {contact.freq} {contact.mode} {stamp} {own} {rst.strip()} "
                           f"{sent} {worked} {rst.strip()} {received}")
            if contact.band in contest.bands and not sim.lines.extra[line] and station.locator:
                points += locator_distance.points(station.locator, received.split(" ")[1])
            elif contact.band in contest.bands and not sim.lines.extra[line]:
                points += self._points(station, worked)
                multipliers.add((contact.band, received if contest.polish_rules and not
                                 station.polish else worked[:2]))
        header["CLAIMED-SCORE"] = str(points * max(1, len(multipliers)))
        # A VHF station's locator, where others name their operators.
        if station.locator:
            header["GRID-LOCATOR"] = station.locator
        else:
            header["OPERATORS"] = station.call
        header["CREATED-BY"] = "Logwer contest simulator"
        assert len(header) == HEADER_LINES
        rows = [f"{tag}: {value}" for tag, value in header.items()] + qso + ["END-OF-LOG:"]
        end = "\n" if station.lf else "\r\n"
        return end.join(rows) + end

    def _rows(self, station, count=None):
        """For each line of the station's log (of its first count lines, where count says): the
        contact, its side, the worked call as logged, the sent and received exchange, and the time
        stamp YYYY-MM-DD HHMM."""
        lines = self.sim.lines
        for line in station.lines[:count]:
            contact, side = lines.contact[line], lines.side[line]
            yield (contact, side, lines.worked[line], contact.sent[side], contact.received(side),
                   self.stamps[lines.time[line] + 120])

    def edi_text(self, station, lines=None):
        """An EDI (REG1TEST) log of one band, as the VHF Managers Handbook describes it: the
        logger's own points with each record, its dupes marked D with none."""
        contest = self.sim.contest
        records, total, best = [], 0, None
        for contact, side, worked, sent, received, stamp in self._rows(station, lines):
            serial, _ = sent.split(" ")
            got, locator = received.split(" ")
            dupe = contact.plant == "dupe" and side == 0
            points = 0 if dupe else locator_distance.points(station.locator, locator)
            total += points
            if not dupe and (best is None or points > best[2]):
                best = (worked, locator, points - 1)
            mode = "2" if contact.mode == "CW" else "1"
            rst = "599" if contact.mode == "CW" else "59"
            records.append(f"{stamp[2:4]}{stamp[5:7]}{stamp[8:10]};{stamp[11:]};{worked};{mode};"
                           f"{rst};{serial};{rst};{got};;{locator};{points};;;;"
                           f"{'D' if dupe else ''}")
        first = contest.start.strftime("%Y%m%d")
        last = (contest.start + datetime.timedelta(minutes=contest.minutes - 1)).strftime("%Y%m%d")
        section = "MULTI" if station.header["CATEGORY-OPERATOR"] == "MULTI-OP" else "SINGLE"
        header = [
            "[REG1TEST;1]", f"TName={contest.name}", f"TDate={first};{last}",
            f"PCall={station.call}", f"PWWLo={station.locator}", "PExch=", f"PSect={section}",
            "PBand=145 MHz", "PClub=", f"RCall={station.call}", "SPowe=100",
            f"CQSOs={len(records)};1", f"CQSOP={total}", "CWWLs=0;0;1", f"CToSc={total}",
            "CODXC=" + (f"{best[0]};{best[1]};{best[2]}" if best else ""), "[Remarks]",
            "Logwer contest simulator", f"[QSORecords;{len(records)}]"]
        assert len(header) == FORMAT_HEADER_LINES["edi"]
        end = "\n" if station.lf else "\r\n"
        return end.join(header + records + ["[END;Logwer contest simulator]"]) + end

    def adif_text(self, station, lines=None):
        """An ADIF log: a header, then a record a line."""
        def field(name, value):
            return f"<{name}:{len(value)}>{value} "
        rows = ["Logwer contest simulator",
                field("ADIF_VER", "3.1.4") + field("PROGRAMID", "contest_simulator") + "<EOH>"]
        assert len(rows) == FORMAT_HEADER_LINES["adif"]
        for contact, side, worked, sent, received, stamp in self._rows(station, lines):
            rst = "599" if contact.mode == "CW" else "59"
            band = BANDS.get(contact.band) or OUTSIDE_BANDS["CW" if contact.band == "30M" else "PH"]
            record = (field("STATION_CALLSIGN", station.call) + field("CALL", worked)
                      + field("QSO_DATE", stamp[:4] + stamp[5:7] + stamp[8:10])
                      + field("TIME_ON", stamp[11:] + "00"))
            # Loggers write the band, or the frequency; the contact's number chooses, the same
            # however many processes write.
            if band.designator or contact.index % 2 == 0:
                record += field("BAND", band.name.lower())
            else:
                record += field("FREQ", f"{int(contact.freq) / 1000:.3f}")
            record += field("MODE", "CW" if contact.mode == "CW" else "SSB")
            record += field("RST_SENT", rst) + field("RST_RCVD", rst)
            if station.locator:
                (serial, own), (got, locator) = sent.split(" "), received.split(" ")
                record += (field("STX", str(int(serial))) + field("SRX_STRING", got)
                           + field("MY_GRIDSQUARE", own) + field("GRIDSQUARE", locator))
            else:
                record += field("STX_STRING", sent) + field("SRX_STRING", received)
            rows.append(record + "<EOR>")
        end = "\n" if station.lf else "\r\n"
        return end.join(rows) + end

    def _points(self, station, worked):
        """The station's own reckoning of a contact's points: a plausible claimed score, not one
        the truth vouches for."""
        if not self.sim.contest.polish_rules:
            return 1
        if not station.polish:
            return 3
        if is_polish(worked):
            return 0
        return 3 if worked.startswith(OTHER_CONTINENTS) else 1


def check_folder(folder, replace):
    """Refuses a folder that holds anything but an earlier simulated contest, and one of those
    unless it is to be replaced."""
    if folder.exists() and not folder.is_dir():
        raise SystemExit(f"contest_simulator: {folder} is not a folder")
    if folder.exists() and any(folder.iterdir()):
        if not (folder / "truth.json").is_file():
            raise SystemExit(f"contest_simulator: {folder} is not empty and holds no "
                             "truth.json; choose an empty or new folder")
        if not replace:
            raise SystemExit(f"contest_simulator: {folder} holds a simulated contest; pass "
                             "--replace to replace it")


# When the logs were written: a day after the contest, a second apart in the order of their
# files; an earlier log an hour before the one that replaces it, or at the same moment.
LOGS_WRITTEN = datetime.datetime(2024, 4, 9, 12, 0, tzinfo=datetime.timezone.utc).timestamp()


def set_file_times(sim, folder):
    logs = sorted((s for s in sim.stations if s.has_log), key=lambda s: s.file)
    for n, station in enumerate(logs):
        written = int(LOGS_WRITTEN) + n
        os.utime(folder / station.file, ns=(written * 10**9, written * 10**9))
        if station.earlier:
            name, same_time = station.earlier
            earlier = written if same_time else written - 3600
            os.utime(folder / name, ns=(earlier * 10**9, earlier * 10**9))


def write_folder(sim, truth, folder, replace, jobs):
    """Writes the logs and truth.json into a new folder beside the target, then renames it into
    place, so that a failed run leaves no half folder."""
    folder = Path(folder)
    check_folder(folder, replace)
    partial = None
    try:
        folder.parent.mkdir(parents=True, exist_ok=True)
        partial = Path(tempfile.mkdtemp(prefix=f".{folder.name}.", dir=folder.parent))
        logs = sorted((s for s in sim.stations if s.has_log), key=lambda s: s.file)
        writer = LogWriter(sim, truth, partial)
        step = max(1, -(-len(logs) // jobs))
        runs = [(n, [s.index for s in logs[start:start + step]])
                for n, start in enumerate(range(0, len(logs), step))]
        # Each process writes a run of logs in the order of their files.
        parts = forked.forked_map(writer, runs)
        contest_truth.write(sim, truth, partial / "truth.json", parts)
        for part in parts:
            part.unlink()
        set_file_times(sim, partial)
        partial.chmod(0o755)  # as a folder made with mkdir, not mkdtemp's private one
        if folder.exists():
            shutil.rmtree(folder)
        partial.rename(folder)
    except OSError as error:
        if partial is not None:
            shutil.rmtree(partial, ignore_errors=True)
        raise SystemExit(f"contest_simulator: cannot write {error.filename or folder}: "
                         f"{error.strerror}")
    except forked.WorkerDied:
        if partial is not None:
            shutil.rmtree(partial, ignore_errors=True)
        raise


# --- command line -------------------------------------------------------------------------------


def rate(text):
    try:
        value = float(text)
    except ValueError:
        value = -1.0
    if not 0.0 <= value <= 1.0:
        raise argparse.ArgumentTypeError(f"{text} is not a share between 0 and 1")
    return value


def count(text):
    try:
        value = int(text)
    except ValueError:
        value = 0
    if value < 1:
        raise argparse.ArgumentTypeError(f"{text} is not a positive whole number")
    return value


# The options that set a share: (name, default, of what). The first six are the errors planted
# in single contacts.
SHARES = [
    ("busted-call", 0.02, "contacts where one side miscopied the other's call"),
    ("busted-exchange", 0.02, "contacts where one side copied the exchange wrong"),
    ("nil", 0.02, "contacts only one side logged"),
    ("dupe", 0.01, "contacts one side repeats later"),
    ("invalid", 0.005, "contacts made outside the contest's period or bands"),
    ("x-qso", 0.003, "contacts one side logged as X-QSO, claiming nothing for them"),
    ("clock", 0.05, "logs whose clock is off (every other one within the tolerance)"),
    ("only-repeat", 0.2, "repeats whose earlier contact the other side did not log"),
    ("no-call", 0.1, "miscopied calls that are no call sign (the area digit dropped)"),
    ("resent", 0.01, "logs whose station sent an earlier log too"),
    ("uniques", 0.3, "the stations without a log that only one log shows"),
    ("lf-only", 0.2, "logs whose lines end in LF alone"),
    ("polish-share", 0.3, "the stations that are Polish (SP DX Contest)"),
]


def contact_errors(args):
    return {name: getattr(args, name.replace("-", "_")) for name in CONTACT_ERRORS}


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=Path, help="where the logs and truth.json go")
    parser.add_argument("--contest", choices=sorted(CONTESTS), default="spdx")
    parser.add_argument("--format", choices=FORMATS, default="cabrillo",
                        help="the logs' format: Cabrillo (the default), EDI (the VHF contest) or "
                             "ADIF (not the SP DX Contest, whose definition takes Cabrillo logs "
                             "alone)")
    parser.add_argument("--logs", type=count, metavar="N", default=40,
                        help="logs sent (default 40)")
    parser.add_argument("--stations", type=count, metavar="N",
                        help="stations on the air, with or without a log (default logs + 25%%; "
                             "3 times the logs in the VHF contest)")
    size = parser.add_mutually_exclusive_group()
    size.add_argument("--contacts-per-log", type=count, metavar="N", default=60,
                      help="mean QSO lines per log (default 60)")
    size.add_argument("--total-contacts", type=count, metavar="N",
                      help="QSO lines in all logs together")
    parser.add_argument("--seed", type=int, default=1, metavar="N",
                        help="the same seed gives the same bytes (default 1)")
    for name, default, what in SHARES:
        parser.add_argument(f"--{name}", type=rate, default=default, metavar="SHARE",
                            help=f"share of {what} (default {default:g})")
    parser.add_argument("--calls", type=Path, default=MASTER_SCP, metavar="FILE",
                        help=f"list of calls to draw from (default {MASTER_SCP})")
    parser.add_argument("--jobs", type=count, metavar="N", default=min(8, os.cpu_count() or 1),
                        help="processes for the truth and the writing (default: up to 8); the "
                             "bytes are the same for any number")
    parser.add_argument("--memory", type=count, metavar="GB", default=8,
                        help="what its processes may hold together (default 8 GB): fewer are "
                             "forked when more would not fit")
    parser.add_argument("--replace", action="store_true",
                        help="replace the simulated contest the folder holds")
    args = parser.parse_args(argv)
    if args.stations is None:
        # On one band a pair works once: a VHF contest needs more stations for its contacts.
        single_band = len(CONTESTS[args.contest].bands) == 1
        args.stations = 3 * args.logs if single_band else args.logs + (args.logs + 3) // 4
    if args.stations < args.logs:
        parser.error("--stations must be at least --logs")
    if args.logs < 2:
        parser.error("--logs must be at least 2")
    if sum(contact_errors(args).values()) > 1:
        parser.error("the shares of the contact errors add up to more than 1")
    if args.format not in CONTESTS[args.contest].formats:
        parser.error(f"--contest {args.contest} writes its logs as "
                     f"{' or '.join(CONTESTS[args.contest].formats)}")
    return args


def simulate(args):
    """The simulation and its truth for parsed options."""
    contest = CONTESTS[args.contest]
    if contest.profile:
        contest.profile.setup()
    sim = Simulation(contest, args.seed, contact_errors(args), args.only_repeat, args.no_call,
                     args.resent, args.format)
    sim.make_stations(load_calls(args.calls), args.logs, args.stations, args.polish_share,
                      args.clock, args.uniques, args.lf_only)
    lines = args.total_contacts or args.contacts_per_log * args.logs
    sim.make_contacts(lines)
    # A process is worth it for many lines only.
    return sim, sim.finish(max(1, min(args.jobs, lines // 100000)))


def main(argv=None):
    args = parse_args(argv)
    forked.MEMORY = args.memory * 1024 ** 3
    check_folder(args.folder, args.replace)  # before the work, not after
    started = time.perf_counter()
    # Millions of small objects and no reference cycles among them: the collector's passes
    # would only cost time.
    gc.disable()
    try:
        sim, truth = simulate(args)
        # A process is worth it for many logs only.
        write_folder(sim, truth, args.folder, args.replace,
                     max(1, min(args.jobs, truth.summary["logs"] // 500)))
    except forked.WorkerDied as error:
        raise SystemExit(f"contest_simulator: {error}; nothing was written. Run it again with "
                         f"fewer --jobs (now {args.jobs}).") from None
    finally:
        gc.enable()
    summary = truth.summary
    print(f"{args.folder}: {summary['logs']} logs, {summary['qso_lines']} QSO lines, "
          f"{summary['planted_errors']} planted errors ({summary['undecidable_planted_errors']} "
          f"undecidable), {summary['undecidable_lines']} undecidable lines, in "
          f"{time.perf_counter() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
