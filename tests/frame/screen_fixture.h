// A whole session on the scripted front end, for tests that run screens and read the cells.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frame/session.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/scripted_front_end.h"
#include "platform/temp_folder.h"

namespace tolvar::testing {

// The memory console, a key script, a clock that only moves when told, a speaker that counts,
// and files in a temporary working folder, joined in one session.
struct ScreenRig {
  TempFolder folder;
  Console console;
  ScriptedKeyboard keyboard;
  ScriptedClock clock;
  RecordingSpeaker speaker;
  Files files{folder.path.string()};
  Session session{console, keyboard, clock, speaker, files, {}};
  // The rows as the program last presented them (at a key wait or a pause): what a user saw.
  std::vector<std::string> presented = std::vector<std::string>(Console::Rows + 1);

  ScreenRig() {
    keyboard.onPresent = [this] {
      for (int row = 1; row <= Console::Rows; ++row) presented[static_cast<std::size_t>(row)] = console.RowText(row);
    };
  }
  ScreenRig(const ScreenRig&) = delete;
  ScreenRig& operator=(const ScreenRig&) = delete;

  // `length` characters of a presented row from a column.
  std::string Seen(int row, int col, int length) const {
    return presented[static_cast<std::size_t>(row)].substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(length));
  }

  // Queues keys: "12<Enter><F1>" (see ParseKeyScript).
  void Keys(std::string_view script) { keyboard.Add(script); }

  // Runs a screen until it returns or its key script runs out; true when it returned.
  template <typename Screen>
  bool Run(Screen&& screen) {
    try {
      screen();
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  // `length` characters of a row from a column.
  std::string Text(int row, int col, int length) const { return console.RowText(row).substr(col - 1, length); }

  // The path of a file in the working folder.
  std::filesystem::path PathOf(std::string_view name) const { return folder.path / name; }
};

// Base of TEST_F fixtures: every test gets its own rig.
class ScreenTest : public ::testing::Test, public ScreenRig {
 protected:
  using ScreenRig::Run;  // not the Test's own Run
};

}  // namespace tolvar::testing
