/*
 * Paints the candidate screen from the session state. DrawCandidateScreen is the full repaint: it
 * settles the page, clears the console, draws header, bands and list, then puts the bar on the
 * page's first row. It ends in DrawHeadersBarsAndHighlight, which also serves alone as the light
 * repaint when the list is unchanged. A candidate becomes nine texts in RowPieces, and
 * DrawCandidateRow prints them in their colours. The page and currentSn must agree, because the
 * highlight is drawn for currentSn and only when it lies on the page.
 */
#include "identify/candidate_screen_layout.h"

#include <algorithm>

#include "data/label_3hp.h"
#include "data/number_format.h"
#include "data/slot_table.h"
#include "frame/session.h"
#include "identify/candidate_command_bars.h"
#include "identify/candidate_table_counts.h"

namespace tolvar {

namespace {

constexpr int Cols = 80;
// Just right of the 47 columns of the message and prompt rows, which share screen rows with the
// found phases.
constexpr int FoundColumn = 48;
constexpr int FoundRowOffset = 14;  // found phase k stands on row 14 + k

// `column` counts from 1. A header's index in kHeaders is its sort column number, so the order of
// the entries matters: index 2 is iSf%.
struct ColumnHeader {
  const char* text;
  int column;
};

// " SN" and "PhaseID" and the title are not sort columns; headers 1 to 7 are.
constexpr ColumnHeader kHeaders[] = {
    {" SN", 1},  {"Agreement", 5}, {"iSf%", 16}, {"R%", 23},      {"mD-del", 28},
    {"Mat", 36}, {"mIs", 41},      {"3hp", 46},  {"PhaseID", 52}, {"Formula and Name    ", 61},
};

// The colour of each piece of a candidate row.
constexpr int kPieceColours[RowPieceCount] = {15, 10, 6, 14, 13, 11, 12, 9, 10};

// Also cuts a text longer than `width`, so the result has exactly that length.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string TrimRight(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// The position is passed in because it is the candidate's index in the table, not one of its
// fields. The PhaseID is brought to a fixed width so that the titles start in one column.
RowFigures FiguresOf(const Candidate& c, int position) {
  return RowFigures{.position = static_cast<float>(position), .ag = c.ag, .k = c.k, .rPct = c.rPct,
                    .mdDel = c.mdDel, .mat = c.mat, .mis = c.mis, .s3hp = c.s3hp,
                    .phaseId = FixedWidth(c.phaseId, CandidateIdWidth), .title = c.title};
}

// Each row is first blanked over all 80 columns in its band colour, so the band reaches the edge
// whatever the length of the figures printed over it.
void HeaderBeforeFound(Session& s) {
  const SessionState& st = s.state;
  PrintAt(s.console, 1, 1, std::string(Cols, ' '), 1, 1);
  PrintAt(s.console, 1, 1,
          NumberItem(st.phasesSearched) + "Phases Searched " + NumberItem(st.phasesMatched) +
              "Matched in an elapsed time of " + NumberItem(st.searchTime) + "Sec.",
          15, 1);
  PrintAt(s.console, 2, 1, std::string(Cols, ' '), 4, 4);
  PrintAt(s.console, 2, 1,
          "Listed Candidates " + NumberItem(st.candidateCount) + " Out of " + NumberItem(st.candidateTotal) +
              " ,  Number of Remaining Lines =" + NumberItem(st.slots[RemainingSlot].count),
          10, 12);
}

// Takes a fraction, not a percentage: 0.25 is formatted as 25.
std::string Percent(float fraction) { return FormatTemplate(100.0 * fraction, "###.##"); }

// The residual lines are the remaining ones less the unassigned: 20 remaining and 5 unassigned
// give 15.
void HeaderWithFound(Session& s) {
  const SessionState& st = s.state;
  const float remaining = st.slots[RemainingSlot].count;
  const float unassigned = st.slots[UnassignedSlot].count;
  PrintAt(s.console, 1, 1, std::string(Cols, ' '), 1, 1);
  PrintAt(s.console, 1, 1,
          "Remaining Lines      =" + NumberItem(remaining) + "   ,  Unassigned Lines =" + NumberItem(unassigned) +
              "  ,  Residual Lines =" + NumberItem(remaining - unassigned),
          13, 1);
  PrintAt(s.console, 2, 1, std::string(Cols, ' '), 4, 4);
  PrintAt(s.console, 2, 1,
          "Remaining Intensity% =" + Percent(st.remainingIntensity) + "  ,  R(all)% =" + Percent(st.rAll) +
              "  ,  R% =" + Percent(st.rAssigned),
          10, 4);
}

// The band of row 14 covers the full width, so the heading of the found phases has to be printed
// after it.
void DrawBands(Session& s) {
  PrintAt(s.console, 14, 1, Padded("       This is TOLVAR program 1998", Cols), 0, 3);
  PrintAt(s.console, 14, FoundColumn, "SN of found Phases:", 12, 1);
  PrintAt(s.console, MatchRow1, 1, std::string(Cols, ' '), 7, 7);
  PrintAt(s.console, MatchRow2, 1, std::string(Cols, ' '), 7, 7);
}

void DrawFoundPhases(Session& s) {
  const FoundPhaseList& found = s.state.foundPhases;
  for (int k = 1; k <= FoundPhaseCount(s.state); ++k) {
    std::string line = NumberItem(k) + " " + found[k].phaseId + " " + found[k].formulaAndName;
    // From column 48 there is room for 80 - 48 + 1 = 33 characters. The minimum keeps resize from
    // lengthening a shorter line.
    line.resize(std::min<std::size_t>(line.size(), Cols - FoundColumn + 1));
    PrintAt(s.console, FoundRowOffset + k, FoundColumn, line, foundPhaseColour(k), 0);
  }
}

// With neither candidates nor found phases nothing is drawn, not even the note about the data
// base. Rows are drawn plain here; the highlight follows in DrawHeadersBarsAndHighlight.
void DrawList(Session& s, const CandidatePage& page) {
  const SessionState& st = s.state;
  if (HeldCandidates(st) == 0 && st.foundPhases.n == 0) return;
  for (int position = page.pageFirst; position <= page.pageLast; ++position) DrawCandidateRow(s, page, position, false);
  DrawFoundPhases(s);
  // These 47 characters end right before found phase 1, which stands on the same row from column
  // 48.
  if (!st.dbExhausted) PrintAt(s.console, 15, 1, "The DataBase has NOT been Searched to the END. ", 4, 15);
}

// A page that does not fit the table (it shrank since the page was chosen) gives way to the first.
void KeepPageInTable(CandidatePage& page, int count) {
  // Comparing with at least 1 lets the empty page 1..0 pass. Page 11..20 is given up when only 15
  // candidates are left, and 1..11 because it spans more than PageSize rows.
  if (page.pageFirst < 1 || page.pageLast > count || page.pageFirst > std::max(page.pageLast, 1) ||
      page.pageLast - page.pageFirst >= PageSize)
    GoToFirstPage(page, count);
}

}  // namespace

// The pieces are printed without gaps, so the template widths place them under the headers: 3
// characters of position and 10 of agreement end in column 13, as the header Agreement does. The
// order must match kPieceColours. k is shown as 100 / k, so 4 becomes 25.
std::array<std::string, RowPieceCount> RowPieces(const RowFigures& f) {
  return {FormatTemplate(f.position, "###"),
          FormatTemplate(f.ag, "######.###"),
          FormatTemplate(100.0f / f.k, "####.#"),
          FormatTemplate(f.rPct, "####.#"),
          FormatTemplate(f.mdDel, "###.####"),
          FormatTemplate(f.mat, "####"),
          FormatTemplate(f.mis, "#####"),
          "   " + Label3hp(f.s3hp),
          "   " + f.phaseId + " " + TrimRight(f.title)};
}

// A position outside the page or the table is ignored, so callers may pass currentSn or a
// neighbouring row unchecked. On page 11..20, position 13 goes to row 4 + 13 - 11 = 6.
void DrawCandidateRow(Session& s, const CandidatePage& page, int position, bool highlighted) {
  const SessionState& st = s.state;
  if (position < page.pageFirst || position > page.pageLast || position < 1 || position > HeldCandidates(st)) return;
  const int row = FirstListRow + position - page.pageFirst;
  const int paper = highlighted ? 7 : 0;
  Console& con = s.console;
  // Painting the whole row first extends the band to column 80 and wipes what stood there, such as
  // an earlier highlight.
  PrintAt(con, row, 1, std::string(Cols, ' '), paper, paper);
  con.Locate(row, 1);
  const auto pieces = RowPieces(FiguresOf(st.candidates[static_cast<std::size_t>(position)], position));
  std::size_t room = Cols;  // a figure too wide for its template must not run into the next row
  for (int i = 0; i < RowPieceCount && room > 0; ++i) {
    const std::string& piece = pieces[static_cast<std::size_t>(i)];
    con.Color(kPieceColours[i], paper);
    con.Print(std::string_view(piece).substr(0, room));
    // With 5 columns left, a piece of 12 characters prints 5 and ends the loop. Subtracting the
    // smaller value keeps the unsigned room from wrapping below zero.
    room -= std::min(room, piece.size());
  }
  con.Color(15, 0);
  con.NewLine();
}

// The row is put together in one string, hence column - 1 as index, and the chosen header is
// printed over it. A sortColumn outside 1 to 7, such as the default 0, marks none.
void DrawColumnHeaders(Session& s, int sortColumn) {
  std::string row(Cols, ' ');
  for (const ColumnHeader& h : kHeaders)
    row.replace(static_cast<std::size_t>(h.column - 1), std::string_view(h.text).size(), h.text);
  PrintAt(s.console, ColumnHeaderRow, 1, row, 15, 1);
  if (sortColumn >= 1 && sortColumn <= 7) {
    const ColumnHeader& h = kHeaders[sortColumn];
    PrintAt(s.console, ColumnHeaderRow, h.column, h.text, 31, 4);
  }
}

void DrawCandidateScreen(Session& s, CandidatePage& page) {
  SessionState& st = s.state;
  Console& con = s.console;
  if (con.GraphicsMode()) con.SetGraphicsMode(false);
  // Has to come before the list is drawn, since the rows and the bar are taken from the page.
  KeepPageInTable(page, HeldCandidates(st));
  con.Color(15, 0);
  con.Cls();
  if (st.foundPhases.n > 0)
    HeaderWithFound(s);
  else
    HeaderBeforeFound(s);
  DrawBands(s);
  DrawList(s, page);
  page.barRow = FirstListRow;
  // Set before the last call, which highlights the row currentSn names.
  st.currentSn = page.pageFirst;
  DrawHeadersBarsAndHighlight(s, page);
}

void DrawHeadersBarsAndHighlight(Session& s, const CandidatePage& page) {
  DrawColumnHeaders(s);
  DrawCommandBars(s);
  DrawCandidateRow(s, page, s.state.currentSn, true);
}

void ClearMessageRow(Session& s) { PrintAt(s.console, MessageRow, 1, std::string(LeftPartWidth + 1, ' '), 15, 0); }

// Printing the band moves the cursor, so it is set back before the prompt. The prompt is not cut
// here: beyond 47 characters it would run into the found phases.
void ShowPrompt(Session& s, int row, std::string_view prompt) {
  PrintAt(s.console, row, 1, std::string(LeftPartWidth, ' '), 4, 4);
  s.console.Locate(row, 1);
  s.console.Color(15, 4);
  s.console.Print(prompt);
  s.console.Color(15, 0);
}

void showPleaseWait(Session& s) { PrintAt(s.console, MessageRow, 17, "    Please Wait    ", 26, 12); }

}  // namespace tolvar
