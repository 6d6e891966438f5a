// Chooses the front end: the interactive terminal, or a key script run without a terminal.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "frame/session.h"
#include "identify/identify_command.h"
#include "peaks/peaks_command.h"
#include "platform/clock.h"
#include "platform/command_input.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/interrupt.h"
#include "platform/printable_text.h"
#include "platform/screen_png.h"
#include "platform/scripted_front_end.h"
#include "platform/terminal/terminal.h"
#include "plot/render_command.h"
#include "program/main_menu.h"
#include "standards/import_cif_command.h"
#include "standards/import_jcpds_command.h"

namespace {

constexpr const char* kUsage =
    "usage: tolvar                 the interactive program (needs a terminal of 80 x 25 or more)\n"
    "       tolvar --keys FILE [--png PICTURE]\n"
    "                              runs the program on the keys of FILE and prints the screen it\n"
    "                              shows when the keys run out, with --png also saved as a picture\n"
    "                              (see docs/key-scripts.md)\n"
    "       tolvar identify SAMPLE --db DATABASE [--par PARAMETER_FILE] [--json]\n"
    "                              identifies the phases of SAMPLE in DATABASE, fully automatically,\n"
    "                              and quantifies them (adiabatic principle); see docs/identify.md\n"
    "       tolvar import-jcpds [--rir VALUE] FILE... -o DATABASE [--append]\n"
    "                              turns JCPDS reference files into a standards data base; see\n"
    "                              docs/import-jcpds.md\n"
    "       tolvar import-cif FILE... -o DATABASE [--append] [--wavelength W] [--dmin D]\n"
    "                 [--geometry bragg-brentano|debye-scherrer] [--monochromator ANGLE]\n"
    "                 [--min-intensity P]\n"
    "                              turns crystal structures (CIF) into a standards data base with\n"
    "                              calculated patterns and RIRs; see docs/import-cif.md\n"
    "       tolvar peaks SCAN... [-o OUT.DI] [--wavelength W] [--intensity height|area] [--sigma S]\n"
    "                    [--range A:B] [--plot OUT.png|OUT.svg] [--json]\n"
    "                              finds the peaks of measured scans (Bruker RAW, XRDML, GSAS, ...)\n"
    "                              and writes them as sample files; see docs/peaks.md\n"
    "       tolvar render PLOTFILE -o OUT.svg|OUT.png\n"
    "                              draws a plot file (.HP4, .HP3, .HPM, .HPC) as a picture; see\n"
    "                              docs/render.md\n"
    "       tolvar --help | --version\n";

constexpr const char* kVersion = "tolvar 0.1\n";

// Far beyond any script a person or a test writes.
constexpr std::uintmax_t kMaxKeyScriptBytes = 16u << 20;

int RunInteractive() {
  tolvar::Console console;
  std::string error;
  std::unique_ptr<tolvar::Terminal> terminal = tolvar::Terminal::Open(console, error);
  if (!terminal) {
    std::fprintf(stderr, "tolvar: %s\n", error.c_str());
    return 2;
  }
  tolvar::SystemClock clock;
  tolvar::Files files;
  files.SetScreenNames(true);
  tolvar::Session session{console, terminal->keyboard(), clock, terminal->speaker(), files, {}};
  try {
    tolvar::RunProgram(session);
  } catch (const tolvar::ProgramInterrupted& interrupt) {
    terminal->Close();
    tolvar::EndBySignal(interrupt.signal);
  } catch (const std::exception& e) {
    terminal->Close();
    std::fprintf(stderr, "tolvar: stopped on an internal error: %s\n", e.what());
    return 1;
  }
  terminal->Close();
  // An interrupt that came as the user quit: the working files are gone already.
  if (int signal = tolvar::PendingInterrupt()) tolvar::EndBySignal(signal);
  return 0;
}

int RunKeyScript(const char* path, const char* picture) {
  // A device, a pipe or a folder is refused: it could block, never end, or be no script at all.
  std::string text;
  if (std::string why = tolvar::ReadCommandInput(path, kMaxKeyScriptBytes, "key script", text); !why.empty()) {
    std::fprintf(stderr, "tolvar: cannot read the key script %s: %s\n", tolvar::PrintableText(path).c_str(), why.c_str());
    return 2;
  }
  tolvar::ScriptedKeyboard keyboard;
  try {
    keyboard.Add(text);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "tolvar: %s: %s\n", tolvar::PrintableText(path).c_str(), tolvar::PrintableText(e.what()).c_str());
    return 2;
  }
  tolvar::Console console;
  tolvar::SystemClock clock;
  tolvar::RecordingSpeaker speaker;
  // Typed file names go to the file system in the locale's encoding, as in the terminal.
  std::setlocale(LC_CTYPE, "");
  tolvar::Files files;
  files.SetScreenNames(true);
  tolvar::Session session{console, keyboard, clock, speaker, files, {}};
  tolvar::RunProgramOnScript(session);
  // The cells hold texts from files (titles, elements) byte for byte: none may act on the terminal.
  for (int row = 1; row <= tolvar::Console::Rows; ++row) {
    std::string text = console.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    std::printf("%s\n", tolvar::PrintableText(text).c_str());
  }
  tolvar::Files commandLineFiles;  // the picture's name is given as the command line gives it
  if (picture && tolvar::SaveSurfacePng(console, commandLineFiles, picture) != 0) {
    std::fprintf(stderr, "tolvar: cannot write the picture %s\n", picture);
    return 4;
  }
  return 0;
}

// A command without a terminal. Ctrl-C, SIGTERM or a hang-up stop it at a point where it
// leaves no working file behind.
int RunCommand(int (*command)(const std::vector<std::string>&, std::ostream&, std::ostream&),
               std::vector<std::string> args) {
  tolvar::CatchInterrupts();
  int status = 0;
  try {
    status = command(args, std::cout, std::cerr);
  } catch (const tolvar::ProgramInterrupted& interrupt) {
    std::cout.flush();
    tolvar::EndBySignal(interrupt.signal);
  }
  std::cout.flush();
  if (int signal = tolvar::PendingInterrupt()) tolvar::EndBySignal(signal);
  return status;
}

// Usage text: on stdout when asked for, on stderr (status 2) after bad usage.
int Usage(bool asked) {
  std::fputs(kUsage, asked ? stdout : stderr);
  return asked ? 0 : 2;
}

int Run(int argc, char** argv) {
  if (argc == 1) return RunInteractive();
  const bool alone = argc == 2;
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) return Usage(alone);
  if (std::strcmp(argv[1], "--version") == 0) {
    if (!alone) return Usage(false);
    std::fputs(kVersion, stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "--keys") == 0 && argc == 3) return RunKeyScript(argv[2], nullptr);
  if (std::strcmp(argv[1], "--keys") == 0 && argc == 5 && std::strcmp(argv[3], "--png") == 0)
    return RunKeyScript(argv[2], argv[4]);
  if (std::strcmp(argv[1], "identify") == 0)
    return RunCommand(tolvar::RunIdentifyCommand, std::vector<std::string>(argv + 2, argv + argc));
  if (std::strcmp(argv[1], "import-jcpds") == 0)
    return RunCommand(tolvar::RunImportJcpdsCommand, std::vector<std::string>(argv + 2, argv + argc));
  if (std::strcmp(argv[1], "import-cif") == 0)
    return RunCommand(tolvar::RunImportCifCommand, std::vector<std::string>(argv + 2, argv + argc));
  if (std::strcmp(argv[1], "peaks") == 0)
    return RunCommand(tolvar::RunPeaksCommand, std::vector<std::string>(argv + 2, argv + argc));
  if (std::strcmp(argv[1], "render") == 0)
    return RunCommand(tolvar::RunRenderCommand, std::vector<std::string>(argv + 2, argv + argc));
  return Usage(false);
}

}  // namespace

int main(int argc, char** argv) {
  // The last line of defence: whatever escapes a front end is said in one line, never an abort.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "tolvar: stopped on an internal error: %s\n", tolvar::PrintableText(e.what()).c_str());
  } catch (...) {
    std::fflush(stdout);
    std::fputs("tolvar: stopped on an internal error\n", stderr);
  }
  return 1;
}
