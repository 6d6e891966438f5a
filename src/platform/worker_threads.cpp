/*
 * Settles the thread count by precedence: the override in chosen, then the environment variable,
 * then the processor count, looked up afresh on each call.
 */
#include "platform/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace tolvar {

namespace {

std::atomic<int> chosen{0};

}  // namespace

int WorkerThreadsOf(const char* text) {
  if (!text) return 0;
  int n = 0;
  const char* end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, n);
  // The entire text must be the number: "8x", " 8" and "65" all give 0.
  if (error != std::errc() || at != end || at == text || n < 1 || n > MostWorkerThreads) return 0;
  return n;
}

int WorkerThreads() {
  if (const int n = chosen.load(std::memory_order_relaxed)) return n;
  if (const int n = WorkerThreadsOf(std::getenv("TOLVAR_THREADS"))) return n;
  const unsigned processors = std::thread::hardware_concurrency();
  // The processor count is 0 when unknown, which the clamp raises to 1.
  return std::clamp(static_cast<int>(processors), 1, MostWorkerThreads);
}

int SetWorkerThreads(int n) {
  return chosen.exchange(n == 0 ? 0 : std::clamp(n, 1, MostWorkerThreads), std::memory_order_relaxed);
}

}  // namespace tolvar
