#include "files/read_phase_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/line_position.h"
#include "frame/screen_fixture.h"

namespace tolvar {
namespace {

using testing::ScreenTest;

constexpr const char* kDataBase =
    "33-1160*\r\nSI O\r\nQUARTZ LOW / SI O2\r\n2, 1.5418, 3.6, 4.257\r\n4.257, 22, 5, 3.342, 100, 7\r\n"
    "05-0664\r\nzn o\r\nZINCITE / ZN O\r\n3, 1.5418, 4.5, 2.816\r\n2.816, 57, 5, 2.602, 44, 3, 2.476, 100, 7\r\n"
    "06-0710\r\nCA C O\r\nA VERY LONG CALCITE TITLE / CA C O3\r\n3, 1.5418, 2, 3.342\r\n"
    "3.342, 100, 7, 3.03, 40, 5, 1.0, 30, 3\r\n"
    "33-1161*\r\nSI O\r\nQUARTZ / SI O2\r\n2, 1.5418, 3.6, 4.257\r\n4.257, 22, 5, 3.342, 100, 7\r\n"
    "LOW-BG\r\nX\r\nFAINT / X\r\n2, 1.5418, 0, 3\r\n3, 0.4, 7, 2, 0.3, 5\r\n"
    "Q3-1-1\r\nFE\r\nOWN PHASE\r\n1, 1.5418, 1, 2.5\r\n2.5, 100, 7\r\n"
    "0000\r\n"
    "99-9999\r\nNEVER\r\nAFTER THE END\r\n1, 1.5418, 1, 2.5\r\n2.5, 100, 7\r\n";

class PhaseDialogTest : public ScreenTest {
 protected:
  PhaseDialogTest() {
    Write("TEST.DB", kDataBase);
    session.state.standardsFileName = " TEST.DB ";
  }

  void Write(const char* name, std::string_view bytes) { std::ofstream(PathOf(name), std::ios::binary) << bytes; }

  // Runs the dialog on slot 1 with the keys; Waiting when it still waited for a key at the end.
  // Keys queued after the PhaseID's Enter are taken by the search's polls.
  static constexpr int Waiting = -1;
  int Dialog(std::string_view script, int mode = 1, float lamdaOverride = 0) {
    Keys(script);
    int result = Waiting;
    Run([&] { result = ReadPhaseDialog(session, 1, mode, lamdaOverride); });
    return result;
  }

  PatternSlot& Slot() { return session.state.slots[1]; }

  bool RowsBlank(int first, int last) const {
    for (int row = first; row <= last; ++row)
      if (Text(row, 1, 47) != std::string(47, ' ')) return false;
    return true;
  }

  void ExpectColours(int row, int col, int length, int fg, int bg) const {
    for (int c = col; c < col + length; ++c) {
      EXPECT_EQ(console.At(row, c).fg, fg) << "row " << row << " col " << c;
      EXPECT_EQ(console.At(row, c).bg, bg) << "row " << row << " col " << c;
    }
  }
};

TEST_F(PhaseDialogTest, AShortCardNumberFindsItsPhase) {
  EXPECT_EQ(Dialog("1<Enter>6-710<Enter>"), 1);
  const PatternSlot& slot = Slot();
  EXPECT_EQ(slot.fileName, "TEST.DB");
  EXPECT_EQ(slot.id, "06-0710 ");
  EXPECT_EQ(slot.title, "A VERY LONG CALCITE ");
  EXPECT_EQ(slot.elements, "CA C O");
  EXPECT_EQ(slot.Lamda, 1.5418f);
  EXPECT_EQ(slot.rir, 2);
  EXPECT_EQ(slot.scale, 1);
  ASSERT_EQ(slot.count, 3);
  EXPECT_EQ(slot.lines[2].d, 3.03f);
  EXPECT_EQ(slot.lines[2].intensity, 40);
  EXPECT_EQ(slot.lines[2].code, 5);
  EXPECT_EQ(slot.lines[2].theta, ThetaFromD(1.5418f, 3.03f));
  EXPECT_EQ(session.state.readPhaseCandidateId, "06-0710 ");
  EXPECT_EQ(session.state.readPhaseCandidateTitle, "A VERY LONG CALCITE ");
  EXPECT_EQ(session.state.lastPhaseId, "6-710");
  EXPECT_FALSE(session.state.phaseDialogQuit);
  // The progress line of the last record looked at; the rest of the dialog was cleared.
  EXPECT_EQ(Text(18, 1, 30), "  Search   6-710   3   06-0710");
  ExpectColours(18, 3, 6, 31, 0);
  ExpectColours(18, 12, 5, 15, 0);
  EXPECT_TRUE(RowsBlank(15, 17));
  EXPECT_TRUE(RowsBlank(19, 20));
}

TEST_F(PhaseDialogTest, ANumericIdFindsTheMarkedRecordAndOwnIdsMatchExactly) {
  EXPECT_EQ(Dialog("1<Enter>33-1161<Enter>"), 1);
  EXPECT_EQ(Slot().id, "33-1161*");
  EXPECT_EQ(Dialog("1<Enter>Q3-1-1<Enter>"), 1);
  EXPECT_EQ(Slot().id, "Q3-1-1  ");
  EXPECT_EQ(Slot().elements, "FE");
}

TEST_F(PhaseDialogTest, DrawsTheMenuAndThePrompts) {
  session.state.lastPhaseId = "5-664";
  EXPECT_EQ(Dialog("1<Enter>"), Waiting);  // in the PhaseID field
  EXPECT_EQ(Text(16, 1, 47), "      1- Input Standard PhaseID.               ");
  EXPECT_EQ(Text(17, 1, 47), "      2- Quit.                                 ");
  ExpectColours(16, 1, 47, 15, 1);
  EXPECT_EQ(Text(18, 1, 47), " Input value corresponding to your choice ?    ");
  ExpectColours(18, 1, 44, 15, 4);
  ExpectColours(18, 45, 3, 4, 4);
  EXPECT_EQ(Text(19, 1, 34), " Input Standard File Name:TEST.DB ");
  EXPECT_EQ(Text(20, 1, 47), "   Input Standard PhaseID:5-664                ");
  ExpectColours(20, 27, 5, 15, 4);
  ExpectColours(20, 32, 16, 4, 4);
}

TEST_F(PhaseDialogTest, QuitPaths) {
  struct Case {
    const char* keys;
    int result;
    bool quitFlag;
  };
  const Case cases[] = {
      {"2", 2, true},
      {"<Esc>", 2, true},
      {"x<F1>32", 2, true},             // keys other than 1 and 2 ask again
      {"1<Enter><Enter>", 2, true},     // the placeholder 00-0000
      {"1<Enter> <Enter>", 5, false},   // an empty PhaseID
  };
  for (const Case& c : cases) {
    session.state.lastPhaseId.clear();
    session.state.phaseDialogQuit = false;
    console.Cls();
    EXPECT_EQ(Dialog(c.keys), c.result) << c.keys;
    EXPECT_EQ(session.state.phaseDialogQuit, c.quitFlag) << c.keys;
    EXPECT_EQ(Slot().id, "") << c.keys;
  }
  // The PhaseID endings clear the dialog rows and show no message.
  EXPECT_TRUE(RowsBlank(15, 20));
  EXPECT_EQ(console.RowText(23), std::string(80, ' '));
}

TEST_F(PhaseDialogTest, APhaseNotFoundIsReportedAndTheMenuComesAgain) {
  Slot().id = "OLD";
  EXPECT_EQ(Dialog("1<Enter>99-9999<Enter>"), Waiting);
  EXPECT_EQ(Text(15, 1, 47), " 99-9999 NOT in the TEST.DB File. 6            ");
  ExpectColours(15, 1, 8, 10, 12);
  ExpectColours(15, 9, 12, 11, 13);
  ExpectColours(15, 21, 7, 10, 12);
  ExpectColours(15, 28, 6, 11, 13);
  ExpectColours(15, 34, 3, 0, 13);
  ExpectColours(15, 37, 11, 11, 13);
  EXPECT_EQ(Text(16, 1, 33), "      1- Input Standard PhaseID. ");
  EXPECT_EQ(Slot().id, "");
  EXPECT_EQ(speaker.bells, 0);
}

TEST_F(PhaseDialogTest, EscStopsTheSearchAfterTheRecordsLookedAt) {
  // The keys after Enter are there when the search polls: one record, then Esc.
  EXPECT_EQ(Dialog("1<Enter>Q3-1-1<Enter>a<Esc>"), Waiting);
  EXPECT_EQ(Text(15, 1, 34), " Q3-1-1 NOT in the TEST.DB File. 1");
  EXPECT_EQ(Slot().id, "");
}

TEST_F(PhaseDialogTest, TheWavelengthOverrideSetsLamdaAndTheAngles) {
  EXPECT_EQ(Dialog("1<Enter>6-710<Enter>", 1, 1.5406f), 1);
  EXPECT_EQ(Slot().Lamda, 1.5406f);
  EXPECT_NEAR(Slot().lines[1].theta, 0.232582f, 1e-6);
  EXPECT_EQ(Slot().lines[1].theta, ThetaFromD(1.5406f, 3.342f));
}

TEST_F(PhaseDialogTest, LinesOutsideTheFilterAreNotRead) {
  EXPECT_EQ(Dialog("1<Enter>LOW-BG<Enter>"), 1);
  EXPECT_EQ(Slot().count, 0);
  session.state.parameters.dMinimum = 2.5f;
  session.state.parameters.dMaximum = 3.2f;
  EXPECT_EQ(Dialog("1<Enter>6-710<Enter>"), 1);
  ASSERT_EQ(Slot().count, 1);
  EXPECT_EQ(Slot().lines[1].d, 3.03f);
}

TEST_F(PhaseDialogTest, ADamagedRecordEndsTheSearchWithItsMessage) {
  Write("BAD.DB",
        "A1\r\nX\r\nT\r\n1, 1.5418, 0, 3\r\n3, 100, 7\r\nB2\r\nX\r\nT\r\n1, 1.5418, x, 3\r\n3, 100, 7\r\n"
        "C3\r\nX\r\nT\r\n1, 1.5418, 0, 3\r\n3, 100, 7\r\n");
  Slot().fileName = "BAD.DB";
  EXPECT_EQ(Dialog("1<Enter>C3<Enter>"), Waiting);
  EXPECT_EQ(Text(23, 14, 25), "File formatt is incorrect");
  ExpectColours(23, 14, 25, 14, 4);
  EXPECT_EQ(session.state.lastFileError, 13);
  EXPECT_EQ(Text(15, 1, 30), " C3 NOT in the BAD.DB File. 2 ");
  EXPECT_EQ(speaker.bells, 1);
}

TEST_F(PhaseDialogTest, AMissingDataBaseIsReportedAndNothingFound) {
  Slot().fileName = "NONE.DB";
  EXPECT_EQ(Dialog("1<Enter>6-710<Enter>"), Waiting);
  EXPECT_EQ(Text(23, 14, 14), "File not found");
  EXPECT_EQ(Text(15, 1, 34), " 6-710 NOT in the NONE.DB File. 0 ");
}

TEST_F(PhaseDialogTest, ModeSevenSearchesAtOnce) {
  session.state.lastPhaseId = "5-664";
  Slot().fileName = "TEST.DB";
  EXPECT_EQ(Dialog("", 7, 1.5418f), 7);
  EXPECT_EQ(Slot().id, "05-0664 ");
  EXPECT_EQ(Slot().elements, "ZN O");
  EXPECT_EQ(Slot().count, 3);

  // Not found: the message and the choice prompt, without the menu lines.
  console.Cls();
  session.state.lastPhaseId = "1-1";
  EXPECT_EQ(Dialog("", 7), Waiting);
  EXPECT_EQ(Text(15, 1, 32), " 1-1 NOT in the TEST.DB File. 6 ");
  EXPECT_EQ(Text(16, 1, 47), std::string(47, ' '));
  EXPECT_EQ(Text(18, 1, 44), " Input value corresponding to your choice ? ");
}

TEST_F(PhaseDialogTest, TheSmTableCheckCanAskAgainOrQuit) {
  std::vector<std::string> asked;
  std::vector<int> answers = {2, 1};
  session.state.smTableCheck = [&](std::string_view id) {
    asked.emplace_back(id);
    return answers[asked.size() - 1];
  };
  EXPECT_EQ(Dialog("1<Enter>5-664<Enter>1<Enter>Q3-1-1<Enter>"), 1);
  EXPECT_EQ(asked, (std::vector<std::string>{"05-0664", "Q3-1-1"}));
  EXPECT_EQ(Slot().id, "Q3-1-1  ");

  session.state.smTableCheck = [](std::string_view) { return 3; };
  EXPECT_EQ(Dialog("1<Enter><Enter>"), 2);  // the field proposes the last PhaseID, Q3-1-1
  EXPECT_EQ(Slot().id, "");
  EXPECT_FALSE(session.state.phaseDialogQuit);
}

TEST_F(PhaseDialogTest, ManualProcedureAndAFullFoundListAreHonoured) {
  session.state.procedureChoice = 1;
  EXPECT_EQ(Dialog("1<Enter>6-710<Enter>"), 1);
  EXPECT_TRUE(session.state.dbExhausted);

  const auto drawn = console.Version();
  session.state.foundPhases.n = MaxSelectable + 2;
  EXPECT_EQ(ReadPhaseDialog(session, 1, 1, 0), 2);
  EXPECT_EQ(Slot().id, "");
  EXPECT_EQ(console.Version(), drawn);
}

}  // namespace
}  // namespace tolvar
