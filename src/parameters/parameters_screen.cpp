#include "parameters/parameters_screen.h"

#include <string>

#include "data/parameter_table.h"
#include "data/parameter_texts.h"
#include "data/slot_table.h"
#include "data/trim_blanks.h"
#include "files/parameter_file.h"
#include "files/sample_file.h"
#include "frame/field_editor.h"
#include "frame/file_errors.h"
#include "frame/move_list_bar.h"
#include "frame/session.h"
#include "parameters/parameters_layout.h"
#include "parameters/parameters_live_values.h"

namespace tolvar {

namespace {

// The sample as it was read or typed in: its elements are the ones F2 puts back.
constexpr int ElementsItem = 2;
constexpr int ReadFailureNameColumn = 45;

// Item 1 is a file name, item 2 element symbols, the others numbers.
int EditingMode(int item) {
  if (item == 1) return FieldAny;
  if (item == ElementsItem) return FieldLetters;
  return FieldSignedNumeric;
}

// One showing of the screen: where the bar stands and the key that ended the last edit.
struct ParametersScreen {
  Session& s;
  ListBarPosition bar{1 + ParameterRowOffset, 1};
  Key lastKey{};

  SessionState& st() { return s.state; }
  ItemTable& table() { return s.state.parameterTable; }
  std::string TableFileName() { return std::string(TrimBlanks(table()[1].value)); }
  std::string OriginalElements() { return std::string(TrimBlanks(st().slots[LoadedSampleSlot].elements)); }

  void Enter() {
    st().lastFileError = 0;
    DrawParametersFrame(s.console, OriginalElements());
    buildTable(st());
    if (!st().parametersAdapted) adaptToSample(st());
    DrawTable();
  }

  void DrawTable() {
    DrawParameterRows(s.console, s.state);
    bar = {1 + ParameterRowOffset, 1};
    HighlightParameterItem(s.console, s.state, bar.index);
    lastKey = Key{};
  }

  // The bar goes to item 2, which gets the elements back; the next edit is item 2's.
  void RestoreElements() {
    UnhighlightParameterItem(s.console, s.state, bar.index);
    bar = {ElementsItem + ParameterRowOffset, ElementsItem};
    table()[ElementsItem].value = OriginalElements();
    HighlightParameterItem(s.console, s.state, ElementsItem);
    lastKey = Key{};
  }

  // The sample named in item 1 is read again through the values on the screen; the screen then
  // starts over with it. A failure is shown again once the screen has been redrawn.
  void ReadSampleData() {
    parseTable(st());
    const std::string name = st().parameters.sampleFileName;
    PatternSlot& sample = st().slots[SampleSlot];
    sample.id = name;
    sample.kind = SampleSlot;
    sample.status = "O";
    ProtectFiles(s, FileRule::Report);
    ReadSampleFile(s, SampleSlot, name);
    UnprotectFiles(s);
    const int failure = st().lastFileError;
    NameReadSample(sample, name);
    CopySlot(st(), SampleSlot, LoadedSampleSlot);
    Enter();
    if (failure != 0) ShowReadFailure(failure, name);
  }

  // The sample menu's band names the sample that is there: none after a read that left no line
  // (its Normlise and Save would have nothing to work on), else the file just read.
  void NameReadSample(const PatternSlot& sample, const std::string& name) {
    if (sample.Count() < 1) {
      st().inputMark = false;
      st().menuSampleName.clear();
    } else if (st().inputMark) {
      st().menuSampleName = name;
    }
  }

  void ShowReadFailure(int code, const std::string& name) {
    std::string message(FileErrorMessage(code));
    if (message.empty()) message = "File error " + std::to_string(code);
    PrintAt(s.console, ParameterMessageRow, 14, message, 14, 4);
    const auto room = static_cast<std::size_t>(Console::Cols - ReadFailureNameColumn + 1);
    PrintAt(s.console, ParameterMessageRow, ReadFailureNameColumn, std::string_view(name).substr(0, room), 15, 0);
  }

  void EditCurrentItem() {
    int mode = EditingMode(bar.index);
    ItemEntry& entry = table()[static_cast<std::size_t>(bar.index)];
    const std::string text(TrimBlanks(entry.value));
    FieldResult result = FieldEditor(s, text, mode, bar.row, ParameterValueColumn, ParameterValueWidth, 15, 4);
    entry.value = result.text;
    lastKey = result.endKey;
    RepairParameterOverflow(s.console, s.state, bar.index, text.size(), bar.index, OriginalElements());
    ShowLiveParameterValues(s.console, s.state, bar.index);
    BlankParameterMessageRow(s.console);
  }

  // The items MoveListBar printed for a key: the one on the row the bar left (or, for Up and
  // Down at the ends, the neighbour it showed) and, for Home, item 1 on the bar.
  void MoveBar() {
    const int before = bar.index;
    const Key key = lastKey;
    MoveListBar(s.console, bar, ParameterRowOffset, ParameterItems, ParameterValueColumn, ParameterValueWidth, lastKey,
                ParameterPaper, ParameterBarColour, ParameterTextColour, table());
    if (key == keys::Up) RepairShown(bar.index + 1);
    if (key == keys::Down || key == keys::Tab || key == keys::Enter) RepairShown(bar.index - 1);
    if (key == keys::End || key == keys::Home) RepairShown(before);
    if (key == keys::Home) RepairShown(1);
  }

  void RepairShown(int item) {
    if (item < 1 || item > ParameterItems) return;
    const std::size_t length = table()[static_cast<std::size_t>(item)].value.size();
    RepairParameterOverflow(s.console, s.state, item, length, bar.index, OriginalElements());
  }

  void Step() {
    MoveBar();
    if (lastKey == keys::F(2)) {
      RestoreElements();
    } else if (lastKey == keys::F(3) || lastKey == keys::F(4)) {
      applyDefaultSet(st(), lastKey == keys::F(3) ? ParDefaultSetName : QunDefaultSetName);
      DrawTable();
    } else if (lastKey == keys::F(5)) {
      readSampleParameters(s, TableFileName());
      DrawTable();
    } else if (lastKey == keys::F(6)) {
      writeSampleParameters(s, TableFileName());
      DrawTable();
    } else if (lastKey == keys::F(7)) {
      ReadSampleData();
    } else {
      EditCurrentItem();
    }
  }

  void Leave() {
    parseTable(st());
    if (st().autoSaveParameters) writeSampleParameters(s, st().parameters.sampleFileName);
    st().autoSaveParameters = false;
    s.console.Color(15, 0);
    s.console.Cls();
  }
};

}  // namespace

void showParametersScreen(Session& s) {
  ParametersScreen screen{s};
  screen.Enter();
  while (!(screen.lastKey == keys::Esc)) screen.Step();
  screen.Leave();
}

}  // namespace tolvar
