/*
 * Table tests for looking up a phase by its typed number: NormalisePhaseId turns the text into a
 * key, and PhaseIdMatches compares record ids with that key. The second test builds its keys with
 * the first function, so it depends on both.
 */
#include "data/phase_id.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

TEST(NormalisePhaseId, RestoresTheZerosOfShortCardNumbers) {
  struct Case {
    const char* typed;
    const char* normal;
    int dash;
    bool numeric;
  };
  const Case cases[] = {
      {"6-710", "06-0710", 2, true},       {"5-664", "05-0664", 2, true},
      {"33-161*", "33-0161*", 3, true},    {"6-710I", "06-0710I", 2, true},
      {"33-1161", "33-1161", 3, true},     {"33-1161*", "33-1161*", 3, true},
      {"33-11610", "33-11610", 3, true},   {"Q3-1-1", "Q3-1-1", 3, false},
      {"3.AA.100", "3.AA.100", 0, false},  {"1234", "1234", 0, false},
      {"-5", "-5", 1, false},              {"", "", 0, false},
  };
  for (const Case& c : cases) {
    NormalisedPhaseId id = NormalisePhaseId(c.typed);
    EXPECT_EQ(id.text, c.normal) << c.typed;
    // The position counts from 1 in the text as typed, not in the padded one: "6-710" gives 2
    // although the dash of "06-0710" is third. 0 means no dash.
    EXPECT_EQ(id.dashPosition, c.dash) << c.typed;
    EXPECT_EQ(id.numeric, c.numeric) << c.typed;
    EXPECT_EQ(id.firstChar, *c.typed) << c.typed;
  }
}

TEST(PhaseIdMatches, ANumericKeyFindsEveryIdThatBeginsWithIt) {
  struct Case {
    const char* typed;
    const char* record;
    bool matches;
  };
  // A key that isn't numeric must equal the whole id, so "Q3-1-1" misses "Q3-1-1X".
  const Case cases[] = {
      {"33-1161", "33-1161*", true},  {"33-1161", "33-1161", true},   {"33-1161*", "33-1161*", true},
      {"33-1161*", "33-1161", false}, {"33-1161*", "33-1161I", false}, {"6-710", "06-0710", true},
      {"33-1161", "33-116", false},   {"Q3-1-1", "Q3-1-1", true},     {"Q3-1-1", "Q3-1-1X", false},
      {"3.AA.100", "3.AA.1000", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PhaseIdMatches(c.record, NormalisePhaseId(c.typed)), c.matches) << c.typed << " / " << c.record;
}

}  // namespace
}  // namespace tolvar
