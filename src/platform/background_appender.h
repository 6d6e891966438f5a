// Hands bytes to their sinks (files being written, hashes being taken) on a thread of its own, so
// that writing them runs beside the work that makes them. Each sink gets its bytes in the order
// they were appended, in blocks; at most a few blocks wait at any time, so the memory it holds
// does not grow with what is written. Without a thread every append reaches its sink at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tolvar {

class BackgroundAppender {
 public:
  // A sink takes a block of bytes; false when it could not.
  using Sink = std::function<bool(std::string_view)>;

  explicit BackgroundAppender(bool threaded);
  ~BackgroundAppender() { Finish(); }
  BackgroundAppender(const BackgroundAppender&) = delete;
  BackgroundAppender& operator=(const BackgroundAppender&) = delete;

  // Adds a sink before the first append; returns its number.
  int AddSink(Sink sink);
  void Append(int sink, const void* bytes, std::size_t size);
  // Hands every byte appended to its sink and waits for them; true when every sink took all it was
  // given. Nothing may be appended after it.
  bool Finish();

 private:
  struct Block {
    int sink;
    std::string bytes;
  };
  void Hand(Block block);
  void Drain();

  std::vector<Sink> sinks_;
  std::vector<std::string> filling_;  // one block being filled a sink
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Block> waiting_;
  bool finishing_ = false;
  bool failed_ = false;  // written only by whoever calls the sinks
  bool finished_ = false;
  bool threaded_ = false;
  std::thread thread_;
};

}  // namespace tolvar
