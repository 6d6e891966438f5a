#include "platform/terminal/terminal_restore.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/interrupt.h"

namespace tolvar {

namespace {

constexpr std::array<int, 9> EndingSignals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                               SIGBUS,  SIGFPE,  SIGILL, SIGABRT};

// Everything the handler touches is prepared in advance: it may only make async-signal-safe calls.
volatile std::sig_atomic_t armed = 0;
int inFd = STDIN_FILENO;
int outFd = STDOUT_FILENO;
termios savedTermios{};
char resetBytes[1024];
std::size_t resetLength = 0;
std::array<struct sigaction, EndingSignals.size()> found{};
bool installed = false;

void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void OnEndingSignal(int signal) {
  // An interrupt is left to the program's next key wait or poll, which ends it as Quit does; a
  // second one, or any other ending signal, restores the terminal and ends the program at once.
  if (armed && IsInterruptSignal(signal) && RecordInterrupt(signal)) return;
  if (armed) {
    armed = 0;
    WriteAll(outFd, resetBytes, resetLength);
    tcsetattr(inFd, TCSADRAIN, &savedTermios);
  }
  // Die of the same signal, so that the exit status tells what happened.
  EndBySignal(signal);
}

}  // namespace

void InstallRestoreHandlers() {
  if (installed) return;
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : EndingSignals) sigaddset(&action.sa_mask, signal);  // one restore at a time
  for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
    sigaction(EndingSignals[i], nullptr, &found[i]);
    // A signal the program was started to ignore (nohup) stays ignored.
    if (found[i].sa_handler != SIG_IGN) sigaction(EndingSignals[i], &action, nullptr);
  }
  installed = true;
}

void ArmRestore(int in, int out, const termios& saved, std::string_view bytes) {
  armed = 0;
  inFd = in;
  outFd = out;
  savedTermios = saved;
  resetLength = std::min(bytes.size(), sizeof resetBytes);
  std::memcpy(resetBytes, bytes.data(), resetLength);
  armed = 1;
}

void DisarmRestore() { armed = 0; }

void RemoveRestoreHandlers() {
  if (!installed) return;
  armed = 0;
  for (std::size_t i = 0; i < EndingSignals.size(); ++i) sigaction(EndingSignals[i], &found[i], nullptr);
  installed = false;
}

}  // namespace tolvar
