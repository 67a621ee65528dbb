// The conditions of points rows, multipliers and bonuses judged on single contacts: each kind of
// part at its edges, on contacts made by hand.
#include "scoring/results/contact_conditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/definition/contest_definition_reader.h"
#include "scoring/definition/field_values.h"

namespace logwer {
namespace {

// An IARU-like exchange: a zone or a society, then a member code only Polish stations send.
constexpr const char* kExchange = R"(name = "Test"
[qso]
sent = ["rst", "exchange", "member"]
received = ["rst", "exchange", "member"]
[field.rst]
pattern = '\d{2,3}'
compare = "ignore"
[field.exchange]
choose = ["zone", "society"]
[field.zone]
pattern = '\d{1,2}'
compare = "number"
[field.society]
pattern = '[A-Z][A-Z0-9]{1,5}'
compare = "ignore-case"
[field.member]
pattern = '[A-Z]{2}'
compare = "ignore-case"
sent-by = { country = "SP" }
)";

// One side's exchange as a test writes it: "28" a zone, "PZK" a society, then a member or "-".
struct TSide {
  std::string Exchange;
  std::string Member = "-";
};

class ContactConditionsTest : public ::testing::Test {
 protected:
  ContactConditionsTest() {
    poland_.Country = names_.Intern("SP");
    poland_.Continent = TContinent::kEU;
    poland_.CqZone = 15;
    poland_.ItuZone = 28;
    germany_.Country = names_.Intern("DL");
    germany_.Continent = TContinent::kEU;
    germany_.CqZone = 14;
    germany_.ItuZone = 28;
  }

  // Whether the condition (the text of a "when" table) holds for a contact between own and
  // worked on 80 m CW, with what each side sent.
  bool Holds(const std::string& when, const TCallPlace& own, const TCallPlace& worked,
             const TSide& sent, const TSide& received, TCabrilloBand band = TCabrilloBand::k80M) {
    const TContestDefinition definition = ParseContestDefinition(
        std::string(kExchange) + "[[points]]\npoints = 1\nwhen = " + when + "\n", "test.toml");
    const TCompiledCondition condition(definition.Points[0].When, definition, names_);
    std::vector<TExchangeKey> keys(6, kNoKey);
    std::vector<std::uint8_t> choices(6, 0);
    auto side = [&](const TSide& exchange, std::size_t first) {
      const bool zone = std::isdigit(static_cast<unsigned char>(exchange.Exchange[0])) != 0;
      const TExchangeField& field = definition.Fields[zone ? 2 : 3];
      keys[first + 1] = KeyOfComparedText(field, ComparedText(field, exchange.Exchange), names_);
      choices[first + 1] = zone ? 0 : 1;
      if (exchange.Member != "-") {
        keys[first + 2] = names_.Intern(exchange.Member);
      }
    };
    side(sent, 0);
    side(received, 3);
    TContact contact;
    contact.Band = static_cast<std::uint8_t>(band);
    contact.Mode = static_cast<std::uint8_t>(TMode::kCW);
    return condition.Holds({own, worked, contact, keys, choices});
  }

  TNameTable names_;
  TCallPlace poland_;
  TCallPlace germany_;
  TCallPlace nowhere_;
};

struct TCase {
  const char* When;
  TSide Sent;
  TSide Received;
  bool Holds;
};

TEST_F(ContactConditionsTest, JudgesTheExchangeSentAndReceivedAndTheTwoCompared) {
  const TCase cases[] = {
      // a value received, as the field compares it (07 is 7)
      {"{ received = { zone = 7 } }", {"28"}, {"07"}, true},
      {"{ received = { zone = [6, 8] } }", {"28"}, {"7"}, false},
      {"{ received = { society = \"pzk\" } }", {"28"}, {"PZK"}, true},
      // a zone received holds no society, and the other way round
      {"{ received = { society = \"PZK\" } }", {"28"}, {"28"}, false},
      {"{ received-has = [\"society\"] }", {"28"}, {"DARC"}, true},
      {"{ received-has = [\"society\"] }", {"28"}, {"14"}, false},
      {"{ sent-has = [\"society\"] }", {"PZK"}, {"14"}, true},
      // a field only some stations send, present or left out
      {"{ received = { member = \"EP\" } }", {"28"}, {"28", "EP"}, true},
      {"{ received = { member = \"EP\" } }", {"28"}, {"28", "AB"}, false},
      {"{ received-has = [\"member\"] }", {"28"}, {"28"}, false},
      {"{ sent = { member = [\"AB\", \"EP\"] } }", {"28", "EP"}, {"28"}, true},
      // the received value against the one sent: both sides must hold the field
      {"{ same = [\"zone\"] }", {"28"}, {"28"}, true},
      {"{ same = [\"zone\"] }", {"28"}, {"29"}, false},
      {"{ same = [\"zone\"] }", {"PZK"}, {"PZK"}, false},
      {"{ same = [\"zone\"] }", {"28"}, {"DARC"}, false},
      {"{ same = [\"society\"] }", {"PZK"}, {"pzk"}, true},
      {"{ different = [\"zone\"] }", {"28"}, {"29"}, true},
      {"{ different = [\"zone\"] }", {"28"}, {"28"}, false},
      {"{ different = [\"zone\"] }", {"28"}, {"DARC"}, false},
      {"{ different = [\"member\"] }", {"28", "AB"}, {"28"}, false},
      // every part must hold
      {"{ same = [\"zone\"], received = { member = \"EP\" } }", {"28"}, {"28", "EP"}, true},
      {"{ same = [\"zone\"], received = { member = \"EP\" } }", {"28"}, {"29", "EP"}, false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Holds(c.When, poland_, germany_, c.Sent, c.Received), c.Holds) << c.When;
  }
}

TEST_F(ContactConditionsTest, JudgesTheZonesCountriesAndContinentsOfBothStations) {
  const TSide zone{"28"};
  EXPECT_TRUE(
      Holds("{ own-cq-zone = 15, worked-cq-zone = [14, 16] }", poland_, germany_, zone, zone));
  EXPECT_FALSE(Holds("{ own-cq-zone = 14 }", poland_, germany_, zone, zone));
  EXPECT_TRUE(Holds("{ own-itu-zone = 28, worked-itu-zone = 28 }", poland_, germany_, zone, zone));
  EXPECT_FALSE(Holds("{ worked-itu-zone = 28 }", poland_, nowhere_, zone, zone));
  // A station cty.dat places nowhere is in no zone, country or continent a condition names, and
  // no relation holds with it.
  EXPECT_FALSE(Holds("{ worked-continent = \"EU\" }", poland_, nowhere_, zone, zone));
  EXPECT_FALSE(Holds("{ relation = \"other-country\" }", poland_, nowhere_, zone, zone));
  EXPECT_TRUE(Holds("{ relation = \"other-country\" }", poland_, germany_, zone, zone));
  EXPECT_TRUE(Holds("{ relation = \"same-continent\", own-country = \"SP\" }", poland_, germany_,
                    zone, zone));
  EXPECT_TRUE(Holds("{ relation = \"same-itu-zone\" }", poland_, germany_, zone, zone));
  EXPECT_TRUE(Holds("{ relation = \"other-cq-zone\" }", poland_, germany_, zone, zone));
  EXPECT_FALSE(Holds("{ relation = \"same-cq-zone\" }", poland_, germany_, zone, zone));
  EXPECT_FALSE(Holds("{ relation = \"other-itu-zone\" }", poland_, nowhere_, zone, zone));
  EXPECT_FALSE(Holds("{ band = [\"40M\"] }", poland_, germany_, zone, zone));
  EXPECT_TRUE(Holds("{ band = [\"40M\"] }", poland_, germany_, zone, zone, TCabrilloBand::k40M));
  EXPECT_TRUE(Holds("{}", nowhere_, nowhere_, zone, zone));
}

}  // namespace
}  // namespace logwer
