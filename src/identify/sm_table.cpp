/*
 * Sorts the candidate table by a chosen field and looks for a phase in it, asking the user what to
 * do on a hit. Both jobs pass their count through HeldCount, so neither reaches beyond the entries
 * held.
 */
#include "identify/sm_table.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "data/number_format.h"
#include "frame/paint_rows.h"
#include "frame/session.h"
#include "science/shell_sort.h"

namespace tolvar {

namespace {

constexpr int Width = 47;

// Padded to 47 characters, the Width, so that the rows form an even block.
constexpr const char* kChoices[] = {
    "      1- Add the Chosen Phase to the S-M Table.",
    "      2- Input another Phase.                  ",
    "      3- Quit.                                 ",
};

constexpr const char* kPrompt = "Input value corresponding to your Choice ? ";

// Candidates 1..count that exist in the table.
int HeldCount(const SessionState& st, int count) {
  // Entry 0 is not used, so a vector of size n + 1 holds n candidates.
  int held = st.candidates.empty() ? 0 : static_cast<int>(st.candidates.size()) - 1;
  return std::clamp(count, 0, held);
}

bool IdMatches(std::string_view candidateId, std::string_view text, int mode) {
  // An empty text occurs in any PhaseID and so hits the first candidate.
  if (mode == 0) return candidateId.find(text) != std::string_view::npos;
  std::string padded(text);
  // Short texts are padded, but long ones are not cut: a text of 9 characters cannot equal an id
  // of 8.
  if (padded.size() < CandidateIdWidth) padded.resize(CandidateIdWidth, ' ');
  return padded == candidateId;
}

// The numeric value of a choice key: the digit of an ordinary key, 0 for anything else.
int ChoiceValue(Key key) {
  if (key.extended) return 0;
  // std::toupper is defined for unsigned char values and EOF, so codes outside 0 to 255 become 0
  // first.
  int c = key.code >= 0 && key.code < 256 ? std::toupper(key.code) : 0;
  return static_cast<int>(TextToNumber(std::string(1, static_cast<char>(c))));
}

int AskChoice(Session& s) {
  // A key without a valid choice clears the row and asks again.
  for (;;) {
    PrintAt(s.console, 20, 1, std::string(Width, ' '), 4, 4);
    PrintAt(s.console, 20, 1, kPrompt, 15, 4);
    Key key = s.keyboard.Wait();
    if (key == keys::Enter || key == keys::Esc) return 3;
    int value = ChoiceValue(key);
    if (value >= 1 && value <= 3) return value;
  }
}

}  // namespace

void sortSmTableDescending(SessionState& st, int count, float Candidate::*key) {
  ShellSort(st.candidates, HeldCount(st, count), key, SortDirection::Descending);
}

void sortSmTableAscending(SessionState& st, int count, float Candidate::*key) {
  ShellSort(st.candidates, HeldCount(st, count), key, SortDirection::Ascending);
}

int phaseInSmTable(Session& s, std::string_view text, int mode, int count) {
  PaintRows(s.console, 15, 1, 20, 15, 0, Width);
  const SessionState& st = s.state;
  int held = HeldCount(st, count);
  const Candidate* hit = nullptr;
  for (int i = 1; i <= held && !hit; ++i) {
    const Candidate& c = st.candidates[static_cast<std::size_t>(i)];
    if (IdMatches(c.phaseId, text, mode)) hit = &c;
  }
  // The same value as choice 1, so a caller can go on alike for a new phase and for one added
  // anyway.
  if (!hit) return 1;
  PrintAt(s.console, 16, 1, " " + hit->phaseId + " Already Exist in the S-M Table.      ", 11, 1);
  for (int row = 0; row < 3; ++row) PrintAt(s.console, 17 + row, 1, kChoices[row], 11, 1);
  return AskChoice(s);
}

}  // namespace tolvar
