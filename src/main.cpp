// Chooses the front end: the interactive terminal, or a key script run without a terminal.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/main_menu.h"
#include "frame/session.h"
#include "identify/identify_command.h"
#include "peaks/peaks_command.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/interrupt.h"
#include "platform/screen_png.h"
#include "platform/scripted_front_end.h"
#include "platform/terminal/terminal.h"
#include "plot/render_command.h"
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
    "       tolvar peaks SCAN... [-o OUT.DI] [--wavelength W] [--intensity height|area] [--sigma S]\n"
    "                    [--range A:B] [--plot OUT.png|OUT.svg] [--json]\n"
    "                              finds the peaks of measured scans (Bruker RAW, XRDML, GSAS, ...)\n"
    "                              and writes them as sample files; see docs/peaks.md\n"
    "       tolvar render PLOTFILE -o OUT.svg|OUT.png\n"
    "                              draws a plot file (.HP4, .HP3, .HPM, .HPC) as a picture; see\n"
    "                              docs/render.md\n"
    "       tolvar --help | --version\n";

constexpr const char* kVersion = "tolvar 0.1\n";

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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tolvar: cannot read the key script %s\n", path);
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  tolvar::ScriptedKeyboard keyboard;
  try {
    keyboard.Add(text.str());
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "tolvar: %s: %s\n", path, e.what());
    return 2;
  }
  tolvar::Console console;
  tolvar::SystemClock clock;
  tolvar::RecordingSpeaker speaker;
  tolvar::Files files;
  tolvar::Session session{console, keyboard, clock, speaker, files, {}};
  try {
    tolvar::RunProgram(session);
  } catch (const tolvar::ScriptEnded&) {
  }
  std::printf("%s\n", console.ScreenText().c_str());
  if (picture && tolvar::SaveSurfacePng(console, files, picture) != 0) {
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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return RunInteractive();
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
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
  if (std::strcmp(argv[1], "peaks") == 0)
    return RunCommand(tolvar::RunPeaksCommand, std::vector<std::string>(argv + 2, argv + argc));
  if (std::strcmp(argv[1], "render") == 0)
    return RunCommand(tolvar::RunRenderCommand, std::vector<std::string>(argv + 2, argv + argc));
  std::fputs(kUsage, stderr);
  return 2;
}
