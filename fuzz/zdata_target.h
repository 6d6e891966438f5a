// Fuzz target: any bytes as "ZDATA.BIN"; candidates pointing into it (and beyond it) are loaded
// into pattern slots, with and without the "N match" rule, and appended to a ".DB1" file.
// Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "files/candidate_base.h"
#include "files/load_candidate.h"
#include "frame/session.h"
#include "fuzz_session.h"
#include "platform/files.h"
#include "platform/scripted_front_end.h"

namespace tolvar::fuzz::zdata {

constexpr int MaxLines = 8;  // small, so that records longer than a slot are easy to reach
constexpr int Candidates = 6;

inline std::uint32_t Word(const std::uint8_t* data, std::size_t size, std::size_t offset) {
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < 4 && offset + i < size; ++i) word |= static_cast<std::uint32_t>(data[offset + i]) << (8 * i);
  return word;
}

// Candidates 1..4 point at byte positions inside the file or a little past it; candidate 5 takes
// any float the input holds (NaN, negative, huge); candidate 6 points at position 1.
inline void PlaceCandidates(SessionState& st, const std::uint8_t* data, std::size_t size) {
  st.candidates.assign(Candidates + 1, Candidate{});
  for (int c = 1; c <= Candidates; ++c) {
    Candidate& candidate = st.candidates[static_cast<std::size_t>(c)];
    candidate.phaseId = FixedWidth("FZ-" + std::to_string(c), CandidateIdWidth);
    candidate.elements = FixedWidth("si o", CandidateElementsWidth);
    candidate.title = FixedWidth("Fuzz", CandidateTitleWidth);
    std::uint32_t word = Word(data, size, 4 * static_cast<std::size_t>(c - 1));
    candidate.zdataPos = static_cast<float>(1 + word % (size + 64));
  }
  std::uint32_t bits = Word(data, size, 16);
  std::memcpy(&st.candidates[5].zdataPos, &bits, 4);
  st.candidates[6].zdataPos = 1;
  st.candidateCount = Candidates;
}

inline void CheckSlot(const SessionState& st, int slot, bool inTable, int nMatch) {
  const PatternSlot& s = st.slots[static_cast<std::size_t>(slot)];
  int count = s.Count();
  Check(s.count == static_cast<float>(count));
  Check(count <= MaxLines && (count == 0 || s.lines.size() >= static_cast<std::size_t>(count) + 1));
  if (!inTable) {
    Check(count == 0 && s.id.empty());
    return;
  }
  Check(s.id.size() == CandidateIdWidth && s.elements == "SI O                ");
  if (nMatch > 0) {
    Check(count <= nMatch);
    for (int j = 2; j <= count; ++j) {
      float stronger = s.lines[static_cast<std::size_t>(j - 1)].intensity;
      float weaker = s.lines[static_cast<std::size_t>(j)].intensity;
      Check(std::isnan(weaker) || !(stronger < weaker));
    }
  }
  const PatternSlot& one = st.slots[1];
  Check(one.Count() <= MaxLines && (one.Count() == 0 || one.lines.size() >= static_cast<std::size_t>(one.Count()) + 1));
}

inline int Run(const std::uint8_t* data, std::size_t size) {
  Session session = fuzz::FreshSession();
  Files& files = session.files;
  SessionState& st = session.state;
  st.MaxLines = MaxLines;
  // Some slots sized as at start-up, the others left without lines.
  for (int slot = 0; slot <= SlotCount; slot += 2) st.slots[static_cast<std::size_t>(slot)].lines.assign(2 * MaxLines + 1, PatternLine{});
  st.slots[2].fileName = "FUZZ.DI";

  if (!fuzz::WriteInput("ZDATA.BIN", data, size)) return 0;
  Check(st.zdata.Open(files, "ZDATA.BIN") == 0);
  PlaceCandidates(st, data, size);

  const int nMatchValues[] = {0, size > 20 ? static_cast<std::int8_t>(data[20]) % 12 : 3};
  for (int nMatch : nMatchValues) {
    st.nMatch = nMatch;
    for (int c = 0; c <= Candidates + 1; ++c) {
      int slot = 1 + c % SlotCount;
      LoadCandidate(session, c, slot);
      CheckSlot(st, slot, c >= 1 && c <= Candidates, nMatch);
    }
  }
  Check(st.lastFileError == 0);

  files.Delete("FUZZ.DB1");
  st.savedFoundIds = {"FZ-2"};
  AppendCandidateBase(session);
  Check(st.lastFileError == 0);
  st.zdata.Close();
  return 0;
}

}  // namespace tolvar::fuzz::zdata
