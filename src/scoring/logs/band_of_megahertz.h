// The band of a frequency written in MHz, as EDI headers (PBand=145 MHz, 1,3 GHz) and ADIF
// records (FREQ:7>144.300) write it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "scoring/definition/cabrillo_band.h"

namespace logwer {

// A frequency written as a number with a decimal point or comma and an optional unit, MHz or GHz
// (letter case ignored, a blank before it or not; MHz without one), in Hz: "145 MHz", "1,3 GHz",
// "14.025". Nothing for a text that is no such number, or one finer than a Hz.
std::optional<std::uint64_t> HertzOf(std::string_view text);

// The band a frequency lies in: the Cabrillo table's HF bands and 6M, then the amateur
// allocations of 70 MHz (70-71), 144 (144-148), 222 (219-225), 432 (420-450), 902 (902-928), 1.2G
// (1240-1300), 2.3G (2300-2450), 3.4G (3300-3500), 5.7G (5650-5925), 10G (10000-10500), 24G
// (24000-24250), 47G (47000-47200), 75G (75500-81000), 122G (119980-123000), 134G (134000-149000)
// and 241G (241000-250000), edges included. Nothing for any other.
std::optional<TCabrilloBand> BandOfHertz(std::uint64_t hertz);

// The band of a text HertzOf reads.
std::optional<TCabrilloBand> BandOfMegahertzText(std::string_view text);

}  // namespace logwer
