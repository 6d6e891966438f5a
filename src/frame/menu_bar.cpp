/*
 * Draws the menu bars of the sample and standards tasks from two constant tables and lets the user
 * choose an item by arrow or letter. DrawMenuScreen paints the whole screen, with the status words
 * and file names that the session's marks call for; RunMenuBar then works on row 25 alone and
 * returns the number of the chosen item. Items count from 1 for the callers and from 0 in the
 * tables.
 */
#include "frame/menu_bar.h"

#include <cctype>

#include "data/slot_table.h"
#include "frame/paint_rows.h"
#include "frame/session.h"
#include "frame/title.h"

namespace tolvar {

namespace {

// When an item's information text on row 21 is shown, and what it shows.
enum class Info { None, SampleName, CorrectionFile, SavedFile, PrintFile, PhaseId };

// The mark is a pointer to member, so one constant table serves whatever session is drawn. An item
// with SavedFile or PrintFile information must have a mark, because InfoText follows it without a
// test.
struct MenuItem {
  const char* label;
  int column;
  const char* hotLetters;  // the first is the one an arrow key selects
  const char* statusWord;  // row 19, or nullptr
  int statusColumn;
  bool SessionState::*mark;  // shows the status word and the information text
  Info info;
  int infoColumn;
};

// The seven items are also written into HotLetterIndex and the wrap-around of RunMenuBar, so all
// three must change together.
struct MenuBar {
  const char* heading;
  int headingRow, headingColumn;
  int bandColour;
  MenuItem items[7];
};

// No letter may occur twice within a bar: an arrow key selects its item through the first hot
// letter, and a duplicate would lead to the earlier item.
const MenuBar kSampleMenu = {
    "Sample Data Manuplation", 16, 30, 1,
    {{"Input/Read", 1, "IR", "Input/Read", 1, &SessionState::inputMark, Info::SampleName, 1},
     {"Edit/Diffract", 14, "DE", nullptr, 0, nullptr, Info::None, 0},
     {"(i-s) Correction", 30, "C", "(i-s) Corrected", 30, &SessionState::correctionMark, Info::CorrectionFile, 33},
     {"Normlise", 49, "N", "Normlised", 49, &SessionState::normaliseMark, Info::None, 0},
     {"Save", 60, "S", "Saved", 60, &SessionState::saveMark, Info::SavedFile, 58},
     {"Print", 67, "P", "Printed", 66, &SessionState::printMark, Info::None, 0},
     {"Quit", 75, "Q", nullptr, 0, nullptr, Info::None, 0}}};

// The marks are shared with the sample menu but stand for other actions here: normaliseMark shows
// the save as sample, saveMark the print and printMark the simulation.
const MenuBar kStandardsMenu = {
    " Standards Data-Base Manuplation ", 16, 25, 3,
    {{"data-Base", 1, "B", "data-Base", 1, &SessionState::inputMark, Info::SampleName, 1},
     {"Read phase", 13, "R", "Read phase", 13, &SessionState::phaseMark, Info::PhaseId, 13},
     {"Edit/Diffract", 25, "DE", nullptr, 0, nullptr, Info::None, 0},
     {"save As sample", 41, "A", "Save as sample", 41, &SessionState::normaliseMark, Info::SavedFile, 41},
     {"Print", 58, "P", "Printed", 58, &SessionState::saveMark, Info::PrintFile, 58},
     {"Simulate", 66, "S", "Simulted", 66, &SessionState::printMark, Info::None, 0},
     {"Quit", 77, "Q", nullptr, 0, nullptr, Info::None, 0}}};

const MenuBar& Bar(MenuKind menu) { return menu == MenuKind::Sample ? kSampleMenu : kStandardsMenu; }

// The information text of an item, or nothing when its condition is not met.
const std::string* InfoText(const SessionState& st, const MenuItem& item) {
  // The result points into the session state and is meant for immediate printing. The correction
  // file depends on appliedMark and not on the item's mark, so it can appear without its status
  // word.
  switch (item.info) {
    case Info::None: return nullptr;
    case Info::SampleName: return st.inputMark ? &st.menuSampleName : nullptr;
    case Info::CorrectionFile:
      return (st.appliedMark == "Y" || st.appliedMark == "y") ? &st.corFileName : nullptr;
    case Info::SavedFile: return st.*item.mark ? &st.savedFileName : nullptr;
    case Info::PrintFile: return st.*item.mark ? &st.printFileName : nullptr;
    case Info::PhaseId: return st.phaseMark ? &st.slots[SampleSlot].id : nullptr;
  }
  return nullptr;
}

void DrawMarks(Session& s, const MenuBar& bar) {
  Console& con = s.console;
  for (const MenuItem& item : bar.items) {
    // The null test must come first, since items such as Quit have no mark to follow.
    if (item.mark && s.state.*item.mark) {
      con.Locate(19, item.statusColumn);
      con.Color(5, 15);
      con.PrintLine(item.statusWord);
      con.Color(15, 0);
    }
    if (const std::string* info = InfoText(s.state, item)) {
      con.Locate(21, item.infoColumn);
      con.Color(15, 5);
      con.PrintLine(*info);
      con.Color(15, 0);
    }
  }
}

void Highlight(Session& s, const MenuBar& bar, int index) {
  const MenuItem& item = bar.items[index - 1];
  PrintAt(s.console, 25, item.column, item.label, 31, 4);
}

// Compares exactly and the tables hold capitals, so the key has to pass through UpperCase first. 0
// means that no item has the letter.
int HotLetterIndex(const MenuBar& bar, int key) {
  for (int i = 0; i < 7; ++i)
    for (const char* c = bar.items[i].hotLetters; *c; ++c)
      if (*c == key) return i + 1;
  return 0;
}

Key UpperCase(Key key) {
  // std::toupper is defined only for unsigned char values and EOF, hence the range test; extended
  // keys are left alone because their codes are not characters.
  if (!key.extended && key.code >= 0 && key.code < 256) key.code = std::toupper(key.code);
  return key;
}

}  // namespace

void DrawBar(Session& s, MenuKind menu) {
  for (const MenuItem& item : Bar(menu).items) {
    s.console.Locate(25, item.column);
    s.console.Color(15, 1);
    s.console.Print(item.label);
  }
  s.console.Color(15, 0);
}

void DrawMenuScreen(Session& s, MenuKind menu) {
  const MenuBar& bar = Bar(menu);
  Console& con = s.console;
  con.SetGraphicsMode(false);
  con.Color(15, 0);
  con.Cls();
  s.CloseAllFiles();
  ShowTitle(s.console, s.state);
  // Fills rows 15 to 23, so it must come before the heading on row 16 and the marks on rows 19 and
  // 21, which it would otherwise wipe out.
  PaintRows(con, 15, 1, 23, bar.bandColour, bar.bandColour, 80);
  PrintAt(con, bar.headingRow, bar.headingColumn, bar.heading, 12, 1);
  DrawBar(s, menu);
  DrawMarks(s, bar);
}

int RunMenuBar(Session& s, MenuKind menu) {
  const MenuBar& bar = Bar(menu);
  // Redrawing the whole bar removes the old highlight before item 1 gets it.
  auto restart = [&] {
    DrawBar(s, menu);
    Highlight(s, bar, 1);
    return 1;
  };
  int index = restart();
  bool firstWait = true;
  Key key = UpperCase(s.keyboard.Wait());
  for (;;) {
    // Esc leaves only while no item has been picked. After a pick it matches no hot letter, so it
    // returns the bar to item 1, and a second Esc then leaves.
    if (firstWait && key == keys::Esc) return 0;
    if (key == keys::Enter) return index;
    if (key == keys::Right || key == keys::Left) {
      // Wraps at both ends: Right from 7 gives 7 % 7 + 1 = 1, Left from 1 gives 6 % 7 + 1 = 7, and
      // Left from 3 gives 8 % 7 + 1 = 2.
      index = key == keys::Right ? index % 7 + 1 : (index + 5) % 7 + 1;
      // The arrow is turned into the item's letter so that the branch below handles both ways of
      // selecting.
      key = Key::Char(bar.items[index - 1].hotLetters[0]);
    }
    if (int hot = key.extended ? 0 : HotLetterIndex(bar, key.code)) {
      index = hot;
      DrawBar(s, menu);
      Highlight(s, bar, index);
      firstWait = false;
    } else {
      index = restart();
      firstWait = true;
    }
    key = UpperCase(s.keyboard.Wait());
  }
}

}  // namespace tolvar
