"""The one-edit relation between calls, the index that finds a call's neighbours, and the
miscopies drawn from a call, each against a plain model: the edit distance with neighbour swaps,
computed cell by cell."""

import random
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))

import call_edits  # noqa: E402


def edit_distance(a, b):
    """Changes, additions, drops and swaps of neighbours needed to turn a into b."""
    d = [[0] * (len(b) + 1) for _ in range(len(a) + 1)]
    for i in range(len(a) + 1):
        d[i][0] = i
    for j in range(len(b) + 1):
        d[0][j] = j
    for i in range(1, len(a) + 1):
        for j in range(1, len(b) + 1):
            d[i][j] = min(d[i - 1][j] + 1, d[i][j - 1] + 1,
                          d[i - 1][j - 1] + (a[i - 1] != b[j - 1]))
            if i > 1 and j > 1 and a[i - 1] == b[j - 2] and a[i - 2] == b[j - 1]:
                d[i][j] = min(d[i][j], d[i - 2][j - 2] + 1)
    return d[len(a)][len(b)]


class OneEditApart(unittest.TestCase):
    def test_each_kind_of_edit(self):
        cases = [
            ("SP5ABC", "SP5ABD", True),    # a letter changed
            ("SP5ABC", "SP6ABC", True),    # the digit changed
            ("SP5ABC", "SP5ABCD", True),   # added at the end
            ("SP5ABC", "SP5AXBC", True),   # added inside
            ("SP5ABC", "XSP5ABC", True),   # added in front
            ("SP5ABC", "SP5AC", True),     # dropped
            ("SP5ABC", "P5ABC", True),     # the first dropped
            ("SP5ABC", "SP5ACB", True),    # neighbours swapped
            ("SP5ABC", "PS5ABC", True),    # the first two swapped
            ("SP5ABC", "SP5ABC", False),   # the same call
            ("SP5ABC", "SP5CBA", False),   # swapped across a letter
            ("SP5ABC", "SP5XYC", False),   # two changed
            ("SP5ABC", "SP5A", False),     # two dropped
            ("SP5ABC", "SQ5ABD", False),   # changed in two places
            ("K1A", "K1AAA", False),
        ]
        for a, b, expected in cases:
            with self.subTest(a=a, b=b):
                self.assertEqual(call_edits.one_edit_apart(a, b), expected)
                self.assertEqual(call_edits.one_edit_apart(b, a), expected)

    def test_agrees_with_the_edit_distance_on_random_pairs(self):
        rng = random.Random(7)
        for _ in range(3000):
            a = "".join(rng.choice("AB1") for _ in range(rng.randint(0, 5)))
            b = list(a)
            for _ in range(rng.randint(0, 2)):
                kind = rng.randrange(4)
                i = rng.randrange(len(b) + 1)
                if kind == 0 and i < len(b):
                    b[i] = rng.choice("AB1")
                elif kind == 1:
                    b.insert(i, rng.choice("AB1"))
                elif kind == 2 and i < len(b):
                    del b[i]
                elif i + 1 < len(b):
                    b[i], b[i + 1] = b[i + 1], b[i]
            b = "".join(b)
            with self.subTest(a=a, b=b):
                self.assertEqual(call_edits.one_edit_apart(a, b), edit_distance(a, b) == 1)


class NeighbourIndex(unittest.TestCase):
    def test_finds_exactly_the_calls_one_edit_away(self):
        rng = random.Random(3)
        calls = sorted({"".join(rng.choice("SP15AB") for _ in range(rng.randint(2, 5)))
                        for _ in range(150)})
        index = call_edits.NeighbourIndex(calls)
        for probe in calls[:40] + ["SP1A", "XYZ", ""]:
            with self.subTest(probe=probe):
                self.assertEqual(index.near(probe),
                                 sorted(c for c in calls if edit_distance(probe, c) == 1))


class Miscopy(unittest.TestCase):
    def test_a_drawn_miscopy_is_one_edit_away_and_keeps_the_prefix(self):
        rng = random.Random(11)
        for call in ["SP5ABC", "DL1A", "3Z6AB", "9A1AA", "K1AR", "SQ9XYZW"]:
            prefix = call[:max(i for i, ch in enumerate(call) if ch.isdigit())]
            readings = {call_edits.miscopy(call, rng) for _ in range(200)}
            with self.subTest(call=call):
                self.assertGreater(len(readings), 20)  # the draws are spread, not one edit
                for reading in readings:
                    self.assertEqual(edit_distance(call, reading), 1, reading)
                    self.assertTrue(call_edits.CALL_SHAPE.fullmatch(reading), reading)
                    self.assertTrue(reading.startswith(prefix), reading)

    def test_a_call_without_letters_after_its_digit_has_none(self):
        self.assertIsNone(call_edits.miscopy("DL100", random.Random(1)))


if __name__ == "__main__":
    unittest.main()
