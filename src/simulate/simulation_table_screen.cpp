/*
 * Runs the table in which ISF%, RIR and wt% are edited as text and, on F6, made into a pattern.
 * TableScreen holds the column under edit, the basis of the next calculation and one text per row;
 * Draw fills the texts from the table and ReadBack turns them into numbers again. Each pass of the
 * loop edits one field, then acts on the key that ended it. Since Draw rebuilds the texts, a
 * change survives a redraw only if it was read back first.
 */
#include "simulate/simulation_table_screen.h"

#include <string>

#include "data/number_format.h"
#include "data/slot_table.h"
#include "frame/field_editor.h"
#include "frame/move_list_bar.h"
#include "frame/session.h"
#include "simulate/simulated_pattern.h"

namespace tolvar {

namespace {

constexpr int FirstRowOffset = 4;  // phase i on row 4 + i
constexpr int FieldWidth = 6;
constexpr int MessageRow = 23;

// The quantity F5 takes as given; the other one is calculated from it.
enum class Basis { Isf, Wt };

// The member pointer lets the same drawing, editing and reading code serve all three columns.
struct EditColumn {
  Key key;
  int column;
  float SimulatedPhase::*value;
};

const EditColumn kIsfColumn{keys::F(2), 40, &SimulatedPhase::isfPercent};
const EditColumn kRirColumn{keys::F(3), 50, &SimulatedPhase::rir};
const EditColumn kWtColumn{keys::F(4), 58, &SimulatedPhase::wtPercent};

struct KeyLabel {
  int column;
  const char* key;
  const char* text;
};

const KeyLabel kKeyLine[] = {{1, "F2", "edit ISF%"}, {15, "F3", "edit RIR"},   {28, "F4", "edit wt%"},
                             {41, "F5", "calculate"}, {55, "F6", "simulated"}, {68, "Esc", "quit"}};

// Works on the caller's session and table by reference, so edits are already in the table when the
// screen ends. `edit` points at one of the three column constants, and SwitchColumn tells the
// columns apart by address.
struct TableScreen {
  Session& s;
  SimulationTable& table;
  const EditColumn* edit = &kIsfColumn;
  Basis basis = Basis::Isf;
  ItemTable texts;
  ListBarPosition bar;

  Console& con() { return s.console; }

  void Draw() {
    Console& c = con();
    c.Color(15, 0);
    c.Cls();
    PrintAt(c, 2, 25, "  Simulate Powder Diffraction  ", 10, 4);
    PrintAt(c, 3, 1, "  No.  File Name           JCPDS No.    ISF%      RIR     wt% Concentration     ", 14, 1);
    for (int i = 1; i <= table.n; ++i) DrawPhase(i);
    if (basis == Basis::Isf)
      PrintAt(c, 20, 5, "Simulate using ISF%", 2, 0);
    else
      PrintAt(c, 20, 5, "Simulate using wt%", 3, 0);
    for (const KeyLabel& label : kKeyLine) {
      PrintAt(c, 25, label.column, label.key, 1, 11);
      c.Color(12, 1);
      c.Print(label.text);
    }
    c.Color(15, 0);
    // One entry more than there are phases, so that the text of phase i is entry i and entry 0
    // stays unused.
    texts.assign(static_cast<std::size_t>(table.n) + 1, ItemEntry{});
    for (int i = 1; i <= table.n; ++i)
      texts[static_cast<std::size_t>(i)].value = NumberValueText(table[i].*edit->value);
    // Each redraw puts the bar back on the first phase.
    bar = {1 + FirstRowOffset, 1};
    // The bar is one blank wider than the field on either side: 8 cells starting one column to its
    // left.
    PrintAt(c, bar.row, edit->column - 1, std::string(FieldWidth + 2, ' '), 4, 4);
  }

  void DrawPhase(int i) {
    const SimulatedPhase& p = table[i];
    const int row = FirstRowOffset + i;
    PrintAt(con(), row, 2, NumberText(i), 15, 0);
    PrintAt(con(), row, 8, p.fileName, 15, 0);
    PrintAt(con(), row, 28, p.phaseId, 15, 0);
    std::string figures = FormatTemplate(p.isfPercent, "#######.##");
    figures += FormatTemplate(p.rir, "######.##");
    figures += FormatTemplate(p.wtPercent, "######.##");
    PrintAt(con(), row, 36, figures, 15, 0);
  }

  // The texts of the edit column back into their values.
  void ReadBack() {
    for (int i = 1; i <= table.n; ++i)
      table[i].*edit->value = static_cast<float>(TextToNumber(texts[static_cast<std::size_t>(i)].value));
  }

  Key Edit() {
    std::string& text = texts[static_cast<std::size_t>(bar.index)].value;
    int type = FieldSignedNumeric;
    FieldResult result = FieldEditor(s, text, type, bar.row, edit->column, FieldWidth, 15, 4);
    text = result.text;
    PrintAt(con(), MessageRow, 1, std::string(Console::Cols, ' '), 15, 0);
    return result.endKey;
  }

  // RIR enters both conversions, so choosing its column leaves the basis alone: after F4 and then
  // F3, F5 still calculates ISF% from wt%.
  void SwitchColumn(const EditColumn& column) {
    edit = &column;
    if (&column == &kIsfColumn) basis = Basis::Isf;
    if (&column == &kWtColumn) basis = Basis::Wt;
  }

  void Simulate() {
    PrintAt(con(), 18, 5, "Simulating", 12 + 16, 0);
    BuildSimulatedPattern(s.state, table);
  }

  bool Nothing() const { return table.n < 1 || s.state.slots[StandardSlot].Count() < 1; }
};

}  // namespace

bool RunSimulationTable(Session& s, SimulationTable& table) {
  TableScreen screen{s, table, &kIsfColumn, Basis::Isf, {}, {}};
  if (screen.Nothing()) return false;
  screen.Draw();
  for (;;) {
    Key key = screen.Edit();
    // Pressing the key of the column already under edit skips the reading back, and the redraw
    // then restores the text from the table, which drops the change just made in the current
    // field.
    if (!(key == screen.edit->key)) screen.ReadBack();
    bool redraw = true;
    if (key == keys::F(2)) {
      screen.SwitchColumn(kIsfColumn);
    } else if (key == keys::F(3)) {
      screen.SwitchColumn(kRirColumn);
    } else if (key == keys::F(4)) {
      screen.SwitchColumn(kWtColumn);
    } else if (key == keys::F(5)) {
      if (screen.basis == Basis::Wt)
        IsfFromWt(table);
      else
        WtFromIsf(table);
    } else if (key == keys::F(6) && AnyPositiveIsf(table)) {
      // The pattern is built from the ISF% values as they stand; edited wt% values take effect
      // only once F5 has converted them.
      screen.Simulate();
      return true;
    } else if (key == keys::F(6)) {
      s.speaker.Bell();  // no phase has any intensity to simulate with
      redraw = false;
    } else if (key == keys::Esc) {
      return false;
    } else {
      MoveListBar(s.console, screen.bar, FirstRowOffset, table.n, screen.edit->column, FieldWidth, key, 0, 4, 15,
                  screen.texts);
      // The bar has just been moved, and a redraw would return it to the first phase.
      redraw = false;
    }
    if (redraw) {
      if (screen.Nothing()) return false;
      screen.Draw();
    }
  }
}

}  // namespace tolvar
