/*
 * Drives the parameters screen with scripted keys and checks what it leaves on the console, in the
 * session state and on disk. A script that ends in Esc leaves the screen, which hands the edited
 * table over to the parameters and clears the console; a script that just runs out stops the
 * screen while it waits, so its drawing can still be read. Drawing checks therefore use scripts
 * without a final Esc, and checks of the parameters taken over use scripts with one. Item n of the
 * table stands on row n + 2, its value starting at column 59.
 */
#include "parameters/parameters_screen.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "data/number_format.h"
#include "data/parameter_derived.h"
#include "data/parameter_reset.h"
#include "data/parameter_texts.h"
#include "data/trim_blanks.h"
#include "frame/screen_fixture.h"
#include "platform/faulty_files.h"

namespace tolvar {
namespace {

using testing::ScreenRig;
using testing::ScreenTest;

// A read sample of 12 lines in slot 2, its copy in slot 7, and the parameters just reset.
void PrepareSession(SessionState& st) {
  st.CandidateCapacity = 150;
  // Tests that loop over cases call this again for each one, so that values, file name and
  // elements edited in one case do not reach the next.
  resetParameters(st);
  PatternSlot& sample = st.slots[2];
  sample.fileName = "QUARTZ.DI";
  sample.elements = "SI O";
  sample.count = 12;
  st.slots[7] = sample;
}

// Keys that move the bar from item 1 to the item.
std::string To(int item) {
  // Counts on the bar starting at item 1, as it does when the screen opens: To(8) is seven Downs
  // and To(1) is empty.
  std::string keys;
  for (int i = 1; i < item; ++i) keys += "<Down>";
  return keys;
}

// Trimmed, so that blanks around a value do not count as a difference. Items count from 1, so item
// 1 is found at index 0 of the result.
std::vector<std::string> TableValues(const ScreenRig& rig) {
  std::vector<std::string> values;
  for (int item = 1; item <= ParameterItems; ++item)
    values.emplace_back(TrimBlanks(rig.session.state.parameterTable[static_cast<std::size_t>(item)].value));
  return values;
}

class ParametersScreenTest : public ScreenTest {
 protected:
  ParametersScreenTest() { PrepareSession(session.state); }

  SessionState& St() { return session.state; }
  std::string Entry(int item) { return std::string(TrimBlanks(St().parameterTable[static_cast<std::size_t>(item)].value)); }
  // True when the keys left the screen, false when they ran out while it still waited. Each call
  // opens the screen anew on the same session, so edits held in the state can carry over from one
  // call to the next.
  bool Show(std::string_view script) {
    Keys(script);
    return Run([&] { showParametersScreen(session); });
  }
  // The row the field editor waits on: the current item's.
  int EditedRow() const { return console.CursorRow(); }

  // The ASSERTs end this helper at the first wrong cell, which avoids a failure for each cell of
  // the run, but the calling test goes on.
  void ExpectColours(int row, int col, int length, int fg, int bg) {
    for (int c = col; c < col + length; ++c) {
      ASSERT_EQ(console.At(row, c).fg, fg) << "row " << row << " col " << c;
      ASSERT_EQ(console.At(row, c).bg, bg) << "row " << row << " col " << c;
    }
  }
  // For rows whose text colour differs between the value and the rest of the bar, or does not
  // matter.
  void ExpectBackground(int row, int col, int length, int bg) {
    for (int c = col; c < col + length; ++c) ASSERT_EQ(console.At(row, c).bg, bg) << "row " << row << " col " << c;
  }
  void WriteFile(std::string_view name, std::string_view text) {
    std::ofstream(PathOf(name), std::ios::binary) << text;
  }
};

TEST_F(ParametersScreenTest, DrawsHeadingKeyBarAndTable) {
  EXPECT_FALSE(Show(""));

  EXPECT_EQ(Text(1, 24, 37), "   Set TOLVAR98 program Parameters   ");
  ExpectColours(1, 24, 37, 10, 4);
  ExpectColours(1, 1, 23, 15, 1);
  EXPECT_EQ(Text(2, 23, 39), " Number of Sample Remaining Lines : 12 ");
  ExpectColours(2, 23, 39, 1, 3);

  EXPECT_EQ(console.RowText(23), std::string(80, ' '));
  ExpectColours(23, 1, 80, 15, 0);

  EXPECT_EQ(console.RowText(24),
            "F1restor origenal value  F2SI O                   F3read defualt param  F4quant1");
  // Row 24 has key names in 0 on 3 and their actions in 15 on 4; row 25 swaps the two pairs. The
  // cells between two entries, such as columns 24 and 25, are not checked.
  ExpectColours(24, 1, 2, 0, 3);
  ExpectColours(24, 3, 21, 15, 4);
  ExpectColours(24, 26, 2, 0, 3);
  ExpectColours(24, 28, 21, 15, 4);
  ExpectColours(24, 51, 2, 0, 3);
  ExpectColours(24, 53, 18, 15, 4);
  ExpectColours(24, 73, 2, 0, 3);
  ExpectColours(24, 75, 6, 15, 4);

  EXPECT_EQ(console.RowText(25),
            "F5read sample parameter  F6save sample parameter  F7read sample data    Escquit ");
  ExpectColours(25, 1, 2, 15, 4);
  ExpectColours(25, 3, 21, 0, 3);
  ExpectColours(25, 26, 2, 15, 4);
  ExpectColours(25, 28, 21, 0, 3);
  ExpectColours(25, 51, 2, 15, 4);
  ExpectColours(25, 53, 18, 0, 3);
  ExpectColours(25, 73, 3, 15, 4);
  ExpectColours(25, 76, 5, 0, 3);

  // The first opening after a reset shows "TOLVAR.PAR" adapted to the sample.
  const char* values[] = {"",   "QUARTZ.DI", "SI O", "3",  ".025", "10", "70", "3", ".975", "1 1", "1 1",
                          "2",  "40",        "2",    "0",  "10",   "0",  "1000", ".5", ".5", "8"};
  // Each row must fill the 80 columns: a label of 57, one blank and 22 for the value. "QUARTZ.DI"
  // has 9 characters, so 13 blanks follow it.
  for (int item = 1; item <= ParameterItems; ++item) {
    SCOPED_TRACE(item);
    std::string value = values[item];
    EXPECT_EQ(console.RowText(item + 2), std::string(ParameterLabels[item]) + " " + value +
                                             std::string(22 - value.size(), ' '));
    ExpectColours(item + 2, 1, 57, 7, 1);
    if (item > 1) ExpectColours(item + 2, 58, 23, 15, 1);
  }
  // Item 1 is current: the bar, and the value edited on it in white on red.
  ExpectBackground(3, 58, 22, 4);
  ExpectColours(3, 59, 9, 15, 4);
  EXPECT_EQ(EditedRow(), 3);
  EXPECT_TRUE(St().parametersAdapted);
}

TEST_F(ParametersScreenTest, TheBarStopsAtBothEndsOfTheTable) {
  struct Case {
    const char* keys;
    int row;
  };
  // Rows 3 and 22 are items 1 and 20. Down, Tab and Enter on the last item, and Up on the first,
  // leave the bar where it is instead of wrapping round.
  const Case cases[] = {
      {"<Up>", 3},         {"<Down><Down>", 5},   {"<End>", 22},         {"<End><Down>", 22},
      {"<End><Tab>", 22},  {"<End><Enter>", 22},  {"<End><Up>", 21},     {"<Down><Home>", 3},
      {"<Down><Up><Up>", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Show(c.keys);
    EXPECT_EQ(EditedRow(), c.row);
    ExpectBackground(c.row, 58, 22, 4);
    // Unless the bar ended on item 1, the row it started from must have its plain background back.
    if (c.row != 3) ExpectBackground(3, 58, 22, 1);
  }
}

TEST_F(ParametersScreenTest, DErrorWindowShowsWeightDAndMinimumAgFomAtOnce) {
  // Three Downs reach item 4. Its new value 0.05 changes two other items at once: item 8 becomes 1
  // - 0.05 = .95, and item 11 follows from the new sum of the weights.
  EXPECT_FALSE(Show("<Down><Down><Down>0.05<Enter>"));
  EXPECT_EQ(Text(10, 58, 22), " .95" + std::string(18, ' '));
  ExpectColours(10, 58, 22, 10, 0);
  EXPECT_EQ(Text(13, 58, 22), " 1.989949" + std::string(13, ' '));
  ExpectColours(13, 58, 22, 10, 0);
  EXPECT_EQ(Entry(8), ".95");
  EXPECT_EQ(Entry(11), "1.989949");
}

TEST_F(ParametersScreenTest, EscTakesTheEditedWindowWithItsWeightAndMinimum) {
  // Esc ends the edit and leaves the screen in one step; the text typed so far is taken, not
  // dropped, and the values that depend on it go along.
  EXPECT_TRUE(Show("<Down><Down><Down>0.05<Esc>"));
  const ParameterSet& p = St().parameters;
  EXPECT_FLOAT_EQ(p.dErrorWindow, 0.05f);
  EXPECT_FLOAT_EQ(p.weightD, 0.95f);
  EXPECT_FLOAT_EQ(p.minAgFom, 1.989949f);
  EXPECT_EQ(console.ScreenText(), std::string(24, '\n'));  // the screen is cleared on leaving
}

TEST_F(ParametersScreenTest, WeightsShowTheMinimumAgFomInTheirOwnColour) {
  // The expected text comes from the function and number format the program itself has, so this
  // test checks which sum is used and not the formula.
  auto minimum = [](float sum) { return NumberText(ProposedMinAgFom(sum)); };
  struct Case {
    std::string keys;
    int colour;
    std::string shown;
    int item;
    const char* entry;
  };
  // Untouched, items 8 to 10 hold .975, "1 1" and "1 1", a sum of 4.975. Typing .5 in item 8 gives
  // 0.5 + 4 = 4.5; a lone 1 in item 9 is completed to "1 0" and gives 0.975 + 1 + 2; "2 3" in item
  // 10 gives 0.975 + 2 + 5.
  const Case cases[] = {
      {To(8) + ".5<Up>", 14, minimum(4.5f), 8, ".5"},
      {To(9) + "1<Up>", 13, minimum(0.975f + 3), 9, "1 0"},
      {To(10) + "2 3<Up>", 11, minimum(0.975f + 7), 10, "2 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PrepareSession(session.state);
    Show(c.keys);
    EXPECT_EQ(TrimBlanks(Text(13, 58, 22)), TrimBlanks(c.shown));
    ExpectColours(13, 58, 22, c.colour, 0);
    EXPECT_EQ(Entry(c.item), c.entry);
    // The row the bar left shows the item as the table now holds it.
    EXPECT_EQ(TrimBlanks(Text(c.item + 2, 58, 22)), c.entry);
  }
}

TEST_F(ParametersScreenTest, ItemOneTakesAFileNameAfterTheNumericItems) {
  // Item 3 is edited first because it takes a number: if its limit on keys stayed in force, the
  // letters of the file name would be refused with a bell. The name typed replaces the old one and
  // reaches the sample slot too.
  EXPECT_TRUE(Show("<Down><Down>1<Up><Up>AB12.DI<Esc>"));
  EXPECT_EQ(speaker.bells, 0);
  EXPECT_EQ(St().parameters.sampleFileName, "AB12.DI");
  EXPECT_EQ(St().slots[2].fileName, "AB12.DI");
  EXPECT_FLOAT_EQ(St().parameters.treatment3hp, 1);
}

TEST_F(ParametersScreenTest, ItemTwoTakesLettersOnlyAndF2PutsTheReadElementsBack) {
  struct Case {
    const char* keys;
    const char* elements;
    int bells;
  };
  // The 3 is refused with one bell, while the blank and the letters pass and come out as capitals.
  // F2 works in the middle of an edit of item 2 and from another item as well.
  const Case cases[] = {
      {"<Down>Fe3 c<Esc>", "FE C", 1},
      {"<Down>Fe<F2><Esc>", "SI O", 0},
      {"<Down>Fe<Down><F2><Esc>", "SI O", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PrepareSession(session.state);
    speaker.bells = 0;
    EXPECT_TRUE(Show(c.keys));
    EXPECT_EQ(St().parameters.sampleMajorElements, c.elements);
    EXPECT_EQ(St().slots[2].elements, c.elements);
    EXPECT_EQ(speaker.bells, c.bells);
  }

  PrepareSession(session.state);
  // Pressed on item 20, F2 also moves the bar to item 2, so both rows have to be redrawn.
  EXPECT_FALSE(Show("<End><F2>"));
  EXPECT_EQ(EditedRow(), 4);
  EXPECT_EQ(Text(4, 59, 4), "SI O");
  ExpectBackground(4, 58, 22, 4);
  // Item 20 lost the bar.
  ExpectBackground(22, 58, 22, 1);
  ExpectColours(22, 59, 1, 15, 1);
}

TEST_F(ParametersScreenTest, DefaultSetsKeepTheEditedDRange) {
  struct Case {
    const char* key;
    const char* dMaximum;
    const char* treatment;
  };
  // F3 keeps both ends of the edited range, 2.5 and 9. F4 keeps the minimum but sets the maximum
  // to 1000. Item 3, typed as 2, shows that the other values do come from the chosen set.
  const Case cases[] = {{"<F3>", "9", "3"}, {"<F4>", "1000", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PrepareSession(session.state);
    // Item 3 to 2, then d-Minimum 2.5 and d-Maximum 9.
    Show(std::string("<Down><Down>2<End><Up><Up><Up><Up>2.5<Enter>9<Enter>") + c.key);
    EXPECT_EQ(Entry(16), "2.5");
    EXPECT_EQ(Entry(17), c.dMaximum);
    EXPECT_EQ(Entry(3), c.treatment);
    EXPECT_EQ(TrimBlanks(Text(18, 58, 22)), "2.5");
    EXPECT_EQ(TrimBlanks(Text(19, 58, 22)), c.dMaximum);
    EXPECT_EQ(EditedRow(), 3);  // the redrawn table starts at item 1
  }
}

TEST_F(ParametersScreenTest, SavingAndReadingTheSampleParametersGivesTheSameTable) {
  // A second rig with its own session stops right after saving; its table is what the reading must
  // bring back.
  ScreenRig saved;
  PrepareSession(saved.session.state);
  saved.Keys("<Down><Down>1<Down>.04<End>8.5<F6>");
  saved.Run([&] { showParametersScreen(saved.session); });

  // The same edits and F6, then further edits that F5 must undo by reading the saved file. Without
  // them the comparison would hold even if F5 did nothing.
  Show("<Down><Down>1<Down>.04<End>8.5<F6><Down><Down>2<End>3<F5><Up>");
  EXPECT_TRUE(std::filesystem::exists(PathOf("QUARTZ.PAR")));
  EXPECT_EQ(TableValues(*this), TableValues(saved));
  EXPECT_EQ(Entry(3), "1");
  EXPECT_EQ(Entry(20), "8.5");
  // The texts read (each with the blank after its label's colon) are shown from column 59.
  // (Up on item 1 shows item 2 again.)
  EXPECT_EQ(Text(4, 58, 6), " SI O ");
  EXPECT_EQ(St().parameterTable[2].value, "SI O");
  EXPECT_EQ(Text(5, 58, 3), " 1 ");
  EXPECT_EQ(speaker.bells, 0);
}

TEST_F(ParametersScreenTest, AValueLongerThanItsRowLeavesTheRowsBelowIntact) {
  const std::string keyBarRow = "F1restor origenal value  F2SI O                   F3read defualt param  F4quant1";
  // 33 characters, while columns 59 to 80 have room for 22; the rest would run into the label of
  // item 2 on the next row.
  St().slots[2].fileName = "../../SAMPLES/QUARTZ-ALPHA-LOW.DI";
  // Shown by the bar leaving item 1 and by the editor on it.
  for (const char* keys : {"<Down>", "<Up><Down>", "<End><Home><Down>"}) {
    SCOPED_TRACE(keys);
    Show(keys);
    EXPECT_EQ(Text(4, 1, 57), ParameterLabels[2]);
    EXPECT_EQ(Text(3, 59, 22), "../../SAMPLES/QUARTZ-A");
  }

  // A parameter file may hold a value that runs on over the message row into the key bar.
  PrepareSession(session.state);
  std::string file;
  // The value of item 20 has 120 characters. Written in full from column 59 of row 22 it would
  // take 22 cells there, all 80 of row 23 and 18 of the key bar in row 24.
  for (int item = 1; item <= ParameterItems; ++item)
    file += std::string(ParameterLabels[item]) + " " + (item == 20 ? "8" + std::string(119, '0') : "1") + "\r\n";
  WriteFile("QUARTZ.PAR", file);
  Show("<F5><End><Up>");
  EXPECT_EQ(console.RowText(23), std::string(80, ' '));
  EXPECT_EQ(console.RowText(24), keyBarRow);
  EXPECT_EQ(Text(22, 1, 57), ParameterLabels[20]);
}

TEST_F(ParametersScreenTest, AMissingParameterFileIsReportedUntilTheNextEditEnds) {
  Show("<Down><Down>7<F5>");
  EXPECT_EQ(Text(23, 14, 14), "File not found");
  EXPECT_EQ(Text(23, 45, 10), "QUARTZ.PAR");
  EXPECT_EQ(Entry(3), "7");  // the table keeps what it had
  EXPECT_EQ(speaker.bells, 1);

  // The message stays while the next item waits for input; the Down that ends this edit wipes the
  // row.
  Show("<F5><Down>");
  EXPECT_EQ(console.RowText(23), std::string(80, ' '));
}

// Giving up at "Disk is Locked" keeps the message before the file's name, as other failures do.
TEST_F(ParametersScreenTest, F6GivenUpOnALockedDiskKeepsItsMessage) {
  testing::FaultyFiles locked(folder.path.string(), 0);
  locked.failure = file_error::PermissionDenied;
  // Shares the fixture's console and keyboard but works on the failing files. Its state starts
  // empty, so it needs its own PrepareSession.
  Session s{console, keyboard, clock, speaker, locked, {}};
  PrepareSession(s.state);
  Keys("<F6>");
  EXPECT_FALSE(Run([&] { showParametersScreen(s); }));  // at the locked-disk prompt
  EXPECT_EQ(Text(23, 40, 38), " Unlocked the Disk Then Press any Key ");
  // The screen is opened afresh, so F6 has to bring up the locked-disk prompt again; Esc then
  // answers that prompt and does not leave the screen.
  Keys("<F6><Esc>");
  EXPECT_FALSE(Run([&] { showParametersScreen(s); }));  // waits on the next edit
  EXPECT_EQ(Seen(23, 14, 14), "Disk is Locked");
  ExpectColours(23, 14, 14, 14, 4);
  EXPECT_EQ(Seen(23, 45, 10), "QUARTZ.PAR");
  EXPECT_EQ(Seen(23, 40, 5), std::string(5, ' '));  // the prompt is gone
  EXPECT_FALSE(std::filesystem::exists(PathOf("QUARTZ.PAR")));
}

TEST_F(ParametersScreenTest, LeavingSavesTheParametersOnceWhenAsked) {
  St().autoSaveParameters = true;
  EXPECT_TRUE(Show("<Down><Down>1<Esc>"));
  EXPECT_TRUE(std::filesystem::exists(PathOf("QUARTZ.PAR")));
  EXPECT_FALSE(St().autoSaveParameters);

  // With the first file gone, a second save would show as a new one. The request was cleared on
  // the first leaving, so none may appear.
  std::filesystem::remove(PathOf("QUARTZ.PAR"));
  EXPECT_TRUE(Show("<Esc>"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("QUARTZ.PAR")));
  EXPECT_FLOAT_EQ(St().parameters.treatment3hp, 1);  // the second opening showed the set as left
}

TEST_F(ParametersScreenTest, F7ReadsTheSampleNamedInItemOneAndStartsOver) {
  // Three pairs of d and intensity. Of the d values 3.035, 2.285 and 1.875 only the last two lie
  // within a d-Maximum of 3, so 2 lines remain.
  WriteFile("CALCITE.DI", "CC\r\nCA C O\r\nCalcite\r\n3, 1.5406, 0\r\n3.035, 100, 2.285, 18, 1.875, 17\r\n");
  // d-Maximum 3 leaves out the first line.
  EXPECT_FALSE(Show("CALCITE.DI<End><Up><Up><Up>3<F7>"));
  const PatternSlot& sample = St().slots[2];
  EXPECT_EQ(sample.Count(), 2);
  EXPECT_EQ(sample.elements, "CA C O");
  // Reading must refresh slot 7 along with slot 2, since it holds the copy of the sample.
  EXPECT_EQ(St().slots[7].Count(), 2);
  EXPECT_EQ(St().slots[7].elements, "CA C O");
  EXPECT_EQ(Text(2, 23, 38), " Number of Sample Remaining Lines : 2 ");
  EXPECT_EQ(Text(3, 59, 10), "CALCITE.DI");
  EXPECT_EQ(Text(4, 59, 6), "CA C O");
  EXPECT_EQ(Text(24, 28, 6), "CA C O");
  // Starting over takes the new sample's name and elements but keeps the range the lines were
  // chosen with.
  EXPECT_EQ(Entry(17), "3");
  EXPECT_EQ(EditedRow(), 3);
}

TEST_F(ParametersScreenTest, F7KeepsItsFailureInSightAfterStartingOver) {
  EXPECT_FALSE(Show("NONE.DI<F7>"));
  EXPECT_EQ(Text(23, 14, 14), "File not found");
  ExpectColours(23, 14, 14, 14, 4);
  EXPECT_EQ(Text(23, 45, 7), "NONE.DI");
  // The error number is already cleared here, so the message must survive the redraw without
  // relying on it. The former sample's 12 lines are gone as well.
  EXPECT_EQ(St().lastFileError, 0);
  EXPECT_EQ(St().slots[2].Count(), 0);
  EXPECT_EQ(Text(3, 59, 7), "NONE.DI");
}

}  // namespace
}  // namespace tolvar
