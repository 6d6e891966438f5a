/*
 * Checks the two sorts of the candidate table and the question asked when a phase is already in
 * that table. The sorts run on rows with one-letter names, so a whole order can be compared as one
 * string. The question runs on scripted keys and a console that is read back, which lets the tests
 * compare the answer, the cells drawn and the keys used up. Table rows count from 1 throughout,
 * and row 0 stays an empty placeholder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/screen_fixture.h"
#include "identify/sm_table.h"

namespace tolvar {
namespace {

using testing::ScreenTest;

// A table whose rows are named by one letter in their PhaseID, with one key each.
void FillTable(SessionState& st, const std::string& names, const std::vector<float>& keys) {
  // assign drops what the last sort left, so a test can refill the same state. The extra element
  // is row 0: "AB" gives three entries, with A in row 1 and B in row 2. keys needs at least as
  // many values as names has letters.
  st.candidates.assign(names.size() + 1, Candidate{});
  for (std::size_t i = 0; i < names.size(); ++i) {
    Candidate& c = st.candidates[i + 1];
    c.phaseId = FixedWidth(std::string(1, names[i]), CandidateIdWidth);
    c.ag = keys[i];
    // The starting row number travels with the row, so a later ascending sort by sn brings the
    // first order back.
    c.sn = static_cast<float>(i + 1);
  }
}

std::string Order(const SessionState& st) {
  std::string order;
  for (std::size_t i = 1; i < st.candidates.size(); ++i) order += st.candidates[i].phaseId[0];
  return order;
}

TEST(SortSmTable, FinalOrderOfTheExactPasses) {
  struct Case {
    const char* names;
    std::vector<float> keys;
    const char* descending;
    const char* ascending;
  };
  // Equal keys need not keep their row order: for {4, 4, 9, 1, 4, 9} the ascending result has B
  // before A though both are 4, so a stable sort would fail here.
  const Case cases[] = {
      {"A", {5}, "A", "A"},
      {"AB", {5, 5}, "AB", "AB"},
      {"ABC", {1, 2, 3}, "CBA", "ABC"},
      {"ABCD", {2, 1, 2, 3}, "DACB", "BACD"},
      // The gap-2 pass carries E past its equal B.
      {"ABCDE", {1, 3, 1, 2, 3}, "EBDAC", "ACDBE"},
      {"ABCDEF", {4, 4, 9, 1, 4, 9}, "CFABED", "DBAECF"},
      {"ABCDEFG", {2, 2, 2, 2, 2, 2, 2}, "ABCDEFG", "ABCDEFG"},
  };
  for (const Case& c : cases) {
    SessionState st;
    FillTable(st, c.names, c.keys);
    sortSmTableDescending(st, static_cast<int>(c.keys.size()), &Candidate::ag);
    EXPECT_EQ(Order(st), c.descending) << c.names;
    FillTable(st, c.names, c.keys);
    sortSmTableAscending(st, static_cast<int>(c.keys.size()), &Candidate::ag);
    EXPECT_EQ(Order(st), c.ascending) << c.names;
  }
}

TEST(SortSmTable, MovesWholeRowsAndOnlyTheCountedOnes) {
  SessionState st;
  FillTable(st, "ABCD", {1, 2, 3, 9});
  st.candidates[1].title = "first";
  st.candidates[1].zdataPos = 17;
  sortSmTableDescending(st, 3, &Candidate::ag);
  EXPECT_EQ(Order(st), "CBAD");  // row 4 lies beyond the count
  EXPECT_EQ(st.candidates[3].title, "first");
  EXPECT_EQ(st.candidates[3].zdataPos, 17);
  EXPECT_EQ(st.candidates[3].sn, 1);
  // By another field, and with a count beyond the table.
  sortSmTableAscending(st, 99, &Candidate::sn);
  EXPECT_EQ(Order(st), "ABCD");
}

class PhaseInSmTable : public ScreenTest {
 protected:
  void SetUp() override {
    FillTable(session.state, "xy", {0, 0});
    session.state.candidates[1].phaseId = "05-0586 ";
    session.state.candidates[2].phaseId = "33-1161*";
  }
  // Fails the test if the question still waits for a key once the script has run out.
  int Ask(std::string_view text, int mode, int count = 2) {
    int choice = 0;
    EXPECT_TRUE(Run([&] { choice = phaseInSmTable(session, text, mode, count); }));
    return choice;
  }
};

TEST_F(PhaseInSmTable, WithoutAHitClearsTheRowsAndGoesOn) {
  struct Case {
    const char* text;
    int mode;
    int count;
  };
  const Case cases[] = {
      {"0587", 0, 2},
      {"33-1161", 1, 2},   // padded to "33-1161 ", which is not "33-1161*"
      {"1161", 0, 1},      // the candidate holding it lies beyond the count
      {"05-0586  ", 1, 2}, // longer than 8: never equal
  };
  for (const Case& c : cases) {
    // Filled anew for each case and 50 wide, while 47 columns get cleared: the three marks left
    // over show where the clearing stops.
    for (int row = 15; row <= 20; ++row) PrintAt(console, row, 1, std::string(50, '#'), 14, 2);
    EXPECT_EQ(Ask(c.text, c.mode, c.count), 1) << c.text;
    for (int row = 15; row <= 20; ++row) {
      EXPECT_EQ(Text(row, 1, 50), std::string(47, ' ') + "###") << c.text << " row " << row;
      EXPECT_EQ(console.At(row, 47).bg, 0);
    }
  }
}

TEST_F(PhaseInSmTable, AHitAsksAndShowsTheChoices) {
  Keys("2");
  // Mode 0 accepts a part of the id, and the message shows the whole id of the row that was hit.
  EXPECT_EQ(Ask("1161", 0), 2);
  EXPECT_EQ(Text(16, 1, 47), " 33-1161* Already Exist in the S-M Table.      ");
  EXPECT_EQ(Text(17, 1, 47), "      1- Add the Chosen Phase to the S-M Table.");
  EXPECT_EQ(Text(18, 1, 47), "      2- Input another Phase.                  ");
  EXPECT_EQ(Text(19, 1, 47), "      3- Quit.                                 ");
  for (int row = 16; row <= 19; ++row) EXPECT_EQ(console.At(row, 2).fg, 11) << row;
  EXPECT_EQ(console.At(16, 47).bg, 1);
  EXPECT_EQ(Text(20, 1, 47), "Input value corresponding to your Choice ?     ");
  EXPECT_EQ(console.At(20, 1).fg, 15);
  EXPECT_EQ(console.At(20, 1).bg, 4);
  EXPECT_EQ(console.At(20, 47).fg, 4);
  EXPECT_EQ(console.At(20, 47).bg, 4);
  EXPECT_EQ(console.Foreground(), 15);
  EXPECT_EQ(console.Background(), 0);
}

TEST_F(PhaseInSmTable, ModeOneFindsOnlyThePaddedId) {
  Keys("1");
  // 1 is also the answer without a hit, so it takes the drawn row and the used-up key to show that
  // the question was asked.
  EXPECT_EQ(Ask("05-0586", 1), 1);
  EXPECT_EQ(Text(16, 1, 10), " 05-0586  ");
  EXPECT_TRUE(keyboard.Poll() == std::nullopt);  // the key was taken by the question
}

TEST_F(PhaseInSmTable, ChoiceKeys) {
  struct Case {
    const char* keys;
    int choice;
  };
  const Case cases[] = {
      {"1", 1}, {"3", 3}, {"<Enter>", 3}, {"<Esc>", 3}, {"4 2", 2}, {"x<F1>0 3", 3},
  };
  // The blank is a key too: in "4 2" the 4 and the blank are passed over before the 2 is taken.
  // Enter and Esc count as 3.
  for (const Case& c : cases) {
    Keys(c.keys);
    EXPECT_EQ(Ask("1161", 0), c.choice) << c.keys;
  }
}

TEST_F(PhaseInSmTable, AnotherValueRedrawsThePromptAndWaits) {
  Keys("4");
  EXPECT_FALSE(Run([&] { phaseInSmTable(session, "1161", 0, 2); }));  // still waiting
  EXPECT_EQ(Text(20, 1, 43), "Input value corresponding to your Choice ? ");
}

}  // namespace
}  // namespace tolvar
