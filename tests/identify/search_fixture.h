// A session ready to search: stores sized as at start-up, "ZDATA.BIN" open, and helpers that
// write standards data bases and put a sample in place.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "data/phase_record.h"
#include "files/load_candidate.h"
#include "frame/match_phase.h"
#include "frame/screen_fixture.h"
#include "frame/start_up.h"
#include "identify/accept_phase.h"
#include "identify/found_phase_store.h"
#include "identify/store_candidate.h"

namespace tolvar::testing {

inline constexpr float CuKAlpha = 1.5406f;

struct TestLine {
  float d;
  float intensity;
  float code = 0;
};

struct TestPhase {
  std::string id;
  std::string elements = "SI O";
  std::vector<TestLine> lines;
  float firstD = 0;  // 0: the first line's d
  float lamda = CuKAlpha;
  std::string title = "";
};

inline std::vector<PatternLine> PatternLines(const std::vector<TestLine>& lines) {
  std::vector<PatternLine> out;
  for (const TestLine& l : lines) out.push_back(PatternLine{0, l.d, l.intensity, l.code});
  return out;
}

class SearchTest : public ScreenTest {
 protected:
  SessionState& st = session.state;

  void SetUp() override {
    StartUp(session);
    ASSERT_EQ(st.zdata.Open(files, "ZDATA.BIN"), 0);
    st.procedureChoice = 3;
    st.slots[2].fileName = "MIX.DI";
    st.slots[2].id = "MIX";
    st.slots[2].Lamda = CuKAlpha;
  }

  // A smaller candidate table, as a machine with less memory would have.
  void SetCapacity(int capacity) {
    st.CandidateCapacity = capacity;
    st.candidates.assign(static_cast<std::size_t>(capacity) + 1, Candidate{});
    st.parameters.maxUsedCandidates = static_cast<float>(capacity);
  }

  void WritePhases(std::string_view name, const std::vector<TestPhase>& phases, bool append = false) {
    OutputFile out;
    ASSERT_EQ(out.Open(files, name, append ? OutputFile::Mode::Append : OutputFile::Mode::Create), 0);
    for (const TestPhase& p : phases) {
      std::vector<PatternLine> lines = PatternLines(p.lines);
      float firstD = p.firstD != 0 ? p.firstD : (lines.empty() ? 0 : lines[0].d);
      std::string title = p.title.empty() ? p.id + " TITLE" : p.title;
      ASSERT_EQ(
          WritePhaseRecord(out, p.id, p.elements, title, static_cast<float>(lines.size()), p.lamda, 1, firstD, lines),
          0);
    }
    ASSERT_EQ(out.Close(), 0);
  }

  // The data base opened as the setup opens it; the search marker says the setup has run.
  void OpenDatabase(std::string_view name, const std::vector<TestPhase>& phases) {
    WritePhases(name, phases);
    ASSERT_EQ(st.database.Open(files, name), 0);
    st.slots[1].fileName = std::string(name);
    st.searchMarker = "0";
  }

  // The remaining lines (slot 2) and the sample as first loaded (slot 7), stored as row 0 too.
  void SetSample(const std::vector<TestLine>& lines, std::string elements = "") {
    PatternSlot& sample = st.slots[2];
    sample.elements = elements;
    st.parameters.sampleMajorElements = elements;
    int j = 0;
    for (const TestLine& l : lines)
      sample.lines[static_cast<std::size_t>(++j)] = PatternLine{l.d / 10, l.d, l.intensity, 0};
    sample.count = static_cast<float>(j);
    CopySlot(st, 2, 7);
    StoreMeasuredPattern(st);
  }

  // The phase into slot 1, matched against slot 2 and stored as the next candidate, as a pass
  // stores it.
  Candidate& AddCandidate(const TestPhase& p) {
    PatternSlot& slot = st.slots[1];
    slot.id = p.id;
    slot.elements = p.elements;
    slot.title = p.title.empty() ? p.id + " TITLE" : p.title;
    slot.Lamda = p.lamda;
    slot.rir = 1;
    int j = 0;
    for (const TestLine& l : p.lines)
      slot.lines[static_cast<std::size_t>(++j)] = PatternLine{0, l.d, l.intensity, l.code};
    slot.count = static_cast<float>(j);
    slot.scale = 1;
    st.firstD = p.lines.empty() ? 0 : p.lines[0].d;
    MatchPhase(st);
    StoreCandidate(session);
    return st.candidates[static_cast<std::size_t>(st.candidateCount)];
  }

  // The table position of the candidate with this PhaseID (0 when there is none).
  int IndexOf(const std::string& id) const {
    std::vector<std::string> ids = CandidateIds();
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == id) return static_cast<int>(i) + 1;
    return 0;
  }

  // The user's choice of a candidate on the screen, matched and accepted.
  void AcceptById(const std::string& id, int mode) {
    int c = IndexOf(id);
    ASSERT_GT(c, 0) << id;
    st.currentSn = c;
    LoadCandidate(session, c, 1);
    MatchPhase(st);
    AcceptPhase(session, mode);
  }

  std::vector<std::string> CandidateIds() const {
    std::vector<std::string> ids;
    for (int i = 1; i <= st.candidateCount; ++i) {
      std::string id = st.candidates[static_cast<std::size_t>(i)].phaseId;
      id.erase(id.find_last_not_of(' ') + 1);
      ids.push_back(id);
    }
    return ids;
  }

  std::string ReadWhole(std::string_view name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// How often `part` occurs in `text`.
inline int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace tolvar::testing
