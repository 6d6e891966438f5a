/*
 * Keeps both command bars in one table that serves the drawing, the highlighting and the key
 * lookup, so a command's place, text and keys are changed in a single row. DrawCommandBars paints
 * the items, HighlightCommandLabel repaints the label of a running command, and CommandOfKey turns
 * a key press into its command. Nothing here takes a highlight back; drawing the bars again does.
 */
#include "identify/candidate_command_bars.h"

#include "frame/session.h"

#include <cctype>

namespace tolvar {

namespace {

// The label starts right after keyText, blanks included, so the text's length sets its place: "F1"
// at column 11 puts "Identify" at column 13.
struct BarItem {
  CandidateCommand command;
  int row;
  int column;
  const char* keyText;
  const char* label;
  Key key;
  char letter;  // 0: none
};

constexpr BarItem kItems[] = {
    {CandidateCommand::Insert, 22, 1, "Ins", "", keys::Ins, 0},
    {CandidateCommand::Delete, 22, 6, "Del", "", keys::Del, 0},
    {CandidateCommand::Identify, 22, 11, "F1", "Identify", keys::F(1), 'I'},
    {CandidateCommand::Quantify, 22, 23, "F2", "Quantify", keys::F(2), 'Q'},
    {CandidateCommand::Conclude, 22, 35, "F3", "Conclude", keys::F(3), 'C'},
    {CandidateCommand::Restore, 22, 47, "F4", "Restore", keys::F(4), 'R'},
    {CandidateCommand::SortDown, 22, 58, "F5", "sort Down", keys::F(5), 'D'},
    {CandidateCommand::SortUp, 22, 71, "F6", "sort Up ", keys::F(6), 'U'},
    {CandidateCommand::Match1, 25, 1, "F7", "match 1", keys::F(7), '1'},
    {CandidateCommand::Match2, 25, 12, "F8", "match 2", keys::F(8), '2'},
    {CandidateCommand::MatchGraph, 25, 23, "F9", "match Graph", keys::F(9), 'G'},
    {CandidateCommand::NMatch, 25, 38, "F10", "N match", keys::F(10), 'N'},
    {CandidateCommand::Parameters, 25, 50, "P ", "Parameters", Key::Char('P'), 'P'},
    {CandidateCommand::Search, 25, 64, "S ", "Search", Key::Char('S'), 'S'},
    {CandidateCommand::Exit, 25, 74, "Esc", "Exit", keys::Esc, 'E'},
};

int Length(const char* text) { return static_cast<int>(std::char_traits<char>::length(text)); }

}  // namespace

void DrawCommandBars(Session& s) {
  Console& con = s.console;
  for (const BarItem& item : kItems) {
    con.Locate(item.row, item.column);
    con.Color(0, 3);
    con.Print(item.keyText);
    con.Color(15, 1);
    con.Print(item.label);
  }
  con.Color(15, 0);
}

void HighlightCommandLabel(Session& s, CandidateCommand command) {
  // None has no item, so it highlights nothing.
  for (const BarItem& item : kItems)
    if (item.command == command) PrintAt(s.console, item.row, item.column + Length(item.keyText), item.label, 31, 4);
}

CandidateCommand CommandOfKey(Key key) {
  // std::toupper is defined only for unsigned char values and EOF, hence the range test; 'q'
  // becomes 'Q' and gives Quantify.
  if (!key.extended && key.code >= 0 && key.code < 256) key.code = std::toupper(key.code);
  // Items without a letter hold 0, which must not match a key of code 0.
  for (const BarItem& item : kItems)
    if (key == item.key || (!key.extended && item.letter != 0 && key.code == item.letter)) return item.command;
  return CandidateCommand::None;
}

}  // namespace tolvar
