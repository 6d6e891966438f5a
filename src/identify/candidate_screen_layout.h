// What the candidate screen shows: the status header, the candidate rows with their highlight,
// the found phases, the column headers and the message and prompt rows.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "identify/candidate_page.h"

namespace tolvar {

struct Session;

inline constexpr int ColumnHeaderRow = 3;
inline constexpr int MessageRow = 16;
inline constexpr int PromptRow = 17;
inline constexpr int MatchRow1 = 23;
inline constexpr int MatchRow2 = 24;
inline constexpr int LeftPartWidth = 47;  // the message and prompt rows, left of the found phases

// The figures of one row of the table, from a candidate or from a match.
struct RowFigures {
  float position = 0;
  float ag = 0;
  float k = 0;
  float rPct = 0;
  float mdDel = 0;
  float mat = 0;
  float mis = 0;
  float s3hp = 0;
  std::string phaseId;
  std::string title;
};

// The row's texts in the order and templates of the table's columns: position, AG FOM, ISF%,
// R%, Md-DEL, matched, missing, 3hp label, PhaseID and title.
inline constexpr int RowPieceCount = 9;
std::array<std::string, RowPieceCount> RowPieces(const RowFigures& f);

// Candidate `position` of the table on its row of the page, on a grey band when highlighted.
void DrawCandidateRow(Session& s, const CandidatePage& page, int position, bool highlighted);

// Row 3; the header of sort column 1..7 (Agreement to 3hp) in 31 on 4 while it is being chosen.
void DrawColumnHeaders(Session& s, int sortColumn = 0);

// The whole screen. The bar goes to the page's first row and currentSn to its candidate; a page
// that no longer fits the table becomes the first page.
void DrawCandidateScreen(Session& s, CandidatePage& page);

// The column headers, both command bars and the highlighted candidate, as after an ignored key.
void DrawHeadersBarsAndHighlight(Session& s, const CandidatePage& page);

// 48 blanks on the message row.
void ClearMessageRow(Session& s);
// A red band of 47 columns on `row` with the prompt in white; the cursor stays after the prompt.
void ShowPrompt(Session& s, int row, std::string_view prompt);
// "    Please Wait    " blinking on the message row.
void showPleaseWait(Session& s);

}  // namespace tolvar
