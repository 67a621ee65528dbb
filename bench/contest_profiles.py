"""The contests the simulator makes beside SP DX and the generic one: who sends what, who works
whom, what each log's header declares.

Each profile follows its contest's published rules as the shipped definition of the same name
cites them (contests/*.toml): the exchange each station sends, the stations a station may work
(a W/VE station and a DX one in the ARRL DX Contest, a station outside Kansas and a Kansas one in
the Kansas QSO Party), the period, the bands and modes, the repeats that are duplicates. Where a
station's exchange depends on where it is (its CQ or ITU zone), cty.dat says (bench/cty_dat.py).
A third of the single-band entries work the other bands too, so that the results must score the
declared band alone.
"""

import cty_dat

US_STATES = ("AL AZ AR CA CO CT DE FL GA ID IL IN IA KY LA ME MD MA MI MN MS MO MT NE NV NH NJ NM "
             "NY NC ND OH OK OR PA RI SC SD TN TX UT VT VA WA WV WI WY DC").split()
# The Canadian province of each prefix, as the ARRL DX Contest's multiplier list gives them.
PROVINCES = {"VE1": "NS", "VE2": "QC", "VE3": "ON", "VE4": "MB", "VE5": "SK", "VE6": "AB",
             "VE7": "BC", "VE8": "NT", "VE9": "NB", "VO1": "NL", "VO2": "NL", "VY0": "NU",
             "VY1": "YT", "VY2": "PE", "VA1": "NS", "VA2": "QC", "VA3": "ON", "VA4": "MB",
             "VA5": "SK", "VA6": "AB", "VA7": "BC"}
KANSAS_COUNTIES = ("ALL AND ATC BAR BRT BOU BRO BUT CHS CHT CHE CHY CLK CLY CLO COF COM COW CRA "
                   "DEC DIC DON DOU EDW ELK ELL ELS FIN FOR FRA GEA GOV GRM GRT GRY GLY GRE HAM "
                   "HPR HVY HAS HOG JAC JEF JEW JOH KEA KIN KIO LAB LAN LEA LCN LIN LOG LYO MRN "
                   "MSH MCP MEA MIA MIT MGY MOR MTN NEM NEO NES NOR OSA OSB OTT PAW PHI POT PRA "
                   "RAW REN REP RIC RIL ROO RUS RSL SAL SCO SED SEW SHA SHE SMN SMI STA STN STE "
                   "SUM THO TRE WAB WAL WAS WIC WIL WOO WYA").split()
VOIVODESHIPS = "BCDFGJKLMOPRSUWZ"
# The power a DX station sends in the ARRL DX Contest; KW, 1K, K and 1000 mean the same.
POWERS = ("100", "KW", "1K", "1000", "K", "500", "5", "400")
KILOWATT = ("KW", "1K", "1000", "K")
# IARU member societies, by their country's prefix in cty.dat, for the HQ stations.
SOCIETIES = {"SP": "PZK", "DL": "DARC", "G": "RSGB", "F": "REF", "I": "ARI", "OK": "CRC",
             "HA": "MRASZ", "EA": "URE", "LY": "LRMD", "ES": "ERAU", "UR": "UARL", "K": "ARRL",
             "JA": "JARL", "VE": "RAC", "OE": "OEVSV", "PA": "VERON", "ON": "UBA", "S5": "ZRS",
             "YO": "FRR", "LZ": "BFRA"}


class Profile:
    key = name = cabrillo = None
    bands = ("160M", "80M", "40M", "20M", "15M", "10M")
    modes = ("CW",)
    start, hours = None, 48
    dupes = "band"
    home = False       # stations are of two kinds, the home ones and the others
    only_home = False  # the others work the home stations alone
    dxcc_only = False

    def __init__(self):
        self.places = None

    def setup(self):
        """Readies the profile for a simulation: cty.dat read once, to say where stations are."""
        if self.places is None:
            self.places = cty_dat.CountryFile(dxcc_only=self.dxcc_only)

    def place(self, call):
        return self.places.locate(call)

    def is_home(self, call):
        return False

    def describe(self, station, rng):
        """Sets what the station sends beside its serial (station.exchange)."""
        station.exchange = None

    def sent(self, station, serial):
        return f"{serial:03d}"

    def miscopy(self, value, rng):
        """A wrong copy of a sent exchange."""
        number = int(value)
        options = [n for n in (number + 1, number - 1, number + 10, number - 10) if n >= 1]
        return f"{rng.choice(options):03d}"

    def spelt(self, value, rng):
        """The value as a receiver may write it, meaning the same."""
        return value

    def same(self, received, sent):
        """Whether a received value means the value sent."""
        if received.isdigit() and sent.isdigit():
            return int(received) == int(sent)
        return received.upper() == sent.upper()

    def header(self, station, rng, band, mode):
        operator = rng.choices(("SINGLE-OP", "MULTI-OP"), (9, 1))[0]
        header = {
            "CATEGORY-OPERATOR": operator,
            "CATEGORY-ASSISTED": rng.choice(("NON-ASSISTED", "ASSISTED")),
            "CATEGORY-BAND": band if operator == "SINGLE-OP" else "ALL",
            "CATEGORY-MODE": mode,
            "CATEGORY-POWER": rng.choices(("HIGH", "LOW", "QRP"), (4, 5, 1))[0],
            "CATEGORY-STATION": "FIXED",
            "CATEGORY-TRANSMITTER": "ONE",
        }
        return header


def _zone_miscopy(value, rng, most):
    zone = int(value)
    options = [z for z in (zone - 1, zone + 1, zone + 2) if 1 <= z <= most]
    return f"{rng.choice(options):02d}"


class CqWw(Profile):
    key, name, cabrillo = "cq-ww-dx", "CQ WW DX Contest", "CQ-WW-CW"
    start = "2024-11-23 0000"

    def describe(self, station, rng):
        place = self.place(station.call)
        station.exchange = f"{place.cq if place else 15:02d}"

    def sent(self, station, serial):
        return station.exchange

    def miscopy(self, value, rng):
        return _zone_miscopy(value, rng, 40)

    def spelt(self, value, rng):
        return value.lstrip("0") if rng.random() < 0.2 else value


class CqWpx(Profile):
    key, name, cabrillo = "cq-wpx", "CQ WPX Contest", "CQ-WPX-CW"
    start = "2024-05-25 0000"


class ArrlDx(Profile):
    key, name, cabrillo = "arrl-dx", "ARRL International DX Contest", "ARRL-DX-CW"
    start = "2024-02-17 0000"
    home, only_home, dxcc_only = True, True, True

    def is_home(self, call):
        place = self.place(call)
        return place is not None and place.prefix in ("K", "VE")

    def describe(self, station, rng):
        if not self.is_home(station.call):
            station.exchange = rng.choice(POWERS)
        elif self.place(station.call).prefix == "VE":
            station.exchange = PROVINCES.get(station.call[:3], "ON")
        else:
            station.exchange = rng.choice(US_STATES)

    def sent(self, station, serial):
        return station.exchange

    def miscopy(self, value, rng):
        if value in US_STATES or value in PROVINCES.values():
            return rng.choice([s for s in US_STATES if s != value])
        return rng.choice([p for p in POWERS if not self.same(p, value)])

    def spelt(self, value, rng):
        # A kilowatt written any of its ways.
        return rng.choice(KILOWATT) if value in KILOWATT else value

    def same(self, received, sent):
        if received in KILOWATT and sent in KILOWATT:
            return True
        return received.upper() == sent.upper()

    def header(self, station, rng, band, mode):
        header = super().header(station, rng, band, mode)
        if header["CATEGORY-BAND"] != "ALL":
            header["CATEGORY-ASSISTED"] = "NON-ASSISTED"
        return header


class IaruHf(Profile):
    key, name, cabrillo = "iaru-hf", "IARU HF World Championship", "IARU-HF"
    start, hours = "2024-07-13 1200", 24
    modes = ("CW", "PH")
    dupes = "band-mode"

    def __init__(self):
        super().__init__()
        self._hq = set()

    def setup(self):
        super().setup()
        self._hq = set()

    def describe(self, station, rng):
        place = self.place(station.call)
        society = SOCIETIES.get(place.prefix) if place else None
        # One HQ station for some of the societies, among the stations that send a log.
        if station.has_log and society and society not in self._hq and rng.random() < 0.08:
            self._hq.add(society)
            station.exchange = society
            station.hq = True
        else:
            station.exchange = f"{place.itu if place else 28:02d}"
            station.hq = False

    def sent(self, station, serial):
        return station.exchange

    def miscopy(self, value, rng):
        if value.isdigit():
            return _zone_miscopy(value, rng, 90)
        return rng.choice([s for s in SOCIETIES.values() if s != value])

    def header(self, station, rng, band, mode):
        header = super().header(station, rng, "ALL", mode)
        if getattr(station, "hq", False):
            header["CATEGORY-OPERATOR"] = "MULTI-OP"
            header["CATEGORY-STATION"] = "HQ"
        return header


class KansasQsoParty(Profile):
    key, name, cabrillo = "kansas-qso-party", "Kansas QSO Party", "KS-QSO-PARTY"
    # The first of the party's two periods.
    start, hours = "2024-08-24 1400", 12
    bands = ("80M", "40M", "20M", "15M", "10M")
    modes = ("CW", "PH")
    dupes = "band-mode"
    home, only_home = True, True

    def is_home(self, call):
        """The simulated Kansas stations: US calls of the 0 area, where Kansas is."""
        place = self.place(call)
        return place is not None and place.prefix == "K" and "0" in call[:3]

    def describe(self, station, rng):
        place = self.place(station.call)
        if self.is_home(station.call):
            station.exchange = rng.choice(KANSAS_COUNTIES)
        elif place is not None and place.prefix == "K":
            station.exchange = rng.choice([s for s in US_STATES if s != "KS"])
        elif place is not None and place.prefix == "VE":
            station.exchange = PROVINCES.get(station.call[:3], "ON")
        else:
            station.exchange = "DX"

    def sent(self, station, serial):
        return station.exchange

    def miscopy(self, value, rng):
        if value in KANSAS_COUNTIES:
            return rng.choice([c for c in KANSAS_COUNTIES if c != value])
        return rng.choice([s for s in US_STATES if s not in (value, "KS")])

    def header(self, station, rng, band, mode):
        header = super().header(station, rng, "ALL", mode)
        if self.is_home(station.call) and rng.random() < 0.2:
            header["CATEGORY-STATION"] = "MOBILE"
        return header


class Umb(Profile):
    key, name, cabrillo = "umb", "Urodziny Miasta Bydgoszczy", "UMB"
    start, hours = "2024-04-20 1400", 2
    bands = ("80M", "40M")
    modes = ("CW", "PH")
    dupes = "band-mode"
    home, dxcc_only = True, True

    def is_home(self, call):
        place = self.place(call)
        return place is not None and place.prefix == "SP"

    def describe(self, station, rng):
        # A Polish station's voivodeship and county: Kujawsko-Pomorskie (P) for a fifth of them.
        if self.is_home(station.call):
            voivodeship = "P" if rng.random() < 0.2 else rng.choice(VOIVODESHIPS)
            station.exchange = voivodeship + rng.choice(("BM", "BY", "TO", "WL", "GR", "IN"))
        else:
            station.exchange = ""

    def sent(self, station, serial):
        return f"{serial:03d}" + station.exchange

    def miscopy(self, value, rng):
        serial, county = value[:3], value[3:]
        if county and rng.random() < 0.5:
            # The county's last letter miscopied.
            return serial + county[:-1] + rng.choice([c for c in "ABCDEFGHKMNOPRSTWYZ"
                                                      if c != county[-1]])
        return super().miscopy(serial, rng) + county

    def spelt(self, value, rng):
        # 1PBM is 001PBM.
        return value.lstrip("0") if rng.random() < 0.3 and value[:3] != "000" else value

    def same(self, received, sent):
        def split(value):
            digits = len(value) - len(value.lstrip("0123456789"))
            return int(value[:digits] or 0), value[digits:].upper()
        return split(received) == split(sent)

    def header(self, station, rng, band, mode):
        header = super().header(station, rng, "ALL", mode)
        header["CATEGORY-POWER"] = rng.choice(("LOW", "QRP"))
        return header


PROFILES = {p.key: p for p in (CqWw(), CqWpx(), ArrlDx(), IaruHf(), KansasQsoParty(), Umb())}

