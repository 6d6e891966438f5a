#include "platform/background_appender.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tolvar {
namespace {

// Every sink gets exactly its own bytes, in order, whether they go through the thread or not,
// over many blocks of pieces of every size.
TEST(BackgroundAppender, EachSinkGetsItsBytesInOrder) {
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded);
    std::vector<std::string> got(3), sent(3);
    BackgroundAppender out(threaded);
    for (std::string& sink : got)
      out.AddSink([&sink](std::string_view bytes) {
        sink.append(bytes);
        return true;
      });
    std::mt19937 random(3);
    for (int piece = 0; piece < 20000; ++piece) {
      const int sink = static_cast<int>(random() % 3);
      std::string bytes(random() % 700, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      sent[static_cast<std::size_t>(sink)] += bytes;
      out.Append(sink, bytes.data(), bytes.size());
    }
    ASSERT_TRUE(out.Finish());
    for (std::size_t s = 0; s < 3; ++s) EXPECT_TRUE(got[s] == sent[s]) << "sink " << s;
  }
}

// A sink that fails makes the whole fail, however late it fails and whoever writes.
TEST(BackgroundAppender, ASinkThatFailsIsReported) {
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded);
    BackgroundAppender out(threaded);
    std::size_t taken = 0;
    const int good = out.AddSink([](std::string_view) { return true; });
    const int full = out.AddSink([&taken](std::string_view bytes) {
      taken += bytes.size();
      return taken < 3'000'000;
    });
    const std::string block(100'000, 'x');
    for (int i = 0; i < 50; ++i) {
      out.Append(good, block.data(), block.size());
      out.Append(full, block.data(), block.size());
    }
    EXPECT_FALSE(out.Finish());
    EXPECT_FALSE(out.Finish());  // and stays so
  }
}

}  // namespace
}  // namespace tolvar
