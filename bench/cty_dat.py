"""Where cty.dat (country-files.com) puts a call sign: its country, continent and zones.

A reader of the country file of its own, for the contest simulator and the independent scorer of
simulated contests, written from the file's published format: each entity is a line of eight
fields ended by ':' (name, CQ zone, ITU zone, continent, latitude, longitude, offset from UTC,
primary prefix, a '*' before it for an entity of the WAE list alone), then its prefixes and whole
calls ('=' before them), separated by commas and ended by ';'; after an alias may stand its own CQ
zone (in round brackets), ITU zone [in square ones], continent {in braces}, position <...> and
offset ~...~. A call is placed by its own whole-call entry, or else by its longest listed prefix;
the calls the simulator draws have no slashes. With the DXCC list alone, the WAE entities and
their aliases are left out, so that their calls fall to the DXCC entity around them.
"""

import re
from pathlib import Path

CTY_DAT = Path("/usr/share/hamradio-files/cty.dat")
_OVERRIDE = re.compile(r"\((\d+)\)|\[(\d+)\]|\{([A-Z]{2})\}|<[^>]*>|~[^~]*~")


class Place:
    __slots__ = ("country", "prefix", "continent", "cq", "itu")

    def __init__(self, country, prefix, continent, cq, itu):
        self.country, self.prefix, self.continent, self.cq, self.itu = (
            country, prefix, continent, cq, itu)

    def __repr__(self):
        return f"Place({self.prefix} {self.continent} {self.cq}/{self.itu})"


class CountryFile:
    def __init__(self, path=CTY_DAT, dxcc_only=False):
        self.prefixes, self.calls = {}, {}
        self.zones = {}  # primary prefix: (CQ zones, ITU zones) of the entity
        text = Path(path).read_text(encoding="latin-1")
        for record in text.split(";"):
            if ":" not in record:
                continue
            fields = record.split(":")
            name, cq, itu, continent = (f.strip() for f in fields[:4])
            prefix = fields[7].strip()
            wae = prefix.startswith("*")
            prefix = prefix.lstrip("*")
            if wae and dxcc_only:
                continue
            home = Place(name, prefix, continent, int(cq), int(itu))
            cq_zones, itu_zones = self.zones.setdefault(prefix, (set(), set()))
            cq_zones.add(home.cq)
            itu_zones.add(home.itu)
            for alias in ":".join(fields[8:]).replace("\n", "").split(","):
                alias = alias.strip()
                if not alias:
                    continue
                place = Place(name, prefix, continent, home.cq, home.itu)
                for cq_z, itu_z, cont in ((m.group(1), m.group(2), m.group(3))
                                          for m in _OVERRIDE.finditer(alias)):
                    if cq_z:
                        place.cq = int(cq_z)
                    if itu_z:
                        place.itu = int(itu_z)
                    if cont:
                        place.continent = cont
                bare = _OVERRIDE.sub("", alias)
                cq_zones.add(place.cq)
                itu_zones.add(place.itu)
                table = self.calls if bare.startswith("=") else self.prefixes
                key = bare.lstrip("=")
                # A WAE entity inside a DXCC one shares calls with it: the WAE one is the finer.
                if key not in table or wae:
                    table[key] = place
        self.longest = max(len(p) for p in self.prefixes)

    def locate(self, call):
        """The Place of a plain call, or None when no prefix matches."""
        if call in self.calls:
            return self.calls[call]
        for length in range(min(len(call), self.longest), 0, -1):
            place = self.prefixes.get(call[:length])
            if place is not None:
                return place
        return None
