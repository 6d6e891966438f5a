#include "platform/terminal/terminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

#include "platform/terminal/curses_wide.h"
#include <term.h>  // tputs; needs curses.h first
#include "platform/terminal/graphics_query.h"
#include "platform/terminal/key_reader.h"
#include "platform/terminal/screen_painter.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/terminal/terminal_speaker.h"
#include "platform/terminal_look.h"

namespace tolvar {

namespace {

// Esc alone answers after this many milliseconds instead of curses' default of one second.
constexpr int EscapeDelayMs = 25;

// The terminal whose session is running, for exit() called while it runs.
Terminal* openTerminal = nullptr;

void CloseAtExit() {
  if (openTerminal) openTerminal->Close();
}

// A terminal capability string, or nothing when the terminal lacks it.
const char* Capability(const char* name) {
  char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

std::string* collecting = nullptr;
int CollectByte(int byte) {
  collecting->push_back(static_cast<char>(byte));
  return byte;
}

// What a dying program writes to leave the terminal usable: attributes and colours off, the
// cursor normal, the keypad back in its own mode, the user's screen back.
std::string ResetBytes(bool cursorShapeSequence) {
  std::string bytes;
  collecting = &bytes;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) {
    if (const char* value = Capability(name)) tputs(value, 1, CollectByte);
  }
  collecting = nullptr;
  if (cursorShapeSequence) bytes += CursorShapeReset;
  // Without a separate screen, at least start the shell's prompt on a line of its own.
  if (!Capability("rmcup")) bytes += "\r\n";
  return bytes;
}

}  // namespace

class Terminal::Session {
 public:
  Session(Console& console, SCREEN* screen, const termios& saved, ScreenPainter::Abilities abilities)
      : screen_(screen), saved_(saved), painter_(console, abilities), keyboard_(painter_, reader_) {}

  void Close() {
    if (!open_) return;
    open_ = false;
    painter_.RemoveImage();
    painter_.ResetCursorShape();
    DisarmRestore();
    endwin();
    delscreen(screen_);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
    RemoveRestoreHandlers();
  }

  Keyboard& keyboard() { return keyboard_; }
  Speaker& speaker() { return speaker_; }

 private:
  SCREEN* screen_;
  termios saved_;
  bool open_ = true;
  ScreenPainter painter_;
  KeyReader reader_;
  TerminalKeyboard keyboard_;
  TerminalSpeaker speaker_;
};

std::unique_ptr<Terminal> Terminal::Open(Console& console, std::string& error) {
  if (openTerminal) {
    error = "The terminal is already open.";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "TOLVAR must run in a terminal: its input or output is redirected "
            "(without a terminal: tolvar identify, or tolvar --keys FILE).";
    return nullptr;
  }
  const char* termName = std::getenv("TERM");
  if (termName == nullptr || *termName == '\0') {
    error = "TOLVAR cannot tell which terminal this is: TERM is not set.";
    return nullptr;
  }
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    error = "TOLVAR cannot read the settings of this terminal.";
    return nullptr;
  }

  // Only the character type: numbers must keep their decimal point whatever the user's locale.
  std::setlocale(LC_CTYPE, "");
  bool unicode = std::string_view(nl_langinfo(CODESET)) == "UTF-8";

  InstallRestoreHandlers();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    RemoveRestoreHandlers();
    error = std::string("TOLVAR cannot use this terminal (TERM=") + termName + ").";
    return nullptr;
  }
  set_term(screen);
  if (!Capability("cup")) {
    endwin();
    delscreen(screen);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
    RemoveRestoreHandlers();
    error = std::string("TOLVAR cannot place the cursor on this terminal (TERM=") + termName +
            "); it needs a screen terminal such as xterm, screen or linux.";
    return nullptr;
  }

  cbreak();  // not raw: Ctrl-C stays an interrupt
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(EscapeDelayMs);

  TerminalColours colours;
  if (has_colors() && start_color() == OK) colours = {true, COLORS, COLOR_PAIRS};
  ScreenPainter::Abilities abilities{ChooseColourDepth(colours), unicode, TakesCursorShapeSequence(termName)};
  ArmRestore(STDIN_FILENO, STDOUT_FILENO, saved, ResetBytes(abilities.cursorShapeSequence));
  abilities.graphics = DetectGraphicsProtocol(STDIN_FILENO, STDOUT_FILENO, termName);

  auto session = std::make_unique<Session>(console, screen, saved, abilities);
  std::unique_ptr<Terminal> terminal(new Terminal(std::move(session)));
  static bool atExitSet = false;
  if (!atExitSet) atExitSet = std::atexit(CloseAtExit) == 0;
  openTerminal = terminal.get();
  return terminal;
}

Terminal::Terminal(std::unique_ptr<Session> session) : session_(std::move(session)) {}

Terminal::~Terminal() { Close(); }

void Terminal::Close() {
  session_->Close();
  if (openTerminal == this) openTerminal = nullptr;
}

Keyboard& Terminal::keyboard() { return session_->keyboard(); }

Speaker& Terminal::speaker() { return session_->speaker(); }

}  // namespace tolvar
