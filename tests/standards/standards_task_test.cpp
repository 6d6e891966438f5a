#include "standards/standards_task.h"

#include <filesystem>
#include <string>

#include "sample/sample_fixture.h"

namespace tolvar {
namespace {

using testing::FileText;
using testing::ScreenTest;
using testing::WriteFile;

constexpr const char* kDataBase =
    "33-1160*\r\nSI O\r\nQUARTZ LOW / SI O2\r\n2, 1.5418, 3.6, 4.257\r\n4.257, 22, 5, 3.342, 100, 7\r\n"
    "06-0710\r\nCA C O\r\nCALCITE / CA C O3\r\n3, 1.5418, 2, 3.342\r\n3.342, 100, 7, 3.03, 40, 5, 1.0, 30, 3\r\n"
    "P1\r\nSI O\r\nPHASE ONE\r\n2, 1.5418, 1, 2.000\r\n2.000, 100, 7, 1.5, 30, 5\r\n"
    "P2\r\nzn o\r\nPHASE TWO\r\n2, 1.5418, 2, 1.996\r\n1.996, 50, 7, 1.2, 40, 5\r\n"
    "0000\r\n";

// Keys the data base search may take from the script while it polls for Esc: a filler that
// does nothing wherever it lands instead (the menu bar, the dialog's choice, the table screen).
const std::string kFiller = "<Home><Home><Home><Home><Home><Home><Home><Home>";

class StandardsTaskTest : public ScreenTest {
 protected:
  StandardsTaskTest() {
    // The default data base of the parameter set, which the menu screen puts back.
    WriteFile(*this, "TOLVAR.DB", kDataBase);
  }

  // Runs the standards menu until the keys run out (a screen waits for the next key).
  void RunMenu(const std::string& keys) {
    Keys(keys);
    EXPECT_FALSE(Run([&] { StandardsTask(session); }));
  }
  // Read phase: the parameters screen left with Esc, the dialog's choice 1, the proposed data
  // base, the PhaseID.
  static std::string ReadKeys(const std::string& id) { return "r<Enter><Esc>1<Enter>" + id + "<Enter>" + kFiller; }
  // Simulate: the parameters screen, N, then each phase's proposed data base and its PhaseID.
  static std::string SimulateKeys(const std::string& ids) { return "s<Enter><Esc>" + ids + kFiller; }

  SessionState& St() { return session.state; }
};

TEST_F(StandardsTaskTest, ReadPhaseAndSaveAsSampleOffersThePhaseIdAsFileName) {
  St().candidates.resize(2);
  RunMenu(ReadKeys("6-710"));
  EXPECT_EQ(St().candidates[1].phaseId, "06-0710 ");
  EXPECT_EQ(St().candidates[1].title, "CALCITE / CA C O3   ");
  EXPECT_EQ(St().plotUnit, 1);
  EXPECT_EQ(St().slots[2].id, "06-0710 ");
  EXPECT_EQ(St().slots[2].count, 3);
  EXPECT_EQ(Text(19, 13, 10), "Read phase");
  EXPECT_EQ(Text(21, 13, 8), "06-0710 ");

  RunMenu("a<Enter>");  // stops in the name field
  EXPECT_EQ(Text(9, 7, 50), "      The Current Sample PhaseID Is     : 06-0710 ");
  EXPECT_EQ(console.At(9, 49).bg, 4);
  EXPECT_EQ(Text(10, 7, 52), "Input File Name To Save in Sample Format: 06-0710.DI");

  RunMenu("a<Enter><Enter>");
  EXPECT_EQ(FileText(*this, "06-0710.DI"),
            "06-0710 \r\nCA C O\r\nCALCITE / CA C O3   \r\n 3 , 1.5418 , 2 \r\n"
            " 3.342 , 100 , 3.03 , 40 , 1 , 30 \r\n");
  EXPECT_EQ(St().savedFileName, "06-0710.DI");
  EXPECT_EQ(Text(19, 41, 14), "Save as sample");
  EXPECT_EQ(Text(21, 41, 10), "06-0710.DI");
  EXPECT_EQ(Text(19, 13, 10), "Read phase");
}

TEST_F(StandardsTaskTest, EditDiffractEditsTheCurrentPhaseAndKeepsTheMarks) {
  St().candidates.resize(2);
  RunMenu("e<Enter>");  // no phase yet: nothing to edit
  EXPECT_FALSE(console.GraphicsMode());
  EXPECT_EQ(St().slots[2].Count(), 0);

  RunMenu(ReadKeys("6-710"));
  St().candidates[1].phaseId = "OTHER   ";
  RunMenu("e<Enter><Left><Del><Enter>");  // the last line deleted; the screen waits
  EXPECT_TRUE(console.GraphicsMode());
  EXPECT_EQ(St().candidates[1].phaseId, "06-0710 ");
  EXPECT_EQ(St().candidates[1].title, "CALCITE / CA C O3   ");
  EXPECT_EQ(St().slots[2].Count(), 3);  // untouched while the screen runs

  RunMenu("e<Enter><Left><Del><Enter><Esc>");
  EXPECT_FALSE(console.GraphicsMode());
  EXPECT_EQ(St().slots[2].Count(), 2);
  EXPECT_FLOAT_EQ(St().slots[2].lines[2].d, 3.03f);
  EXPECT_EQ(Text(19, 13, 10), "Read phase");  // no mark changes
  EXPECT_TRUE(St().phaseMark);
}

TEST_F(StandardsTaskTest, APhaseNotFoundKeepsTheFirstPhaseAndItsMark) {
  RunMenu(ReadKeys("6-710"));
  St().normaliseMark = true;
  RunMenu(ReadKeys("99-9999") + "2");  // "NOT in the" file; then 2 quits the dialog
  EXPECT_EQ(St().slots[2].id, "06-0710 ");
  EXPECT_EQ(St().slots[2].count, 3);
  EXPECT_TRUE(St().phaseMark);
  EXPECT_TRUE(St().normaliseMark);
  EXPECT_EQ(Text(19, 13, 10), "Read phase");
  EXPECT_EQ(Text(21, 13, 8), "06-0710 ");
}

TEST_F(StandardsTaskTest, PrintWritesTheListingOfThePhase) {
  RunMenu(ReadKeys("6-710"));
  RunMenu("p<Enter><Enter>");
  EXPECT_EQ(St().printFileName, "06-0710.PRN");
  EXPECT_TRUE(std::filesystem::exists(PathOf("06-0710.PRN")));
  EXPECT_NE(FileText(*this, "06-0710.PRN").find("3.342"), std::string::npos);
  EXPECT_EQ(Text(19, 58, 7), "Printed");
  EXPECT_EQ(Text(21, 58, 11), "06-0710.PRN");
}

TEST_F(StandardsTaskTest, SaveAndPrintDoNothingWithoutAPhase) {
  RunMenu("a<Enter>p<Enter>");
  EXPECT_FALSE(St().normaliseMark || St().saveMark);
  EXPECT_EQ(Text(19, 1, 80), std::string(80, ' '));
}

TEST_F(StandardsTaskTest, EightPhasesAreAskedAgainAndNoneEndsTheSimulation) {
  RunMenu("s<Enter><Esc>8<Enter>");
  EXPECT_EQ(St().parameters.dErrorWindow, 0.005f);
  EXPECT_EQ(Text(2, 25, 31), "  Simulate Powder Diffraction  ");
  EXPECT_EQ(Text(3, 1, 40), " No. of Phases to be Simulated =        ");

  St().phaseMark = true;
  RunMenu("s<Enter><Esc>0<Enter>");
  EXPECT_EQ(Text(16, 25, 33), " Standards Data-Base Manuplation ");  // the menu is back
  EXPECT_TRUE(St().phaseMark);
  EXPECT_FALSE(St().printMark);
  RunMenu("s<Enter><Esc><Enter>");
  EXPECT_FALSE(St().printMark);
}

TEST_F(StandardsTaskTest, TheTableConvertsBetweenIsfAndWt) {
  RunMenu(SimulateKeys("2<Enter><Enter>P1<Enter><Enter>P2<Enter>"));
  EXPECT_EQ(Text(3, 1, 80), "  No.  File Name           JCPDS No.    ISF%      RIR     wt% Concentration     ");
  EXPECT_EQ(Text(5, 8, 28), "TOLVAR.DB           P1      ");
  // The edit column's field on row 5 shows the value as typed.
  EXPECT_EQ(Text(5, 40, 3), "100");
  EXPECT_EQ(console.At(5, 40).bg, 4);
  EXPECT_EQ(Text(5, 47, 17), "    1.00    66.67");
  EXPECT_EQ(Text(6, 36, 28), "    100.00     2.00    33.33");
  EXPECT_EQ(Text(20, 5, 19), "Simulate using ISF%");
  EXPECT_EQ(Text(25, 1, 12), "F2edit ISF% ");
  EXPECT_EQ(St().sampleElementList, (std::vector<std::string>{"SI", "O", "ZN", "O"}));

  // The column's own key redraws without reading the edit back; another key reads it first.
  RunMenu(SimulateKeys("2<Enter><Enter>P1<Enter><Enter>P2<Enter>") + "<Down>5<F2>");
  EXPECT_EQ(Text(6, 36, 28), "    100.00     2.00    33.33");
  RunMenu(SimulateKeys("2<Enter><Enter>P1<Enter><Enter>P2<Enter>") + "<Down>5<F3>");
  EXPECT_EQ(Text(6, 36, 28), "      5.00     2.00    33.33");
  EXPECT_EQ(Text(20, 5, 19), "Simulate using ISF%");  // F3 keeps the basis
}

TEST_F(StandardsTaskTest, SimulateLeavesTheMixtureAsTheCurrentPatternAndOnlyItsMark) {
  RunMenu(ReadKeys("6-710"));
  St().normaliseMark = St().saveMark = true;
  RunMenu(SimulateKeys("2<Enter><Enter>P1<Enter><Enter>P2<Enter>") + "<F4>50<Enter>50<F5>");
  EXPECT_EQ(Text(20, 5, 18), "Simulate using wt%");
  EXPECT_EQ(Text(5, 36, 10), "     50.00");
  EXPECT_EQ(Text(6, 36, 10), "    100.00");

  RunMenu(SimulateKeys("2<Enter><Enter>P1<Enter><Enter>P2<Enter>") + "<F4>50<Enter>50<F5><F6>");
  const PatternSlot& sample = St().slots[2];
  EXPECT_EQ(sample.id, "Simulate");
  EXPECT_EQ(sample.title, "P1 / P2 / ");
  EXPECT_EQ(sample.elements, "SI O ZN O ");
  EXPECT_EQ(sample.Lamda, 1.5418f);
  // 2.000 (5000) and 1.996 (5000) are one line at 1.998; 1.5 has 1500, 1.2 has 4000.
  ASSERT_EQ(sample.count, 3);
  EXPECT_NEAR(sample.lines[1].d, 1.998f, 0.000005f);
  EXPECT_EQ(sample.lines[1].intensity, 100);
  EXPECT_FLOAT_EQ(sample.lines[2].intensity, 15);
  EXPECT_FLOAT_EQ(sample.lines[3].intensity, 40);
  EXPECT_EQ(Text(19, 66, 8), "Simulted");
  EXPECT_EQ(Text(19, 1, 65), std::string(65, ' '));
  EXPECT_EQ(Text(21, 1, 80), std::string(80, ' '));
}

TEST_F(StandardsTaskTest, NoWeightLeavesIsfZeroAndNothingIsSimulatedUntilOneIsPositive) {
  RunMenu(SimulateKeys("2<Enter><Enter>P1<Enter><Enter>P2<Enter>") + "<F4>0<Enter>0<F5><F6>");
  EXPECT_EQ(Text(5, 36, 10), "      0.00");
  EXPECT_EQ(Text(6, 36, 10), "      0.00");
  EXPECT_EQ(speaker.bells, 1);
  EXPECT_NE(St().slots[2].id, "Simulate");

  RunMenu(SimulateKeys("2<Enter><Enter>P1<Enter><Enter>P2<Enter>") + "<F4>0<Enter>0<F5><Up>10<F5><F6>");
  EXPECT_EQ(St().slots[2].id, "Simulate");
  EXPECT_EQ(Text(19, 66, 8), "Simulted");
}

TEST_F(StandardsTaskTest, APhaseNotFoundLeavesTheMixtureAndEscMakesNothing) {
  RunMenu(SimulateKeys("2<Enter><Enter>P1<Enter><Enter>ZZ<Enter>") + "2");
  EXPECT_EQ(Text(6, 28, 8), "        ");
  EXPECT_EQ(Text(6, 36, 28), "      0.00     0.00     0.00");
  EXPECT_EQ(Text(5, 47, 17), "    1.00   100.00");

  RunMenu(SimulateKeys("2<Enter><Enter>P1<Enter><Enter>ZZ<Enter>") + "2<Esc>");
  EXPECT_EQ(St().slots[1].count, 0);
  EXPECT_FALSE(St().printMark);
  EXPECT_EQ(Text(16, 25, 33), " Standards Data-Base Manuplation ");
}

TEST_F(StandardsTaskTest, AFirstPhaseNotFoundEndsTheSimulation) {
  RunMenu(SimulateKeys("1<Enter><Enter>ZZ<Enter>") + "2");
  EXPECT_EQ(St().slots[1].count, 0);
  EXPECT_FALSE(St().printMark);
  EXPECT_EQ(Text(16, 25, 33), " Standards Data-Base Manuplation ");
}

}  // namespace
}  // namespace tolvar
