#include "platform/interrupt.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "frame/start_up.h"
#include "identify/generated_mixture.h"
#include "identify/identify_command.h"
#include "program/main_menu.h"
#include "screen_fixture.h"

namespace tolvar {
namespace {

namespace fs = std::filesystem;

TEST(Interrupt, TheFirstIsRecordedAndOnlyAHangUpMayComeAgain) {
  ClearInterrupt();
  EXPECT_NO_THROW(ThrowIfInterrupted());
  EXPECT_TRUE(RecordInterrupt(SIGTERM));
  EXPECT_EQ(PendingInterrupt(), SIGTERM);
  EXPECT_FALSE(RecordInterrupt(SIGINT));   // the user insists: end at once
  EXPECT_FALSE(RecordInterrupt(SIGTERM));
  EXPECT_TRUE(RecordInterrupt(SIGHUP));    // terminal and shell both send one
  EXPECT_EQ(PendingInterrupt(), SIGTERM);  // the first one stays
  try {
    ThrowIfInterrupted();
    ADD_FAILURE() << "no ProgramInterrupted";
  } catch (const ProgramInterrupted& interrupt) {
    EXPECT_EQ(interrupt.signal, SIGTERM);
  }
  ClearInterrupt();
  EXPECT_EQ(PendingInterrupt(), 0);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) EXPECT_TRUE(IsInterruptSignal(signal)) << signal;
  for (int signal : {SIGQUIT, SIGSEGV, SIGWINCH, SIGTSTP}) EXPECT_FALSE(IsInterruptSignal(signal)) << signal;
}

TEST(InterruptDeathTest, CaughtOnceAndEndedByTheSecond) {
  EXPECT_EXIT(
      {
        CatchInterrupts();
        raise(SIGINT);
        if (PendingInterrupt() != SIGINT) _exit(3);
        raise(SIGINT);
        _exit(4);
      },
      ::testing::KilledBySignal(SIGINT), "");
}

TEST(InterruptDeathTest, AnIgnoredSignalStaysIgnored) {
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        CatchInterrupts();
        raise(SIGHUP);
        _exit(PendingInterrupt() == 0 ? 0 : 5);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(InterruptDeathTest, EndBySignalEndsEvenWhenTheSignalIsBlocked) {
  EXPECT_EXIT(
      {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGTERM);
        sigprocmask(SIG_BLOCK, &blocked, nullptr);
        signal(SIGTERM, SIG_IGN);
        EndBySignal(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

// Keys from a script; the interrupt comes at the given poll of a search, or when a screen waits
// for a key after the script has run out. The working files present at that moment are noted.
class InterruptingUser : public Keyboard {
 public:
  InterruptingUser(ScriptedKeyboard& keys, const fs::path& folder, int signal, int atPoll)
      : keys_(keys), folder_(folder), signal_(signal), atPoll_(atPoll) {}

  std::optional<Key> Poll() override {
    if (++polls == atPoll_) Interrupt();
    return std::nullopt;
  }
  Key Wait() override {
    if (keys_.Remaining() == 0) Interrupt();
    return keys_.Wait();
  }
  bool WaitUntilKeyOrTimeout(double seconds) override { return keys_.WaitUntilKeyOrTimeout(seconds); }

  int polls = 0;
  std::set<std::string> filesAtInterrupt;

 private:
  void Interrupt() {
    for (const auto& entry : fs::directory_iterator(folder_)) filesAtInterrupt.insert(entry.path().filename().string());
    RecordInterrupt(signal_);
    ThrowIfInterrupted();
  }

  ScriptedKeyboard& keys_;
  fs::path folder_;
  int signal_;
  int atPoll_;
};

// A generated data base of 300 phases and a sample of three of them, in the working folder.
class InterruptCleanupTest : public testing::ScreenTest {
 protected:
  void SetUp() override {
    ClearInterrupt();
    StartUp(session);
    std::string error;
    ASSERT_FALSE(testing::WriteGeneratedMixture(session, 300, {40, 150, 260}, {1, 1, 1}, error).empty()) << error;
  }
  void TearDown() override { ClearInterrupt(); }

  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path)) names.insert(entry.path().filename().string());
    return names;
  }
};

TEST_F(InterruptCleanupTest, TheWorkingFilesGoAsAtQuitWhereverTheInterruptComes) {
  const std::set<std::string> working = {"ZDATA.BIN", "TOLVAR.CON", "MIX.CAN", "MIX.DB1"};
  const struct {
    const char* keys;
    int atPoll;        // 0: at the key wait after the keys
    int signal;
    int workingFiles;  // how many of the working files were there when it came
    const char* where;
  } cases[] = {
      {"9", 0, SIGINT, 1, "main menu"},
      {"33MIX.DI<Enter>o<Enter>GEN.DB<Enter><Esc>", 120, SIGTERM, 2, "in the middle of a search"},
      {"33MIX.DI<Enter>o<Enter>GEN.DB<Enter><Esc>", 0, SIGHUP, 4, "final screen of the run"},
      {"33MIX.DI<Enter>o<Enter>GEN.DB<Enter><Esc> ", 0, SIGHUP, 4, "quantification screen"},
      {"32MIX.DI<Enter>o<Enter>GEN.DB<Enter><Esc>", 0, SIGINT, 4, "candidate screen"},
  };
  for (const auto& c : cases) {
    ClearInterrupt();
    InterruptingUser user(keyboard, folder.path, c.signal, c.atPoll);
    Session s{console, user, clock, speaker, files, {}};
    keyboard.Add(c.keys);
    int ended = 0;
    try {
      RunProgram(s);
    } catch (const ProgramInterrupted& interrupt) {
      ended = interrupt.signal;
    }
    EXPECT_EQ(ended, c.signal) << c.where;
    int present = 0;
    for (const std::string& name : working) present += static_cast<int>(user.filesAtInterrupt.count(name));
    EXPECT_EQ(present, c.workingFiles) << c.where;
    // The sample's parameter file is no working file: it stays once the parameters screen wrote it.
    std::set<std::string> left = Files();
    left.erase("MIX.PAR");
    EXPECT_EQ(left, (std::set<std::string>{"GEN.DB", "MIX.DI"})) << c.where;
    if (c.atPoll > 0) {
      EXPECT_EQ(s.state.phasesSearched, c.atPoll - 1) << c.where;
    }
    fs::remove(PathOf("MIX.PAR"));
  }
}

// `tolvar identify` works in a folder of its own under TMPDIR: an interrupt in its search takes
// the folder with it.
TEST_F(InterruptCleanupTest, TheIdentifyCommandLeavesNoWorkingFolder) {
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  fs::create_directory(PathOf("tmp"));
  setenv("TMPDIR", PathOf("tmp").c_str(), 1);
  // One sample, and several identified at once on threads of their own.
  const std::string sample = PathOf("MIX.DI").string(), database = PathOf("GEN.DB").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{sample, "--db", database}, {sample, sample, sample, "--db", database, "--jobs", "2"}}) {
    RecordInterrupt(SIGTERM);
    std::ostringstream out, err;
    EXPECT_THROW(RunIdentifyCommand(args, out, err), ProgramInterrupted) << args.size();
    ClearInterrupt();
    EXPECT_EQ(out.str(), "");
  }
  if (old) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_TRUE(fs::is_empty(PathOf("tmp")));
}

}  // namespace
}  // namespace tolvar
