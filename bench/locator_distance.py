"""The distance of a VHF contact by the IARU Region 1 VHF Managers Handbook, reckoned here on its
own, apart from logwer-score: from the centres of the two locators' squares, by the spherical
formula with 111.2 km to a degree, truncated to whole km, and 1 km added.
"""

import math

LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWX"


def centre(locator):
    """(latitude, longitude) in degrees of the middle of a locator's square of 4 or 6 characters;
    None for anything that is no locator."""
    loc = locator.upper()
    if len(loc) not in (4, 6) or not (loc[0] in LETTERS[:18] and loc[1] in LETTERS[:18]
                                      and loc[2:4].isdigit()):
        return None
    longitude = -180.0 + 20.0 * LETTERS.index(loc[0]) + 2.0 * int(loc[2])
    latitude = -90.0 + 10.0 * LETTERS.index(loc[1]) + int(loc[3])
    if len(loc) == 4:
        return latitude + 0.5, longitude + 1.0
    if loc[4] not in LETTERS or loc[5] not in LETTERS:
        return None
    return (latitude + LETTERS.index(loc[5]) / 24.0 + 1.0 / 48.0,
            longitude + 2.0 * LETTERS.index(loc[4]) / 24.0 + 1.0 / 24.0)


def km(own, worked):
    a, b = centre(own), centre(worked)
    if a is None or b is None:
        return None
    radians = math.pi / 180.0
    cosine = (math.sin(a[0] * radians) * math.sin(b[0] * radians)
              + math.cos(a[0] * radians) * math.cos(b[0] * radians)
              * math.cos((a[1] - b[1]) * radians))
    return 111.2 * math.acos(max(-1.0, min(1.0, cosine))) * (180.0 / math.pi)


def points(own, worked):
    """The Handbook's points of a contact; None when either is no locator."""
    distance = km(own, worked)
    return None if distance is None else int(distance) + 1
