/*
 * Drives the quantification screen with scripted keys and checks the text, the colours, the cursor
 * and the weights it stores in the found phases. Most cases start from the same two phases, whose
 * shares can be worked out by hand: 100 / K / RIR gives 50 and 12.5, so 80 and 20 wt%. F2 keeps to
 * that adiabatic method, while F3 and F4 ask for an internal standard and its concentration. A run
 * either returns, after Esc, F5 or with no phase to show, or stops where the script ends, which
 * leaves the screen open to inspection.
 */
#include "identify/quantify_screen.h"

#include <string>

#include "../frame/screen_fixture.h"
#include "identify/remaining_stats.h"

namespace tolvar {
namespace {

using testing::ScreenTest;

// Found phase k of `st` with one matched standard line at sample d.
void AddPhase(SessionState& st, const char* id, const char* title, float k, float rir, float d, float intensity) {
  // The count goes up before it is used as the index, so phases are numbered from 1. A second call
  // to TwoPhases would therefore append phases 3 and 4 unless the list is emptied first.
  FoundPhase& phase = st.foundPhases[++st.foundPhases.n];
  phase.phaseId = id;
  phase.formulaAndName = title;
  phase.scaleK = k;
  phase.rir = rir;
  phase.iew = 5;
  // Entry 0 is a placeholder in both the lines and the matched d values; the real data begin at 1.
  phase.lines = {PatternLine{}, PatternLine{0.2f, d, intensity, 0}};
  phase.lineCount = 1;
  phase.matchedD = {0, d};
  phase.matchedCount = 1;
}

// A measured pattern of three lines, explained but for the last one by two phases with scale
// factors 2 and 4 and RIR 1 and 2: adiabatic 80 and 20 wt%.
void TwoPhases(SessionState& st, float rir1 = 1, float rir2 = 2) {
  // Divided by their scale factors the phases give 200 / 2 = 100 and 200 / 4 = 50, exactly the
  // measured lines at 4 and 3. Only the line at 2 with intensity 30 is left over, and slot 2 holds
  // it as the remaining pattern.
  FoundPhase& measured = st.foundPhases[FoundPhaseList::MeasuredRow];
  measured.phaseId = "MIX-01  ";
  measured.lines = {PatternLine{}, PatternLine{0.1f, 4, 100, 0}, PatternLine{0.2f, 3, 50, 0},
                    PatternLine{0.3f, 2, 30, 0}};
  measured.lineCount = 3;
  st.slots[2].lines = {PatternLine{}, PatternLine{0.3f, 2, 30, 0}};
  st.slots[2].count = 1;
  AddPhase(st, "33-1161*", "QUARTZ / SI O2      ", 2, rir1, 4, 200);
  AddPhase(st, "5-0586  ", "CALCITE / CA C O3   ", 4, rir2, 3, 200);
  RemainingStats(st);
}

class QuantifyScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    session.state.procedureChoice = 3;
    session.state.phasesSearched = 120;
    session.state.phasesMatched = 40;
    session.state.searchTime = 12;
    session.state.candidateTotal = 15;
    session.state.parameters.maxUsedCandidates = 30;
    // The plot is replaced by a counter, so a test can tell whether leaving the screen went
    // through it.
    session.state.identificationScreens.smTablePlot = [this](Session&) { ++plots; };
  }
  // Runs the screen on the keys; true when it returned.
  bool Quantify(std::string_view script) {
    // A false result means that the script ran out while the screen still waited for a key, so the
    // console shows the screen as the user would see it at that point.
    Keys(script);
    return Run([&] { quantify(session); });
  }
  FoundPhase& Phase(int k) { return session.state.foundPhases[k]; }
  int Bells() const { return speaker.bells; }
  void ExpectColours(int row, int col, int fg, int bg) {
    EXPECT_EQ(console.At(row, col).fg, fg) << row << "," << col;
    EXPECT_EQ(console.At(row, col).bg, bg) << row << "," << col;
  }

  int plots = 0;
};

TEST_F(QuantifyScreenTest, DrawsTheAdiabaticScreen) {
  TwoPhases(session.state);
  EXPECT_FALSE(Quantify(""));
  EXPECT_EQ(console.RowText(1), std::string(80, '-'));
  ExpectColours(1, 80, 1, 15);
  EXPECT_EQ(Text(2, 1, 79), "SampleID: MIX-01       Date: 01-02-2026     Time: 10:00:00    Program: TOLVAR98");
  ExpectColours(2, 1, 15, 1);
  EXPECT_EQ(console.RowText(3), std::string(80, '-'));

  EXPECT_EQ(Text(4, 1, 63), " 120 Phases Searched  40 Matched in an elapsed time of  12 Sec.");
  ExpectColours(4, 1, 0, 5);
  EXPECT_EQ(Text(5, 1, 51), "Number of candidate phases                   =  15 ");
  ExpectColours(5, 1, 0, 2);
  EXPECT_EQ(Text(6, 1, 51), "Maximum number of uesd best candidate phases =  30 ");
  ExpectColours(6, 1, 0, 3);
  EXPECT_EQ(Text(7, 1, 50), "Number of present phases                     =  2 ");
  ExpectColours(7, 1, 15, 6);
  EXPECT_EQ(Text(8, 1, 13), "Phases found:");
  ExpectColours(8, 1, 12, 1);
  EXPECT_EQ(console.RowText(9), "  SN   PhaseID     Formula and Name        ISF %     IEW      RIR   wt% Concent.");
  ExpectColours(9, 1, 14, 4);

  // Row 10 shows its RIR entry on the bar.
  EXPECT_EQ(Text(10, 1, 75), "   1   33-1161*    QUARTZ / SI O2          50.00     5.00     1       80.00");
  // The share of each phase is 100 / K / RIR over the sum: 25 / 2 = 12.5 out of 62.5 makes 20%.
  // Unlike the entry being edited above it, this RIR is shown with two decimals.
  EXPECT_EQ(Text(11, 1, 75), "   2   5-0586      CALCITE / CA C O3       25.00     5.00     2.00    20.00");
  ExpectColours(10, 1, 9, 0);
  ExpectColours(11, 75, 12, 0);
  EXPECT_EQ(console.RowText(12), std::string(80, ' '));  // no amorphous row in this method

  EXPECT_EQ(Text(18, 20, 44), "Quantification by adiabatic principle method");
  ExpectColours(18, 20, 10, 0);
  // The unexplained 30 out of the measured 180 is 16.67%. R% is zero because the two matched lines
  // are reproduced exactly.
  EXPECT_EQ(Text(20, 1, 65), "Remaining Intensity%   = 16.67  ,  R(all)% = 16.67  ,  R% =  0.00");
  ExpectColours(20, 1, 15, 6);
  EXPECT_EQ(Text(21, 1, 29), "  Remaining Lines (RemL) =  1");
  // The one remaining line was matched by neither phase, so it counts as unassigned and not as
  // residual.
  ExpectColours(21, 1, 0, 3);
  EXPECT_EQ(Text(22, 1, 29), "  Unassigned Lines (UL)  =  1");
  ExpectColours(22, 1, 0, 2);
  EXPECT_EQ(Text(23, 1, 29), "  Residual Lines (ResL)  =  0");
  ExpectColours(23, 1, 0, 5);

  EXPECT_EQ(console.RowText(24).substr(0, 55), "F1restor origenal value      F2adiabatic principle     ");
  ExpectColours(24, 1, 0, 3);
  ExpectColours(24, 3, 15, 4);
  EXPECT_EQ(console.RowText(25),
            "F3matrix-flushing/flushed    F4matrix-flushing/origenal    F5 s-m table  Escquit");
  ExpectColours(25, 60, 15, 4);
  ExpectColours(25, 63, 0, 3);
  ExpectColours(25, 80, 0, 3);

  // The first RIR entry is being edited on its red bar.
  for (int col = 62; col <= 67; ++col) EXPECT_EQ(console.At(10, col).bg, 4) << col;
  EXPECT_EQ(console.At(10, 61).bg, 0);
  EXPECT_EQ(console.CursorRow(), 10);
  EXPECT_EQ(console.CursorCol(), 63);
  EXPECT_EQ(plots, 0);
}

TEST_F(QuantifyScreenTest, AfterAManualIdentificationTheSearchFiguresAreLeftOut) {
  session.state.procedureChoice = 1;
  TwoPhases(session.state);
  EXPECT_FALSE(Quantify(""));
  EXPECT_EQ(console.RowText(4), std::string(80, ' '));
  EXPECT_EQ(console.RowText(5), std::string(80, ' '));
  // Without the two rows of search figures and the row with the candidate limit, the phase count
  // and the heading below it stand one row higher than after a search.
  EXPECT_EQ(Text(6, 1, 50), "Number of present phases                     =  2 ");
  EXPECT_EQ(Text(7, 1, 13), "Phases found:");
  EXPECT_EQ(console.RowText(8), std::string(80, ' '));
}

TEST_F(QuantifyScreenTest, WithNoFoundPhaseTheScreenIsLeftAtOnceAsWithEsc) {
  session.state.procedureChoice = 1;
  // A stale value that would read 25.00; the 100.00 expected below shows that the figure is worked
  // out afresh.
  session.state.remainingIntensity = .25f;
  EXPECT_TRUE(Quantify(""));
  EXPECT_EQ(Text(6, 1, 50), "Number of present phases                     =  0 ");
  EXPECT_EQ(Text(20, 1, 30), "Remaining Intensity%   =100.00");
  EXPECT_EQ(plots, 1);
}

// The examples of two phases with scale factors 2 and 4 and RIR 1 and 2, internal standard 1 at
// 20 wt%, in the flushed and in the original sample.
TEST_F(QuantifyScreenTest, MatrixFlushingWithTheDefaultInternalStandard) {
  struct Case {
    const char* keys;
    int method;
    const char* wt1;
    const char* wt2;
    const char* amorphous;
    const char* basis;
  };
  // Phase 2 has a quarter of the standard's 100 / K / RIR, so 20% of standard gives it 5% and
  // leaves 75% amorphous. F4 takes the standard out again: 5 / 0.8 = 6.25%, the standard itself
  // drops to 0 and the amorphous part becomes 93.75%.
  const Case cases[] = {
      {"<F3><Enter>20<Enter>", 3, "   20.00", "    5.00", "   75.00", "flushed sample"},
      {"<F4><Enter>20<Enter>", 4, "    0.00", "    6.25", "   93.75", "original sample"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case needs a fresh list, as TwoPhases appends and the previous run has stored its
    // weights in the phases.
    session.state.foundPhases = {};
    TwoPhases(session.state);
    EXPECT_FALSE(Quantify(c.keys));
    EXPECT_EQ(Text(10, 68, 8), c.wt1);
    EXPECT_EQ(Text(11, 68, 8), c.wt2);
    EXPECT_EQ(Text(12, 1, 75),
              std::string("                   amorphous material                             ") + " " + c.amorphous);
    ExpectColours(12, 20, 15, 0);
    EXPECT_EQ(Text(18, 6, 68), "Quantification by matrix-flushing, using 20% of QUARTZ / SI O2      ");
    ExpectColours(18, 6, 9, 0);
    const std::string basis = std::string("The calculated wt% concentration is that in the ") + c.basis;
    // The extra blank in the comparison makes sure that nothing follows the sentence directly.
    EXPECT_EQ(Text(19, 6, static_cast<int>(basis.size()) + 1), basis + " ");
    EXPECT_EQ(Text(20, 1, 24), "Remaining Intensity%   =");
    EXPECT_FLOAT_EQ(Phase(1).rawWt, c.method == 3 ? 20 : 0);
    EXPECT_EQ(Bells(), 0);
    // The RIR column is edited again from the first entry.
    EXPECT_EQ(console.CursorRow(), 10);
    EXPECT_EQ(console.CursorCol(), 63);
  }
}

TEST_F(QuantifyScreenTest, TheDialogAsksForTheInternalStandardAndItsConcentration) {
  TwoPhases(session.state);
  EXPECT_FALSE(Quantify("<F3>"));
  EXPECT_EQ(Text(18, 15, 50), "Quantification by matrix-flushing method / flushed");
  ExpectColours(18, 15, 9, 0);
  EXPECT_EQ(console.RowText(19), std::string(80, ' '));
  // SN 1 is proposed because phase 1 is the one with RIR 1.
  EXPECT_EQ(Text(20, 1, 54), "  input the SN of the Internal-standard phase      = 1");
  ExpectColours(20, 1, 15, 0);
  ExpectColours(20, 54, 15, 4);
  EXPECT_EQ(console.RowText(21), std::string(80, ' '));  // the statistics are cleared

  session.state.foundPhases = {};
  TwoPhases(session.state);
  EXPECT_FALSE(Quantify("<F3><Enter>"));
  // The proposed 80 is the adiabatic weight of phase 1 from the table.
  EXPECT_EQ(Text(21, 1, 55), "  input wt% concentration of the Internal-standard = 80");
  ExpectColours(21, 1, 9, 0);
  ExpectColours(21, 54, 15, 4);

  // An empty SN asks again with the default one.
  session.state.foundPhases = {};
  TwoPhases(session.state);
  EXPECT_FALSE(Quantify("<F4><Del><Enter>"));
  EXPECT_EQ(Text(18, 15, 51), "Quantification by matrix-flushing method / original");
  EXPECT_EQ(Text(20, 54, 2), "1 ");
  EXPECT_EQ(console.RowText(21), std::string(80, ' '));
  EXPECT_EQ(Bells(), 0);
}

TEST_F(QuantifyScreenTest, RefusedInternalStandardsAreShownUntilAKeyThenTheDefaultIsAsked) {
  // A typed digit replaces the proposed 1 instead of being added to it, so the messages quote just
  // that digit. The first two numbers lie outside 1 to 2; the third is a valid phase, refused for
  // its RIR.
  const struct {
    const char* sn;
    int row, col;
    std::string message;
  } cases[] = {
      {"0", 20, 59, " 0 Not Allowed Value"},  // below 1
      {"3", 20, 59, " 3 Not Allowed Value"},  // above n
      {"2", 21, 1, "CALCITE / CA C O3    can not be used as Internal-standard phase"},  // RIR 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sn);
    session.state.foundPhases = {};
    TwoPhases(session.state);
    // The bell counter runs on through the cases, so it is reset to count only this refusal.
    speaker.bells = 0;
    EXPECT_FALSE(Quantify(std::string("<F3>") + c.sn + "<Enter>"));  // waits on the message
    EXPECT_EQ(Bells(), 1);
    EXPECT_EQ(Seen(c.row, c.col, static_cast<int>(c.message.size())), c.message);
    // After the key: asked again from the start, the message cleared, the default proposed.
    session.state.foundPhases = {};
    TwoPhases(session.state);
    // The blank at the end of the script is the key that dismisses the message.
    EXPECT_FALSE(Quantify(std::string("<F3>") + c.sn + "<Enter> "));
    EXPECT_EQ(Text(20, 1, 80), "  input the SN of the Internal-standard phase      = 1" + std::string(26, ' '));
    EXPECT_EQ(console.RowText(21), std::string(80, ' '));
    session.state.foundPhases = {};
    TwoPhases(session.state);
    // After the dismissal the dialog still works to the end: Enter takes the proposed phase 1, and
    // 20 is its concentration.
    EXPECT_FALSE(Quantify(std::string("<F3>") + c.sn + "<Enter> <Enter>20<Enter>"));
    EXPECT_EQ(Text(18, 6, 50), "Quantification by matrix-flushing, using 20% of QU");
    EXPECT_EQ(Text(10, 68, 8), "   20.00");
  }
}

TEST_F(QuantifyScreenTest, ConcentrationsOutsideTheRangeAreRefused) {
  struct Case {
    const char* keys;
    const char* message;  // empty when the value is taken
  };
  // F3 accepts values above 0 up to and including 100. F4 stops short of 100, because its weights
  // are divided by the fraction left after the standard is removed, which would be zero.
  const Case cases[] = {
      {"<F3><Enter>0<Enter>", " 0  Not Allowed Value"},
      {"<F3><Enter>100.01<Enter>", " 100.01  Not Allowed Value"},
      {"<F3><Enter>100<Enter>", ""},
      {"<F4><Enter>100<Enter>", " 100  Not Allowed Value"},  // no sample would be left
      {"<F4><Enter>99.5<Enter>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    session.state.foundPhases = {};
    TwoPhases(session.state);
    speaker.bells = 0;
    EXPECT_FALSE(Quantify(c.keys));
    const std::string message = c.message;
    if (message.empty()) {
      EXPECT_EQ(Bells(), 0);
      EXPECT_EQ(Text(18, 6, 40), "Quantification by matrix-flushing, using");
      EXPECT_EQ(console.CursorRow(), 10);
      continue;
    }
    // Unlike a refused SN, this message needs no key: the script ends here and the field is
    // already being asked again with the message still on row 22.
    EXPECT_EQ(Bells(), 1);
    EXPECT_EQ(Text(22, 53, static_cast<int>(message.size())), message);
    ExpectColours(22, 53, 12, 0);
    // Asked again with the concentration shown in the table.
    EXPECT_EQ(Text(21, 54, 3), "80 ");
    EXPECT_EQ(console.CursorRow(), 21);
    EXPECT_EQ(console.CursorCol(), 54);
  }
}

TEST_F(QuantifyScreenTest, AHundredPercentStandardLeavesNoAmorphousMaterial) {
  TwoPhases(session.state);
  EXPECT_FALSE(Quantify("<F3><Enter>100<Enter>"));
  EXPECT_EQ(Text(10, 68, 8), "  100.00");
  EXPECT_EQ(Text(11, 68, 8), "   25.00");
  // Phase 2 comes to 100 x 12.5 / 50 = 25%, which makes 125% in total; the amorphous share is
  // shown as 0 instead of -25.
  EXPECT_EQ(Text(12, 67, 9), "     0.00");
}

// Keys from a script; each wait that a key may end notes what row 22 showed.
struct PeekingKeyboard : Keyboard {
  // Both members are references, so the scripted keyboard and the console must outlive this
  // wrapper.
  ScriptedKeyboard& keys;
  Console& console;
  std::string seen;

  PeekingKeyboard(ScriptedKeyboard& k, Console& c) : keys(k), console(c) {}
  std::optional<Key> Poll() override { return keys.Poll(); }
  Key Wait() override { return keys.Wait(); }
  bool WaitUntilKeyOrTimeout(double seconds) override {
    // The message is replaced before the run ends, so it has to be read during the wait. Each wait
    // overwrites the text, which leaves that of the last one.
    seen = console.RowText(22);
    return keys.WaitUntilKeyOrTimeout(seconds);
  }
};

TEST_F(QuantifyScreenTest, WithoutAPhaseOfRirOneTheAdiabaticMethodStays) {
  PeekingKeyboard peeking{keyboard, console};
  // This session has a state of its own, so the settings from SetUp do not apply to it, but it
  // draws on the fixture's console and takes the fixture's keys. That is why Text and the cursor
  // checks still work below.
  Session peeked{console, peeking, clock, speaker, files, {}};
  TwoPhases(peeked.state, 2, 3);
  keyboard.Add("<F3>");
  EXPECT_FALSE(Run([&] { quantify(peeked); }));
  EXPECT_EQ(peeking.seen.substr(19, 35), "RIR of the i-s phase should equal 1");
  EXPECT_EQ(Text(18, 20, 44), "Quantification by adiabatic principle method");
  EXPECT_EQ(Text(22, 1, 29), "  Unassigned Lines (UL)  =  1");
  EXPECT_EQ(Text(10, 68, 8), "   75.00");  // 25 and 100 / 4 / 3
  EXPECT_EQ(console.CursorRow(), 10);
}

TEST_F(QuantifyScreenTest, RirEditsTakeEffectWithAMethodAndStayInTheFoundPhases) {
  // The phases are set up once for the whole test, so each run starts with the RIR values the one
  // before it left.
  TwoPhases(session.state);
  EXPECT_FALSE(Quantify("<Down>"));
  for (int col = 62; col <= 67; ++col) EXPECT_EQ(console.At(11, col).bg, 4) << col;
  EXPECT_EQ(console.At(10, 62).bg, 0);
  EXPECT_EQ(Text(10, 62, 6), " 1    ");  // the entry left shows its text alone

  // Phase 2 with RIR 4: 50 and 6.25 share the sample.
  EXPECT_FALSE(Quantify("<Down>4<F2>"));
  EXPECT_FLOAT_EQ(Phase(2).rir, 4);
  EXPECT_EQ(Text(11, 58, 18), "     4.00    11.11");
  EXPECT_EQ(Text(10, 67, 9), "    88.89");

  // F1 puts the entry back as it was.
  EXPECT_FALSE(Quantify("<Down>7<F1><F2>"));
  EXPECT_FLOAT_EQ(Phase(2).rir, 4);

  // A typed 0 or a text without a number becomes 1; the dialog's method takes the column too.
  EXPECT_FALSE(Quantify("0<Down>-<F4><Enter>20<Enter>"));
  // The standard must have RIR 1, and phase 1 meets that because its typed 0 was turned into 1
  // before the dialog looked for one.
  EXPECT_FLOAT_EQ(Phase(1).rir, 1);
  EXPECT_FLOAT_EQ(Phase(2).rir, 1);
  EXPECT_EQ(Text(11, 58, 18), "     1.00    12.50");  // 2 x 20 / 4 in the original sample

  // A typed RIR that no method took is not kept; Esc computes the adiabatic weights again.
  EXPECT_TRUE(Quantify("<Down>9<Esc>"));
  EXPECT_FLOAT_EQ(Phase(2).rir, 1);
  EXPECT_FLOAT_EQ(Phase(1).wtConcentration, 100.0f * 2 / 3);
  EXPECT_FLOAT_EQ(Phase(2).wtConcentration, 100.0f / 3);
  // The earlier runs stopped waiting for keys; this is the first to leave by Esc and so to reach
  // the plot.
  EXPECT_EQ(plots, 1);
}

TEST_F(QuantifyScreenTest, AnRirOfZeroCountsAsOneAndShowsAsOneAfterAMethodKey) {
  TwoPhases(session.state, 1, 0);
  EXPECT_FALSE(Quantify(""));
  // The table shows the stored 0 while the weight is already computed with 1: 25 out of 50 + 25 is
  // 33.33%. The method key then writes the 1 back into the phase.
  EXPECT_EQ(Text(11, 58, 18), "     0.00    33.33");
  EXPECT_FALSE(Quantify("<F2>"));
  EXPECT_EQ(Text(11, 58, 18), "     1.00    33.33");
  EXPECT_FLOAT_EQ(Phase(2).rir, 1);
}

TEST_F(QuantifyScreenTest, F5AsksForTheSmTableAndLeavesWithoutThePlot) {
  TwoPhases(session.state);
  EXPECT_TRUE(Quantify("<F5>"));
  EXPECT_EQ(session.state.showSmTableRequest, 1);
  // Twenty-four line breaks and nothing else mean that all 25 rows were cleared.
  EXPECT_EQ(console.ScreenText(), std::string(24, '\n'));
  EXPECT_EQ(plots, 0);
}

TEST_F(QuantifyScreenTest, EscShowsThePlotWithAdiabaticWeightsAndFreshStatistics) {
  TwoPhases(session.state);
  // A wrong value set on purpose; the plot must see 30 / 180 in its place.
  session.state.rAll = 7;
  float seenWt = 0, seenRAll = 0;
  // The values are copied inside the plot call, which proves that weights and statistics are
  // renewed before it and not merely by the time the screen returns. F4 had set phase 1 to 0%, so
  // 80 can only come from a new adiabatic computation.
  session.state.identificationScreens.smTablePlot = [&](Session& s) {
    seenWt = s.state.foundPhases[1].wtConcentration;
    seenRAll = s.state.rAll;
    s.console.SetGraphicsMode(true);
    s.state.showSmTableRequest = 1;
  };
  EXPECT_TRUE(Quantify("<F4><Enter>20<Enter><Esc>"));
  EXPECT_FLOAT_EQ(seenWt, 80);
  EXPECT_FLOAT_EQ(seenRAll, 30.0f / 180);
  EXPECT_FALSE(console.GraphicsMode());
  EXPECT_EQ(session.state.showSmTableRequest, 1);
  EXPECT_FLOAT_EQ(Phase(2).wtConcentration, 20);
}

}  // namespace
}  // namespace tolvar
