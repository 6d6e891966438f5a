// How many threads the program may keep busy at once: TOLVAR_THREADS (1 to 64) when set, the
// machine's processors otherwise, or what a command's --threads gave. 1 keeps all the work on the
// thread that asked for it.
#pragma once

namespace tolvar {

inline constexpr int MostWorkerThreads = 64;

int WorkerThreads();
// Overrides TOLVAR_THREADS until set again (n is kept within 1 to MostWorkerThreads; 0 takes the
// override back); gives the override it replaced, 0 for none.
int SetWorkerThreads(int n);
// The count a text gives ("1" to "64"), or 0 when it gives none.
int WorkerThreadsOf(const char* text);

}  // namespace tolvar
