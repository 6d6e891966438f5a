#include "identify/identification_procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/identification_screens.h"
#include "data/number_format.h"
#include "frame/screen_fixture.h"
#include "frame/start_up.h"
#include "identify/generated_mixture.h"
#include "data/identification_screens.h"
#include "identify/identify_command.h"
#include "program/main_menu.h"

namespace tolvar {
namespace {

// A user who waits for the end of each search: keys are only taken when a screen waits for one.
class WaitingUser : public Keyboard {
 public:
  explicit WaitingUser(ScriptedKeyboard& keys) : keys_(keys) {}
  std::optional<Key> Poll() override { return std::nullopt; }
  Key Wait() override { return keys_.Wait(); }
  bool WaitUntilKeyOrTimeout(double seconds) override { return keys_.WaitUntilKeyOrTimeout(seconds); }

 private:
  ScriptedKeyboard& keys_;
};

// A generated data base of 300 phases and a sample mixing three of them 50 : 30 : 20, run
// through the menus as a user would.
class IdentificationProceduresTest : public testing::ScreenTest {
 protected:
  void SetUp() override {
    StartUp(session);
    std::string error;
    ids = testing::WriteGeneratedMixture(session, 300, {40, 150, 260}, {50, 30, 20}, error);
    ASSERT_FALSE(ids.empty()) << error;
  }

  // The found PhaseIDs that `tolvar identify` reports for the same files, in order.
  std::vector<std::string> CommandFinds() {
    std::ostringstream out, err;
    EXPECT_EQ(RunIdentifyCommand({PathOf("MIX.DI").string(), "--db", PathOf("GEN.DB").string(), "--json"}, out, err),
              0)
        << err.str();
    const std::string json = out.str();
    std::vector<std::string> found;
    const std::size_t end = json.find("\"remaining\"");
    for (std::size_t at = json.find("\"found\""); (at = json.find("\"phase_id\": \"", at)) < end;) {
      at += 13;
      found.push_back(json.substr(at, json.find('"', at) - at));
    }
    return found;
  }

  static std::vector<std::string> FoundIds(const SessionState& st) {
    std::vector<std::string> found;
    for (int k = 1; k <= st.foundPhases.n; ++k) {
      std::string id = st.foundPhases[k].phaseId;
      while (!id.empty() && id.back() == ' ') id.pop_back();
      found.push_back(id);
    }
    return found;
  }

  bool ScreenShows(const std::string& text) const {
    for (int row = 1; row <= 25; ++row)
      if (console.RowText(row).find(text) != std::string::npos) return true;
    return false;
  }

  // On the screen as it was presented last.
  bool SeenShows(const std::string& text) const {
    for (int row = 1; row <= 25; ++row)
      if (presented[static_cast<std::size_t>(row)].find(text) != std::string::npos) return true;
    return false;
  }

  static constexpr const char* Setup = "MIX.DI<Enter>o<Enter>GEN.DB<Enter><Esc>";
  // Ends the final screen of the fully automatic run.
  static constexpr const char* FinalScreenKey = " ";
  std::vector<std::string> ids;
};

// The final screen of the run stays, presented, until a key; the quantification follows it.
TEST_F(IdentificationProceduresTest, FullyAutomaticReachesTheQuantificationWithTheCommandsPhases) {
  const std::vector<std::string> expected = CommandFinds();
  ASSERT_FALSE(expected.empty());
  Keys(std::string("33") + Setup);
  EXPECT_FALSE(Run([&] { RunProgram(session); }));  // waits on the final screen
  EXPECT_EQ(FoundIds(session.state), expected);
  EXPECT_TRUE(SeenShows("The problem of S-M-I handled in an elapsed time of"));
  EXPECT_TRUE(SeenShows("Press any key to continue....."));
  EXPECT_FALSE(SeenShows("Number of present phases"));
  for (const std::string& id : expected) EXPECT_TRUE(SeenShows(id)) << id;
  EXPECT_TRUE(session.state.dbExhausted);
  EXPECT_EQ(session.state.phasesSearched, 300);
  EXPECT_GT(speaker.tones.size(), 0u);

  WaitingUser user(keyboard);
  Session s{console, user, clock, speaker, files, {}};
  StartUp(s);
  keyboard.Add(std::string("33") + Setup + FinalScreenKey);
  EXPECT_FALSE(Run([&] { RunProgram(s); }));  // waits on the quantification screen
  EXPECT_TRUE(ScreenShows("Number of present phases                     = " + NumberItem(static_cast<int>(expected.size()))));
  for (const std::string& id : expected) EXPECT_TRUE(ScreenShows(id)) << id;

  // The main menu afterwards.
  Keys("<Esc>");
  EXPECT_FALSE(Run([&] { MainMenu(session); }));
  EXPECT_EQ(Text(15, 15, 48), "Input value corresponding to your choice task : ");
}

TEST_F(IdentificationProceduresTest, SemiAutomaticAcceptsTheChosenPhaseAndRestoresIt) {
  auto run = [&](std::string_view keys, auto check) {
    WaitingUser user(keyboard);
    Session s{console, user, clock, speaker, files, {}};
    StartUp(s);
    keyboard.Add(std::string("32") + Setup);
    keyboard.Add(keys);
    EXPECT_FALSE(Run([&] { RunProgram(s); }));
    check(s.state);
  };
  // Enter on the first candidate: it is tested on the match graph.
  run("<Enter>", [&](SessionState& st) {
    EXPECT_TRUE(console.GraphicsMode());
    EXPECT_EQ(Text(22, 71, 10), "(TOLVAR98)");
    EXPECT_EQ(Text(25, 1, 13), " 1: Subtract ");
    EXPECT_EQ(st.foundPhases.n, 0);
  });
  // Subtract on the match graph accepts it.
  run("<Enter>1", [&](SessionState& st) {
    EXPECT_FALSE(console.GraphicsMode());
    ASSERT_EQ(st.foundPhases.n, 1);
    EXPECT_TRUE(st.candidateCount > 1);
    const std::string first = st.foundPhases[1].phaseId;
    EXPECT_NE(std::find(ids.begin(), ids.end(), first.substr(0, first.find(' '))), ids.end()) << first;
    EXPECT_LT(st.slots[2].Count(), st.slots[7].Count());
    EXPECT_EQ(Text(15, 48, 4 + static_cast<int>(first.size())), " 1  " + first);
  });
  // Restored with F4 and its SN; Esc leaves for the quantification screen, which with no found
  // phase goes on at once to the S-M table plot, and the plot's Esc ends the procedure.
  run("<Enter>1<F4>1<Esc>", [&](SessionState& st) {
    EXPECT_EQ(st.foundPhases.n, 0);
    EXPECT_EQ(st.slots[2].Count(), st.slots[7].Count());
    EXPECT_EQ(Text(25, 1, 13), " 1: s-m Table");
  });
  run("<Enter>1<F4>1<Esc><Esc>", [&](SessionState& st) {
    EXPECT_EQ(st.foundPhases.n, 0);
    EXPECT_EQ(Text(15, 15, 48), "Input value corresponding to your choice task : ");
  });
}

// F5 on the quantification screen goes on to the candidate screen of the fully automatic run;
// its Exit shows the quantification again.
TEST_F(IdentificationProceduresTest, FullyAutomaticGoesOnToTheCandidateScreen) {
  WaitingUser user(keyboard);
  Session s{console, user, clock, speaker, files, {}};
  StartUp(s);
  keyboard.Add(std::string("33") + Setup + FinalScreenKey + "<F5>");
  EXPECT_FALSE(Run([&] { RunProgram(s); }));
  const int found = s.state.foundPhases.n;
  ASSERT_GT(found, 0);
  EXPECT_EQ(Text(2, 1, 22), "Remaining Intensity% =");  // the candidate screen with found phases
  EXPECT_EQ(Text(15, 48, 4), " 1  ");

  StartUp(s);
  keyboard.Add(std::string("33") + Setup + FinalScreenKey + "<F5><Esc>");
  EXPECT_FALSE(Run([&] { RunProgram(s); }));
  EXPECT_TRUE(ScreenShows("Number of present phases                     = " + NumberItem(found)));

  // Esc shows the S-M table plot, whose "s-m Table" key goes on to the candidate screen too.
  StartUp(s);
  keyboard.Add(std::string("33") + Setup + FinalScreenKey + "<Esc>");
  EXPECT_FALSE(Run([&] { RunProgram(s); }));
  EXPECT_TRUE(console.GraphicsMode());
  EXPECT_EQ(Text(25, 1, 13), " 1: s-m Table");
  StartUp(s);
  keyboard.Add(std::string("33") + Setup + FinalScreenKey + "<Esc>t");
  EXPECT_FALSE(Run([&] { RunProgram(s); }));
  EXPECT_EQ(Text(2, 1, 22), "Remaining Intensity% =");
}

// The manual procedure never searches: its candidate screen opens on an empty table.
TEST_F(IdentificationProceduresTest, ManualOpensTheCandidateScreenWithoutASearch) {
  Keys(std::string("31") + Setup);
  EXPECT_FALSE(Run([&] { RunProgram(session); }));
  EXPECT_EQ(Text(2, 1, 18), "Listed Candidates ");
  EXPECT_EQ(session.state.phasesSearched, 0);
  EXPECT_EQ(session.state.candidateCount, 0);
  EXPECT_EQ(session.state.foundPhases[0].phaseId.substr(0, 3), "MIX");
  Keys("<Esc>");
  EXPECT_FALSE(Run([&] { MainMenu(session); }));
  EXPECT_EQ(Text(15, 15, 48), "Input value corresponding to your choice task : ");
}

// Before a candidate that is found already is tested again, the user is asked.
TEST_F(IdentificationProceduresTest, TestChosenPhaseAsksOnlyForAFoundPhase) {
  SessionState& st = session.state;
  st.candidates[1].phaseId = "P1      ";
  st.candidateCount = 1;
  st.currentSn = 1;
  Keys("");
  EXPECT_TRUE(TestChosenPhase(session));  // not found: no question, no key
  st.foundPhases.n = 1;
  st.foundPhases[1].phaseId = "P1      ";
  const struct {
    const char* keys;
    bool test;
  } cases[] = {{"1", true}, {"2", false}, {"<Enter>", false}, {"<Esc>", false}, {"x91", true}};
  for (const auto& c : cases) {
    Keys(c.keys);
    bool answer = false;
    ASSERT_TRUE(Run([&] { answer = TestChosenPhase(session); })) << c.keys;
    EXPECT_EQ(answer, c.test) << c.keys;
    EXPECT_EQ(keyboard.Remaining(), 0u) << c.keys;
  }
  EXPECT_EQ(Text(16, 1, 47), " P1       has been Tested and Accebted.        ");
  EXPECT_EQ(console.At(16, 1).bg, 1);
  EXPECT_EQ(Text(18, 1, 47), "       2- Quit.                                ");
  EXPECT_EQ(Text(19, 1, 42), "Input value corresponding to your Choice ?");
  EXPECT_EQ(console.At(19, 1).bg, 4);
  EXPECT_EQ(console.At(19, 47).bg, 4);
}

}  // namespace
}  // namespace tolvar
