"""Calls one edit apart: a letter or digit changed, added or dropped, or two neighbours swapped.

The simulator miscopies calls with these edits, and uses the same relation to find the contacts
that could be read as a miscopy of one another.
"""

import re

LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
DIGITS = "0123456789"

# A call as the simulator uses it: an optional prefix character, a letter, the area digit and one to
# four letters. The edits below keep a call in this shape.
CALL_SHAPE = re.compile(r"[A-Z0-9]?[A-Z][0-9][A-Z]{1,4}")


def one_edit_apart(a, b):
    """True when b is a with one character changed, added or dropped, or two neighbours swapped."""
    if a == b:
        return False
    if len(a) == len(b):
        diffs = [i for i in range(len(a)) if a[i] != b[i]]
        if len(diffs) == 1:
            return True
        return (len(diffs) == 2 and diffs[1] == diffs[0] + 1 and a[diffs[0]] == b[diffs[1]]
                and a[diffs[1]] == b[diffs[0]])
    if len(a) > len(b):
        a, b = b, a
    if len(b) - len(a) != 1:
        return False
    i = 0
    while i < len(a) and a[i] == b[i]:
        i += 1
    return a[i:] == b[i + 1:]


def _keys(call):
    """The call and every call with one character dropped: two calls one edit apart share one."""
    yield call
    for i in range(len(call)):
        yield call[:i] + call[i + 1:]


class NeighbourIndex:
    """Finds, among a fixed set of calls, those one edit from a given call."""

    def __init__(self, calls):
        self._by_key = {}
        for call in calls:
            for key in _keys(call):
                self._by_key.setdefault(key, []).append(call)
        self._cache = {}

    def near(self, call):
        """The indexed calls one edit from call, sorted."""
        found = self._cache.get(call)
        if found is None:
            seen = set()
            for key in _keys(call):
                for other in self._by_key.get(key, ()):
                    if other not in seen and one_edit_apart(call, other):
                        seen.add(other)
            found = self._cache[call] = sorted(seen)
        return found


def is_call_sign(text):
    """Whether text reads as a call sign, as logwer-score takes one: 3 to 20 letters, digits and
    slashes, at least one letter and one digit, no slash at either end."""
    return (3 <= len(text) <= 20 and re.fullmatch(r"[A-Z0-9/]+", text) is not None
            and text[0] != "/" and text[-1] != "/" and re.search("[A-Z]", text) is not None
            and re.search("[0-9]", text) is not None)


def without_digit(call):
    """The call with its only digit dropped, which is no call sign (WERB for W0ERB); None for a
    call with more digits than one."""
    digits = [i for i, c in enumerate(call) if c.isdigit()]
    return call[:digits[0]] + call[digits[0] + 1:] if len(digits) == 1 else None


def miscopy(call, rng):
    """A call-shaped reading of call one edit away, as an operator could make it, drawn with rng;
    None for a call without letters after its area digit.

    The edits touch only the area digit and the letters after it, so the prefix, and with it the
    country, stays as it was.
    """
    match = re.fullmatch(r"(.*)([0-9])([A-Z]+)", call)
    if not match:
        return None
    head, digit, tail = match.groups()
    while True:
        kind = rng.randrange(5)
        i = rng.randrange(len(tail))
        if kind == 0:
            reading = head + rng.choice(DIGITS.replace(digit, "")) + tail
        elif kind == 1:
            reading = head + digit + tail[:i] + rng.choice(LETTERS.replace(tail[i], "")) + tail[
                i + 1:]
        elif kind == 2:
            i = rng.randrange(len(tail) + 1)
            reading = head + digit + tail[:i] + rng.choice(LETTERS) + tail[i:]
        elif kind == 3:
            reading = head + digit + tail[:i] + tail[i + 1:]
        elif i + 1 < len(tail) and tail[i] != tail[i + 1]:
            reading = head + digit + tail[:i] + tail[i + 1] + tail[i] + tail[i + 2:]
        else:
            continue
        if CALL_SHAPE.fullmatch(reading):
            return reading
