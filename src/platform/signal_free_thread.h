// A thread that never answers a signal: it is started with every signal blocked, so that none can
// reach it even in its first instant, and the signals stay the starting thread's to answer (the
// interrupts, and the terminal's resizes, which wake its blocking key read only there).
#pragma once

#include <pthread.h>

#include <csignal>
#include <thread>
#include <utility>

namespace tolvar {

// Throws std::system_error, as std::thread does, when no thread can be started.
template <typename Function>
std::thread SignalFreeThread(Function&& function) {
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  try {
    std::thread thread(std::forward<Function>(function));
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return thread;
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw;
  }
}

}  // namespace tolvar
