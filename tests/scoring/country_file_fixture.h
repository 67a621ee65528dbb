#pragma once

#include <string>

namespace logwer::testing {

// A small country file in cty.dat's format, with every kind of entry the look-ups meet: prefixes
// with and without overrides, whole calls (some with a slash, some with their own zones), a WAE
// entity sharing a call with the DXCC entity around it.
inline const std::string kCountryFile =
    "Poland:                   15:  28:  EU:   52.28:   -18.67:    -1.0:  SP:\n"
    "    3Z,SP,SQ,=SP1NY/MM(34),=SP9AAA/P(16);\n"
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DA,DL,=DL0XX(38)[67]{AN}<-70.67/8.27>~0.0~;\n"
    "Scotland:                 14:  27:  EU:   56.82:     4.18:     0.0:  GM:\n"
    "    GM,MM;\n"
    "England:                  14:  27:  EU:   52.77:     1.47:     0.0:  G:\n"
    "    G,M;\n"
    "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\n"
    "    AH6,KH6;\n"
    "Alaska:                   01:  01:  NA:   61.40:   148.87:     8.0:  KL:\n"
    "    KL,=K7A;\n"
    "United States of America: 05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    K,N,W,K4,K6(3)[6],W6(3)[6],=K2KW(3)[6],=KL7EP/0(4)[7],=NQ4I/AM;\n"
    "West Malaysia:            28:  54:  AS:    3.95:  -102.23:    -8.0:  9M2:\n"
    "    9M2;\n"
    "East Malaysia:            28:  54:  OC:    2.68:  -113.32:    -8.0:  9M6:\n"
    "    9M6,9M8;\n"
    "Austria:                  15:  28:  EU:   47.33:   -13.33:    -1.0:  OE:\n"
    "    OE,=4U1A;\n"
    "Vienna Intl Ctr:          15:  28:  EU:   48.20:   -16.30:    -1.0:  *4U1V:\n"
    "    =4U1A;\n"
    "Asiatic Turkey:           20:  39:  AS:   39.18:   -35.65:    -2.0:  TA:\n"
    "    TA,TA1{EU};\n"
    "European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:\n"
    "    R,U,UA;\n"
    "Asiatic Russia:           17:  30:  AS:   55.88:   -84.08:    -7.0:  UA9:\n"
    "    R9,UA9,\n"
    "    UA0(19)[25]<62.03/-129.73>~-10.0~;\n";

}  // namespace logwer::testing
