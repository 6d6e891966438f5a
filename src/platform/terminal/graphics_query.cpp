/*
 * Chooses the graphics protocol from the environment override, then the terminal's name, and only
 * then by asking the terminal itself. The question is written out and the replies are gathered
 * until they are complete, the time is up or reading fails; whatever was understood by then
 * decides.
 */
#include "platform/terminal/graphics_query.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace tolvar {
namespace {

constexpr auto AnswerWait = std::chrono::seconds(1);

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

GraphicsAnswers AskTerminal(int inFd, int outFd) {
  GraphicsAnswers answers;
  if (!WriteAll(outFd, GraphicsQuery())) return answers;
  const auto deadline = std::chrono::steady_clock::now() + AnswerWait;
  std::string replies;
  // The deadline is fixed before the loop, so a slow trickle of bytes cannot extend the wait:
  // after 400 ms, poll gets at most 600.
  while (!answers.complete) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd input{inFd, POLLIN, 0};
    if (poll(&input, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[256];
    const ssize_t got = read(inFd, buffer, sizeof buffer);
    if (got <= 0) break;
    replies.append(buffer, static_cast<std::size_t>(got));
    // A reply can arrive split over several reads, so the whole text so far is parsed again each
    // time.
    answers = ReadGraphicsAnswers(replies);
  }
  return answers;
}

}  // namespace

GraphicsProtocol DetectGraphicsProtocol(int inFd, int outFd, std::string_view term) {
  if (auto forced = GraphicsOverride(std::getenv("TOLVAR_GRAPHICS"))) return *forced;
  if (term == "linux" || term.starts_with("linux-")) return GraphicsProtocol::Symbols;
  const GraphicsAnswers answers = AskTerminal(inFd, outFd);
  // A late answer must not reach the program as keys.
  tcflush(inFd, TCIFLUSH);
  return ChooseGraphicsProtocol(std::nullopt, answers);
}

}  // namespace tolvar
