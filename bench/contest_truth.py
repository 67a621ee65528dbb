"""What the cross-check must say of each QSO line of a simulated contest, and why.

Each line's class follows from what happened to its contact, reasoned from the cross-check rules
(tolerance, clocks, one-edit miscopies, stations without a log, every line evidence) over the
planted errors:

- each log's clock offset is what the cross-check's estimate makes of the logs (estimate_clocks,
  the rule of clock_offsets.h over the same contacts), and times are compared with it taken off;
- a contact both sides logged within the tolerance is matched on both lines, whatever either
  line's own class: confirmed on both, but busted-exchange for the side that copied the exchange
  wrong and busted-call for the side that miscopied the call (even into no call sign at all; its
  partner's line stays confirmed); a side that logged it as X-QSO claims nothing, but its line
  confirms the other's;
- a contact only one side logged, or whose two corrected clocks differ by more than the tolerance,
  is nil, and a miscopy left so without its partner is what its call as logged makes it;
- a contact with a station that sent no log is unique when that station appears in one log only,
  nolog-counted when more logs show it;
- a repeat of an earlier contact on the same band and mode is a dupe, a contact outside the
  contest's period or bands invalid, each matched with the other side's line of the same contact
  when there is one;
- a station's earlier log, which a later one replaces, is no part of the cross-check.

The logs alone do not always tell what happened, so each line is also read from the logs alone:
first the pairs of lines their logs count that logged each other's calls, on the same band within
the tolerance, each the other's only such line; then the same among every line left (dupes,
refused lines, X-QSO lines); then, among the lines left, the pairs one edit apart, again each the
other's only candidate. Where that reading is not unique, or is not what was planted (a station
one edit from the worked one whose log holds an unmatched contact with the caller at the same
time), the line is undecidable, and so is every line the competition reaches; the truth then
lists the readings the rules allow.
"""

import array
import bisect
import datetime
import json
import shutil

import call_edits
import forked

TOLERANCE = 5
# The clock estimate of clock_offsets.h.
FARTHEST_CLOCK_OFFSET = 12 * 60
LEAST_CLOCK_EVIDENCE = 5
CLOCK_AGREEMENT = 2
# How a line can pair with another under the rules.
EXACT = "exact"                          # each logged the other's call
THEY_MISCOPIED_ME = "they-miscopied-me"  # the other log holds my call one edit off
I_MISCOPIED_THEM = "i-miscopied-them"    # I logged a call one edit from the one whose log holds me
# In the exact candidates of a line: none, or more than one.
NONE, SEVERAL = -1, -2
CLASSES = ("confirmed", "busted-exchange", "busted-call", "nil", "unique", "nolog-counted",
           "dupe", "invalid")


def estimate_clocks(sim):
    """Each station's clock offset as the cross-check estimates it, into station.estimate, and
    every line's time with it taken off, into lines.corrected: the contacts each pair of stations
    logged on a band and mode (lines their logs count, naming each other), where both logs hold as
    many, in time order one with one; for each station the median of the differences, taken when
    at least five and more than half lie within two minutes of it and it exceeds the tolerance;
    then once more with each difference corrected by the other station's first offset."""
    lines = sim.lines
    logging = {s.call: s.index for s in sim.stations if s.has_log}
    stations = len(sim.stations)
    bands = {band: n for n, band in enumerate(sorted({c.band for c in sim.contacts}))}
    modes = {"CW": 0, "PH": 1}

    def group(own, other, contact):
        return ((own * stations + other) * len(bands) + bands[contact.band]) * 2 + modes[
            contact.mode]

    # The times of each group, a number a group: millions of lines, kept small.
    groups = {}
    for line, (able, worked, station, contact, time) in enumerate(
            zip(lines.matchable, lines.worked, lines.station, lines.contact, lines.time)):
        other = logging.get(worked) if able else None
        if other is None:
            continue
        key = group(station.index, other, contact)
        times = groups.get(key)
        if times is None:
            groups[key] = time
        elif isinstance(times, int):
            groups[key] = [times, time]
        else:
            times.append(time)
    evidence = {}
    for key, ours in groups.items():
        mode = key % 2
        band = key // 2 % len(bands)
        pair = key // 2 // len(bands)
        a, b = divmod(pair, stations)
        if a > b:
            continue
        theirs = groups.get(((b * stations + a) * len(bands) + band) * 2 + mode)
        if theirs is None:
            continue
        ours = [ours] if isinstance(ours, int) else sorted(ours)
        theirs = [theirs] if isinstance(theirs, int) else sorted(theirs)
        if len(ours) != len(theirs):
            continue
        for mine, other in zip(ours, theirs):
            difference = mine - other
            if abs(difference) <= FARTHEST_CLOCK_OFFSET:
                evidence.setdefault(a, []).append((b, difference))
                evidence.setdefault(b, []).append((a, -difference))
    groups = None
    offsets = {}
    for _ in range(2):
        found = {}
        for station, pairs in evidence.items():
            if len(pairs) < LEAST_CLOCK_EVIDENCE:
                continue
            values = sorted(d + offsets.get(other, 0) for other, d in pairs)
            median = values[(len(values) - 1) // 2]
            agreeing = sum(1 for v in values if abs(v - median) <= CLOCK_AGREEMENT)
            if (agreeing >= LEAST_CLOCK_EVIDENCE and 2 * agreeing > len(values)
                    and abs(median) > TOLERANCE):
                found[station] = median
        offsets = found
    for station in sim.stations:
        station.estimate = offsets.get(station.index, 0)
    lines.corrected = array.array("i", (time - station.estimate
                                        for time, station in zip(lines.time, lines.station)))


class Candidates:
    """The lines of other logs that the rules could pair a line with.

    Every line is a candidate, whatever its own class: a dupe, a refused line, an X-QSO line
    are evidence too. The search is on the same band, within the tolerance of the corrected
    times, in either mode, so that it finds at least every pairing a cross-check may consider.
    Pairing is symmetric: when b is a candidate of a, a is one of b.
    """

    def __init__(self, sim):
        self.lines = lines = sim.lines
        self.index = {}
        for line in range(len(lines)):
            key = (lines.station[line].index, lines.contact[line].band)
            entry = self.index.get(key)
            if entry is None:
                entry = self.index[key] = ([], [])
            entry[0].append(lines.corrected[line])
            entry[1].append(line)
        # Each log's lines come in the order of its clock, which one offset corrects, so each
        # list is in time order.
        self.logging = {s.call: s for s in sim.stations if s.has_log}
        self.near = call_edits.NeighbourIndex(sorted(self.logging))

    def _window(self, station, band, minute):
        entry = self.index.get((station.index, band))
        if entry is None:
            return ()
        times, ids = entry
        return ids[bisect.bisect_left(times, minute - TOLERANCE):
                   bisect.bisect_right(times, minute + TOLERANCE)]

    def miscopied(self, line, worked=None):
        """The lines, in the logs of stations one edit from the worked call (or from worked),
        that logged this line's own call: this line could have miscopied theirs."""
        lines = self.lines
        own = lines.station[line].call
        band, minute = lines.contact[line].band, lines.corrected[line]
        return [other for call in self.near.near(worked or lines.worked[line])
                for other in self._window(self.logging[call], band, minute)
                if lines.worked[other] == own]

    def all_exact_and_miscopied(self, jobs):
        """For every line, the lines of the worked station's log that logged its own call (exact
        candidates), and those miscopied() gives. One index of the lines that name each call
        finds both in one look; jobs forked processes each take a run of lines.

        Returns (single, several, miscopied): single[line] is the one exact candidate, NONE or
        SEVERAL; several holds the lists where there are more; miscopied those with any."""
        lines = self.lines
        naming = {}
        worked_of, time_of, contact_of = lines.worked, lines.corrected, lines.contact
        for line in range(len(lines)):
            key = (worked_of[line], contact_of[line].band)
            entry = naming.get(key)
            if entry is None:
                naming[key] = [line]
            else:
                entry.append(line)
        for key, ids in naming.items():
            ids.sort(key=time_of.__getitem__)  # stable: ties stay in line order
            naming[key] = ([time_of[line] for line in ids], ids)
        self.naming = naming
        step = max(1, -(-len(lines) // jobs))
        runs = [(start, min(start + step, len(lines))) for start in range(0, len(lines), step)]
        parts = forked.forked_map(self._search, runs)
        self.naming = None
        single = array.array("q")
        several, miscopied = {}, {}
        for part_single, part_several, part_miscopied in parts:
            single.frombytes(part_single)
            several.update(part_several)
            miscopied.update(part_miscopied)
        return single, several, miscopied

    def _search(self, run):
        first, end = run
        lines = self.lines
        own_of, worked_of, time_of = lines.station, lines.worked, lines.corrected
        contact_of = lines.contact
        naming_get, near = self.naming.get, self.near.near
        near_sets = {}
        left, right = bisect.bisect_left, bisect.bisect_right
        single = array.array("q", bytes(8 * (end - first)))
        several, miscopied = {}, {}
        for line in range(first, end):
            single[line - first] = NONE
            worked = worked_of[line]
            entry = naming_get((own_of[line].call, contact_of[line].band))
            if entry is None:
                continue
            times, ids = entry
            minute = time_of[line]
            low = left(times, minute - TOLERANCE)
            found = odd = None
            for i in range(low, right(times, minute + TOLERANCE, low)):
                theirs = own_of[ids[i]].call
                if theirs == worked:
                    if found is None:
                        found = ids[i]
                    else:
                        if found != SEVERAL:
                            several[line] = [found]
                            found = SEVERAL
                        several[line].append(ids[i])
                else:
                    close = near_sets.get(worked)
                    if close is None:
                        close = near_sets[worked] = frozenset(near(worked))
                    if theirs in close:
                        if odd is None:
                            odd = miscopied[line] = []
                        odd.append(ids[i])
            if found is not None:
                single[line - first] = found
        return single.tobytes(), several, miscopied

    def of(self, line, worked=None):
        """[(line, how)] for line, or for line had it logged worked instead."""
        lines = self.lines
        own = lines.station[line].call
        worked = worked or lines.worked[line]
        found = []
        station = self.logging.get(worked)
        if station is not None:
            for other in self._window(station, lines.contact[line].band, lines.corrected[line]):
                theirs = lines.worked[other]
                if theirs == own:
                    found.append((other, EXACT))
                elif call_edits.one_edit_apart(theirs, own):
                    found.append((other, THEY_MISCOPIED_ME))
        return found + [(other, I_MISCOPIED_THEM) for other in self.miscopied(line, worked)]


class Truth:
    def __init__(self, count):
        self.classes = [None] * count
        self.partners = [None] * count
        self.readings = {}   # undecidable line -> [(class, partner line or None)]
        self.planted = []    # dicts, see planted_errors()
        self.summary = {}


def same_exchange(received, sent):
    """Exchanges compare as numbers when both are digits (001 = 1), otherwise ignoring case."""
    if received.isdigit() and sent.isdigit():
        return int(received) == int(sent)
    return received.upper() == sent.upper()


def own_class(sim, line):
    """The class a line's own log gives it whatever the other logs say: invalid, dupe, the
    X-QSO line that claims nothing, or None."""
    lines = sim.lines
    contact, side = lines.contact[line], lines.side[line]
    if lines.extra[line]:
        return "x-qso"
    if contact.plant == "invalid":
        return "invalid"
    if contact.dupe(side):
        return "dupe"
    return None


def unpaired_class(sim, line):
    """What a line that pairs with nothing is, by the call it logged."""
    worked = sim.lines.worked[line]
    station = sim.by_call.get(worked)
    if station is not None and station.has_log:
        return "nil"
    if not call_edits.is_call_sign(worked):
        return "invalid"
    return "unique" if len(sim.appearances[worked]) == 1 else "nolog-counted"


def intended(sim, line):
    """(class, partner line) that the planted errors mean for line."""
    lines = sim.lines
    contact, side = lines.contact[line], lines.side[line]
    other_side = 1 - side
    other = contact.station(other_side)
    partner = contact.lines[other_side] if contact.logged[other_side] else None
    if partner is not None and abs(lines.corrected[line] - lines.corrected[partner]) > TOLERANCE:
        partner = None  # the corrected clocks keep the two lines apart
    own = own_class(sim, line)
    if own is not None:
        return own, partner
    if contact.copied(side):
        return ("busted-call", partner) if partner is not None else (unpaired_class(sim, line),
                                                                     None)
    if not other.has_log:
        return ("unique" if len(sim.appearances[other.call]) == 1 else "nolog-counted"), None
    if partner is None:
        return "nil", None
    if contact.copied(other_side) or not contact.wrong(side):
        return "confirmed", partner
    return "busted-exchange", partner


class Pairings:
    """Every line's candidates, split by how they pair, and the reading of the logs alone:
    exact pairs of the lines their logs count first, then exact pairs among every line left,
    then one-edit pairs among the lines left."""

    def __init__(self, sim, candidates, jobs):
        self.sim = sim
        count = len(sim.lines)
        valid = sim.lines.matchable
        self.single, self.several, self.miscopied = candidates.all_exact_and_miscopied(jobs)
        self.they_miscopied = {}
        for line, found in self.miscopied.items():
            for other in found:
                self.they_miscopied.setdefault(other, []).append(line)
        self.paired = [None] * count
        self.contested = set()
        paired, exact = self.paired, self.exact
        # The lines their logs count, with each other.
        for line in range(count):
            if not valid[line]:
                continue
            found = [other for other in exact(line) if valid[other]]
            if len(found) == 1 and [o for o in exact(found[0]) if valid[o]] == [line]:
                paired[line] = found[0]
            elif found:
                self.contested.add(line)
        # Every line left, with whatever exact candidate is left.
        first = list(paired)
        contested_first = set(self.contested)
        for line in range(count):
            if first[line] is not None or line in contested_first:
                continue
            found = [other for other in exact(line) if first[other] is None]
            if any(other in contested_first for other in found):
                self.contested.add(line)
            elif len(found) == 1 and [o for o in exact(found[0]) if first[o] is None] == [line]:
                paired[line] = found[0]
            elif found:
                self.contested.add(line)
        self.one_edit_paired = {}
        for line in sorted(set(self.miscopied) | set(self.they_miscopied)):
            if paired[line] is not None or line in self.contested:
                continue
            left = self.left(line)
            if any(other in self.contested for other in left):
                self.contested.add(line)
            elif len(left) == 1 and self.left(left[0]) == [line]:
                self.one_edit_paired[line] = left[0]
            elif left:
                self.contested.add(line)

    def exact(self, line):
        found = self.single[line]
        return [] if found == NONE else self.several[line] if found == SEVERAL else [found]

    def left(self, line):
        """The one-edit candidates of line that no exact pair took."""
        return sorted(other for other in self.miscopied.get(line, []) +
                      self.they_miscopied.get(line, []) if self.paired[other] is None)

    def reading(self, line):
        """(class, partner) the logs alone give a line nothing contests."""
        sim = self.sim
        own = own_class(sim, line)
        partner = self.paired[line]
        if partner is None:
            partner = self.one_edit_paired.get(line)
        if own is not None:
            return own, partner
        if self.paired[line] is not None:
            return self._exchange_class(line, partner), partner
        if partner is not None:
            if partner in self.miscopied.get(line, ()):
                return "busted-call", partner
            return "confirmed", partner
        return unpaired_class(sim, line), None

    def _exchange_class(self, line, partner):
        lines = self.sim.lines
        received = lines.contact[line].received(lines.side[line])
        sent = lines.contact[partner].sent[lines.side[partner]]
        return "confirmed" if same_exchange(received, sent) else "busted-exchange"

    def reach(self, line):
        """The lines whose reading may change with this one's: its candidates no exact pair
        took."""
        found = [o for o in self.exact(line) if self.paired[o] is None]
        return found + self.left(line)

    def readings(self, line, planted):
        """Every reading the rules allow for an undecidable line."""
        own = own_class(self.sim, line)
        options = {planted}
        if line not in self.contested:
            options.add(self.reading(line))
        for other in self.exact(line):
            if self.paired[other] is None:
                options.add((own or self._exchange_class(line, other), other))
        for other in self.left(line):
            if own is not None:
                options.add((own, other))
            elif other in self.miscopied.get(line, ()):
                options.add(("busted-call", other))
            else:
                # The other side busted my call; whether my copy of its exchange is then still
                # compared is the cross-check's to say.
                options.add(("confirmed", other))
                options.add((self._exchange_class(line, other), other))
        options.add((own or unpaired_class(self.sim, line), None))
        return sorted(options, key=lambda o: (o[0], -1 if o[1] is None else o[1]))


def check_dupes_and_invalid(sim, truth):
    """The lines classed dupe and invalid are exactly those the logs show as such."""
    lines, contest, classes = sim.lines, sim.contest, truth.classes
    by_band = contest.dupes == "band"
    for station in sim.stations:
        seen, seen_band = set(), set()
        for line in station.lines:
            if lines.extra[line]:
                continue  # an X-QSO line is no contact of its log
            contact = lines.contact[line]
            minute = lines.time[line]
            outside = (minute < 0 or minute >= contest.minutes
                       or contact.band not in contest.bands)
            if outside != (classes[line] == "invalid"):
                raise AssertionError(f"line {line}: invalid is {outside} in the log, planted "
                                     f"{classes[line]}")
            if outside:
                continue
            # Lines are in the log's time order, so the first of a kind is the one that counts.
            key = (lines.worked[line], contact.band, contact.mode)
            repeat = key in seen
            if repeat != (classes[line] == "dupe"):
                raise AssertionError(f"line {line}: dupe is {repeat} in the log, planted "
                                     f"{classes[line]}")
            if not call_edits.is_call_sign(lines.worked[line]):
                continue  # refused for its call, judged no dupe
            seen.add(key)
            if by_band:
                if repeat != (key[:2] in seen_band):
                    raise AssertionError(f"line {line}: a repeat on the band in another mode")
                seen_band.add(key[:2])


def derive(sim, jobs=1):
    lines = sim.lines
    truth = Truth(len(lines))
    pairings = Pairings(sim, sim.candidates, jobs)
    seeds = []
    contested, reading = pairings.contested, pairings.reading
    for line in range(len(lines)):
        planted = intended(sim, line)
        truth.classes[line], truth.partners[line] = planted
        if line in contested:
            seeds.append(line)
        elif reading(line) != planted:
            # Only a competitor can make the logs say other than what happened.
            if not pairings.reach(line):
                raise AssertionError(f"line {line}: planted {planted}, the logs show "
                                     f"{pairings.reading(line)} and nothing else")
            seeds.append(line)
    check_dupes_and_invalid(sim, truth)
    # Whatever could pair with an undecidable line may lose or win it: the competition spreads
    # to every line it reaches.
    undecidable = set(seeds)
    queue = list(seeds)
    while queue:
        line = queue.pop()
        truth.readings[line] = pairings.readings(line, (truth.classes[line],
                                                        truth.partners[line]))
        for other in pairings.reach(line):
            if other not in undecidable:
                undecidable.add(other)
                queue.append(other)
    truth.planted = planted_errors(sim, truth)
    count = {c: 0 for c in CLASSES}
    for line, cls in enumerate(truth.classes):
        if not lines.extra[line]:
            count[cls] += 1
    kinds = {}
    for error in truth.planted:
        entry = kinds.setdefault(error["error"], {"planted": 0, "undecidable": 0})
        entry["planted"] += 1
        entry["undecidable"] += error["undecidable"]
    truth.summary = {
        "logs": sum(1 for s in sim.stations if s.has_log),
        "stations": len(sim.stations),
        "qso_lines": sum(count.values()),
        "classes": count,
        "planted": kinds,
        "planted_errors": len(truth.planted),
        "undecidable_lines": sum(1 for line in truth.readings if not lines.extra[line]),
        "undecidable_planted_errors": sum(e["undecidable"] for e in truth.planted),
        "miscopies_not_planted": sim.dropped_plants,
    }
    return truth


def planted_errors(sim, truth):
    """Each planted error, with the lines whose class it decides."""
    lines = sim.lines
    planted = []

    def where(line):
        return (line, truth.classes[line])

    def add(error, station, line, detail, produces, file=None):
        planted.append({"error": error, "station": station.call, "line": line,
                        "detail": detail, "produces": produces, "file": file})

    clock_effects = {s.index: [] for s in sim.stations if s.offset}
    for contact in sim.contacts:
        logged = [line for line in contact.lines if line is not None and not lines.extra[line]]
        side = contact.plant_side
        if contact.plant == "busted-call":
            true, copied = contact.station(1 - side).call, contact.copied(side)
            if call_edits.is_call_sign(copied):
                add("busted-call", contact.station(side), contact.lines[side],
                    f"{true} logged as {copied}", [where(l) for l in logged])
            else:
                add("busted-into-no-call", contact.station(side), contact.lines[side],
                    f"{true} logged as {copied}, no call sign", [where(l) for l in logged])
        elif contact.plant == "busted-exchange":
            add("busted-exchange", contact.station(side), contact.lines[side],
                f"{contact.station(1 - side).call} sent {contact.sent[1 - side]}, logged as "
                f"{contact.received(side)}", [where(l) for l in logged])
        elif contact.plant == "nil":
            add("nil", contact.station(side), contact.lines[side],
                f"{contact.station(1 - side).call} did not log it", [where(l) for l in logged])
        elif contact.plant == "dupe":
            original = contact.repeat_of
            first = original.lines[original.x is not contact.x]
            if contact.only_repeat:
                add("dupe-evidence", contact.x, contact.lines[0],
                    f"repeats the contact with {contact.y.call} at line {lines.number[first]}, "
                    f"which {contact.y.call} logged only as the repeat",
                    [where(first)] + [where(l) for l in logged])
            else:
                add("dupe", contact.x, contact.lines[0],
                    f"repeats the contact with {contact.y.call} at line {lines.number[first]}",
                    [where(l) for l in logged])
        elif contact.plant == "invalid":
            if contact.t < 0:
                detail = "made before the start"
            elif contact.t >= sim.contest.minutes:
                detail = "made after the end"
            else:
                detail = f"made on {contact.band}"
            add("invalid", contact.x, contact.lines[0], detail, [where(l) for l in logged])
        if contact.extra_side is not None:
            add("x-qso", contact.station(contact.extra_side), contact.lines[contact.extra_side],
                f"logged as X-QSO; {contact.station(1 - contact.extra_side).call}'s contact "
                "stands", [where(l) for l in logged])
        if (contact.plant in (None, "repeated") and contact.extra_side is None and len(logged) == 2
                and (contact.x.offset or contact.y.offset)):
            for station in (contact.x, contact.y):
                if station.offset:
                    clock_effects[station.index] += [where(l) for l in logged]
    for station in sim.stations:
        if station.offset:
            beyond = "beyond" if abs(station.offset) > TOLERANCE else "within"
            add("clock", station, None, f"clock {station.offset:+d} minutes, {beyond} the "
                f"tolerance, found {station.estimate:+d}", clock_effects[station.index])
        if station.earlier:
            name, same_time = station.earlier
            add("resent", station, None, f"{name} replaced by {station.file}, written "
                f"{'at the same time' if same_time else 'later'}", [], name)
    silent_lines = {}
    for line in range(len(lines)):
        if truth.classes[line] in ("unique", "nolog-counted"):
            silent_lines.setdefault(lines.worked[line], []).append(where(line))
    for station in sim.stations:
        if not station.has_log and station.call in silent_lines:
            shown = len(sim.appearances[station.call])
            add("no-log", station, None, f"sent no log, shown by {shown} "
                f"log{'s' if shown > 1 else ''}", silent_lines[station.call])
    for error in planted:
        undecidable = [p for p in error["produces"] if p[0] in truth.readings]
        if error["error"] in ("clock", "no-log"):
            # A station's error reaches many lines: those the logs cannot decide are judged as
            # undecidable lines, and the error by the others.
            error["produces"] = [p for p in error["produces"] if p[0] not in truth.readings]
            error["undecidable"] = bool(undecidable) and not error["produces"]
            error["undecidable_lines"] = len(undecidable)
        else:
            error["undecidable"] = bool(undecidable)
    return planted


# --- writing ------------------------------------------------------------------------------------


def _matched(sim, line):
    if line is None:
        return ""
    return f',"matched":{{"file":{json.dumps(sim.lines.station[line].file)},' \
           f'"line":{sim.lines.number[line]}}}'


def _contact_json(sim, truth, line):
    text = (f'{{"line":{sim.lines.number[line]},"class":"{truth.classes[line]}"'
            f'{_matched(sim, truth.partners[line])}')
    readings = truth.readings.get(line)
    if readings is not None:
        text += ',"undecidable":true,"readings":[' + ",".join(
            f'{{"class":"{cls}"{_matched(sim, partner)}}}' for cls, partner in readings) + "]"
    return text + "}"


def log_json(sim, truth, station):
    """One log's entry of truth.json: its file, the clock offset the cross-check finds, and
    every QSO line as the cross-check must class it (its X-QSO lines are no contacts of its)."""
    clock = f',"clock-offset-minutes":{station.estimate}' if station.estimate else ""
    return (f'{{"file":{json.dumps(station.file)},"call":"{station.call}"{clock},"contacts":[\n'
            + ",\n".join(_contact_json(sim, truth, line) for line in station.lines
                         if not sim.lines.extra[line]) + "]}")


def earlier_log_json(station):
    """The entry of a station's earlier log, which the later one replaces: no contacts."""
    return (f'{{"file":{json.dumps(station.earlier[0])},"call":"{station.call}",'
            f'"superseded-by":{json.dumps(station.file)},"contacts":[]}}')


def write(sim, truth, path, parts):
    """truth.json: the contest, a summary, the logs' entries (log_json, in the order of their
    files, from the files parts, each holding a run of them) and the planted errors."""
    contest = sim.contest
    first = contest.start.strftime("%Y-%m-%d %H%M")
    last = (contest.start + datetime.timedelta(minutes=contest.minutes - 1)).strftime(
        "%Y-%m-%d %H%M")
    head = {
        "contest": {"name": contest.name, "cabrillo": contest.cabrillo, "first": first,
                    "last": last, "bands": contest.bands, "modes": ["CW", "PH"],
                    "dupes": contest.dupes, "tolerance_minutes": TOLERANCE,
                    "nolog_min_logs": 1},
        "summary": truth.summary,
    }
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(json.dumps(head, indent=1)[:-2] + ',\n"logs":[\n')
        for n, part in enumerate(parts):
            if n:
                out.write(",\n")
            with open(part, encoding="ascii") as run:
                shutil.copyfileobj(run, out)
        out.write('\n],\n"planted":[\n')
        out.write(",\n".join(_planted_json(sim, error) for error in truth.planted))
        out.write("\n]}\n")


def _planted_json(sim, error):
    lines = sim.lines
    station = sim.by_call[error["station"]]
    entry = {"error": error["error"], "station": error["station"]}
    if error["file"]:
        entry["file"] = error["file"]
    elif station.has_log:
        entry["file"] = station.file
    if error["line"] is not None:
        entry["line"] = lines.number[error["line"]]
    entry["detail"] = error["detail"]
    entry["undecidable"] = error["undecidable"]
    if error.get("undecidable_lines"):
        entry["undecidable_lines"] = error["undecidable_lines"]
    entry["produces"] = [{"file": lines.station[line].file, "line": lines.number[line],
                          "class": cls} for line, cls in error["produces"]]
    return json.dumps(entry, separators=(",", ":"))
