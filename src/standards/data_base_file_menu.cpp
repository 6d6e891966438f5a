#include "standards/data_base_file_menu.h"

#include <cmath>
#include <string>

#include "data/typed_answer.h"
#include "frame/session.h"
#include "standards/data_base_dialogs.h"

namespace tolvar {

namespace {

constexpr int Width = 47;

std::string Padded(std::string_view text) {
  std::string line(text);
  line.resize(Width, ' ');
  return line;
}

}  // namespace

void DataBaseFileMenu(Session& s) {
  SessionState& st = s.state;
  Console& console = s.console;
  st.inputMark = true;
  PrintAt(console, 8, 10, Padded(" 1- CREATE New Standards Data-Base File."), 15, 1);
  PrintAt(console, 9, 10, Padded(" 2- APPEND to Present Standards Data-Base File."), 15, 1);
  PrintAt(console, 10, 10, Padded(" 3- Quit."), 15, 1);
  console.Locate(11, 10);
  console.Color(15, 4);
  const double choice =
      AskNumbers(console, s.keyboard, s.speaker, "Input value corresponding to your choice:      ", PromptForm::Plain, 1)
          .front();
  console.Color(15, 0);
  console.NewLine();
  const double rounded = std::nearbyint(choice);
  if (rounded == 1) CreateDataBaseDialog(s);
  if (rounded == 2) AppendDataBaseDialog(s);
  st.inputMark = false;
}

}  // namespace tolvar
