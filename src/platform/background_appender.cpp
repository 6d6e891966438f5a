#include "platform/background_appender.h"

#include <system_error>
#include <utility>

#include "platform/signal_free_thread.h"

namespace tolvar {

namespace {

// Blocks of 1 MiB, at most four waiting: large enough that handing one over costs nothing next
// to writing it.
constexpr std::size_t BlockBytes = 1 << 20;
constexpr std::size_t MostWaiting = 4;

}  // namespace

BackgroundAppender::BackgroundAppender(bool threaded) : threaded_(threaded) {}

int BackgroundAppender::AddSink(Sink sink) {
  sinks_.push_back(std::move(sink));
  filling_.emplace_back();
  return static_cast<int>(sinks_.size()) - 1;
}

void BackgroundAppender::Append(int sink, const void* bytes, std::size_t size) {
  if (finished_) return;
  std::string& block = filling_[static_cast<std::size_t>(sink)];
  block.append(static_cast<const char*>(bytes), size);
  if (block.size() >= BlockBytes) Hand({sink, std::exchange(block, {})});
}

void BackgroundAppender::Hand(Block block) {
  if (!threaded_) {
    if (!failed_ && !sinks_[static_cast<std::size_t>(block.sink)](block.bytes)) failed_ = true;
    return;
  }
  if (!thread_.joinable()) {
    try {
      thread_ = SignalFreeThread([this] { Drain(); });
    } catch (const std::system_error&) {
      threaded_ = false;  // without a thread the blocks are written here
      Hand(std::move(block));
      return;
    }
  }
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return waiting_.size() < MostWaiting; });
  waiting_.push_back(std::move(block));
  changed_.notify_all();
}

void BackgroundAppender::Drain() {
  for (;;) {
    Block block;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return !waiting_.empty() || finishing_; });
      if (waiting_.empty()) return;
      block = std::move(waiting_.front());
      waiting_.pop_front();
      changed_.notify_all();
    }
    // After a failure the rest is dropped: the whole result is given up anyway.
    if (!failed_ && !sinks_[static_cast<std::size_t>(block.sink)](block.bytes)) failed_ = true;
  }
}

bool BackgroundAppender::Finish() {
  if (finished_) return !failed_;
  for (std::size_t s = 0; s < filling_.size(); ++s)
    if (!filling_[s].empty()) Hand({static_cast<int>(s), std::exchange(filling_[s], {})});
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      finishing_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  finished_ = true;
  return !failed_;
}

}  // namespace tolvar
