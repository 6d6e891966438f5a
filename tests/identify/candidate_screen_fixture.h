// A session ready for the candidate screen: the table set directly or from matched phases, the
// screen run on a key script, and what it showed during its pauses.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "identify/candidate_screen.h"
#include "search_fixture.h"

namespace tolvar::testing {

// A row without line data in "ZDATA.BIN": enough to draw, page, sort and delete.
inline Candidate TableRow(const std::string& id, float ag, float k = 1) {
  Candidate c;
  c.phaseId = FixedWidth(id, CandidateIdWidth);
  c.title = FixedWidth(id + " TITLE", CandidateTitleWidth);
  c.elements = FixedWidth("SI O", CandidateElementsWidth);
  c.ag = ag;
  c.k = k;
  c.mat = 3;
  return c;
}

// Rows C1 to C11, in that order.
inline std::vector<Candidate> ElevenRows() {
  std::vector<Candidate> rows;
  for (int i = 1; i <= 11; ++i) rows.push_back(TableRow("C" + std::to_string(i), 100.0f - i));
  return rows;
}

class CandidateScreenTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    st.procedureChoice = 2;
    st.dbExhausted = true;
    // What the pause shows is what was presented when it began.
    clock.onSleep = [this](double seconds) {
      pauses.push_back(Pause{seconds, presented[16], presented[17], presented[21]});
    };
  }

  static Candidate Row(const std::string& id, float ag, float k = 1) { return TableRow(id, ag, k); }
  void SetRows(const std::vector<Candidate>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) st.candidates[i + 1] = rows[i];
    st.candidateCount = static_cast<int>(rows.size());
  }

  // Three phases at shares 1, 1/2 and 1/4 of a nine-line sample, each a candidate with its lines
  // in "ZDATA.BIN".
  void ThreePhaseSample() {
    SetSample({{5.0f, 100},
               {4.6f, 60},
               {4.2f, 40},
               {3.8f, 40},
               {3.4f, 25},
               {3.1f, 15},
               {2.8f, 22.5f},
               {2.5f, 17.5f},
               {2.2f, 10}});
    AddCandidate(TestPhase{"P1", "SI O", {{5.0f, 100, 7}, {4.6f, 60, 5}, {4.2f, 40, 3}}});
    AddCandidate(TestPhase{"P2", "SI O", {{3.8f, 80, 7}, {3.4f, 50, 5}, {3.1f, 30, 3}}});
    AddCandidate(TestPhase{"P3", "SI O", {{2.8f, 90, 7}, {2.5f, 70, 5}, {2.2f, 40, 3}}});
  }

  // Runs the screen on the keys; true when it ended before the keys ran out.
  bool Screen(std::string_view keys) {
    Keys(keys);
    return Run([&] { CandidateScreen(session); });
  }

  // The table positions shown on rows 4 to 13, and the PhaseIDs beside them.
  std::vector<int> Positions() const {
    std::vector<int> shown;
    for (int row = 4; row <= 13; ++row)
      if (Text(row, 1, 3) != "   ") shown.push_back(std::stoi(Text(row, 1, 3)));
    return shown;
  }
  std::string ShownId(int row) const {
    std::string id = Text(row, 52, 8);
    return id.erase(id.find_last_not_of(' ') + 1);
  }

  void ExpectColours(int row, int col, int length, int fg, int bg) const {
    for (int c = col; c < col + length; ++c) {
      EXPECT_EQ(console.At(row, c).fg, fg) << "row " << row << " col " << c;
      EXPECT_EQ(console.At(row, c).bg, bg) << "row " << row << " col " << c;
    }
  }

  struct Pause {
    double seconds;
    std::string row16, row17, row21;
  };
  std::vector<Pause> pauses;
};

}  // namespace tolvar::testing
