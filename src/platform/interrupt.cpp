#include "platform/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace tolvar {

namespace {

// Read by every thread that polls, set in a signal handler: a lock-free atomic is safe for both.
std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnInterrupt(int signal) {
  if (!RecordInterrupt(signal)) EndBySignal(signal);
}

}  // namespace

bool IsInterruptSignal(int signal) { return signal == SIGINT || signal == SIGTERM || signal == SIGHUP; }

bool RecordInterrupt(int signal) noexcept {
  int none = 0;
  if (pending.compare_exchange_strong(none, signal)) return true;
  // A hang-up comes twice, from the terminal and from the shell: that is no user insisting.
  return signal == SIGHUP;
}

int PendingInterrupt() noexcept { return pending; }

void ThrowIfInterrupted() {
  if (int signal = pending.load(); signal != 0) throw ProgramInterrupted{signal};
}

void ClearInterrupt() noexcept { pending.store(0); }

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction found {};
    sigaction(signal, nullptr, &found);
    if (found.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  }
}

// Async-signal-safe: also called from a handler.
void EndBySignal(int signal) {
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);  // a signal the process could not die of
}

}  // namespace tolvar
