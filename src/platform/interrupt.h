// Interrupts: SIGINT, SIGTERM and SIGHUP end the program the way Quit does, at its next key
// wait or poll, instead of killing it with its working files left behind.
#pragma once

namespace tolvar {

// Unwinds every screen from the key wait or poll that found a recorded interrupt. Not a
// std::exception, so that nothing on the way catches it by mistake.
struct ProgramInterrupted {
  int signal = 0;
};

// SIGINT, SIGTERM and SIGHUP: the signals the program leaves in good order.
bool IsInterruptSignal(int signal);

// Records an interrupt; safe in a signal handler. False when one was recorded already and this
// one is not a hang-up: the user asked twice, and the caller ends the program at once.
bool RecordInterrupt(int signal) noexcept;
// The recorded interrupt's signal, or 0.
int PendingInterrupt() noexcept;
// Throws ProgramInterrupted when an interrupt is recorded. Called by every key wait and poll.
void ThrowIfInterrupted();
// Forgets the recorded interrupt.
void ClearInterrupt() noexcept;

// For the front ends without a terminal: the interrupt signals are recorded from now on; a
// second one ends the program at once. Signals the program was started to ignore stay ignored.
void CatchInterrupts();
// Ends the program by the signal, so that its parent sees what ended it (128 + signal in a shell).
[[noreturn]] void EndBySignal(int signal);

}  // namespace tolvar
