#include "data/phase_cache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string_view>

#include <gtest/gtest.h>

#include "data/cache_environment.h"
#include "data/element_mask.h"
#include "data/phase_cache_builder.h"
#include "data/phase_cache_location.h"
#include "data/phase_source.h"
#include "frame/screen_fixture.h"
#include "gen/database_writer.h"
#include "platform/content_hash.h"
#include "science/element_list.h"

namespace tolvar {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnvironment;
using testing::TempFolder;

TEST(ContentHash, GivesTheXxh64Values) {
  EXPECT_EQ(ContentHash(""), 0xEF46DB3751D8E999ULL);
  EXPECT_EQ(ContentHash("a"), 0xD24EC4F1A98C6E5BULL);
  EXPECT_EQ(ContentHash("abc"), 0x44BC2CF5AD770999ULL);
  EXPECT_EQ(ContentHash("Nobody inspects the spammish repetition"), 0xFBCEA83C8A378BF1ULL);
}

// The mask rule decides exactly as the text rule of the element filter, for every list it covers;
// a list it does not cover is said to be so.
TEST(ElementMask, DecidesAsTheTextRule) {
  struct Case {
    const char* list;
    const char* elements;
  };
  const Case cases[] = {{"C", "CA O"}, {"CA", "C A"}, {"O", "CO"}, {"CO", "C O"}, {"S", "AS"},
                        {"H", "TH"},   {"N", "MN"},   {"I", ""},   {"FE", "F E"}, {"AC", "CA C"}};
  for (const Case& c : cases) {
    std::string text = c.list;
    std::vector<std::string> list;
    ParseElements(list, text);
    ElementMask mask;
    ASSERT_TRUE(ElementMaskOfList(list, mask)) << c.list;
    EXPECT_EQ(mask.Shares(ElementMaskOfText(c.elements)), ElementListMatches(list, c.elements))
        << c.list << " in " << c.elements;
  }
  // Random element texts and lists, letters, blanks and a few other bytes.
  std::mt19937 random(7);
  const std::string alphabet = "ABCDEFGHIKLMNOPRSTUVWXYZ  abc1,";
  auto text = [&](int most) {
    std::string t;
    for (int i = static_cast<int>(random() % most); i > 0; --i) t += alphabet[random() % alphabet.size()];
    return t;
  };
  int covered = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string listText = text(8), elements = text(14);
    std::vector<std::string> list;
    ParseElements(list, listText);
    ElementMask mask;
    if (!ElementMaskOfList(list, mask)) {
      // Only a symbol that is none of the mask's is refused.
      EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const std::string& s) {
        for (std::size_t k = 0; k < MaskSymbolCount; ++k)
          if (MaskSymbol(k) == s) return false;
        return true;
      }));
      continue;
    }
    ++covered;
    ASSERT_EQ(mask.Shares(ElementMaskOfText(elements)), ElementListMatches(list, elements))
        << "[" << listText << "] in [" << elements << "]";
  }
  EXPECT_GT(covered, 2000);
}

// Records the text reader reports problems on, among sound ones, written as the program's users
// and other programs have written them.
const char* const DamagedRecords =
    "71-0001\r\nCA O\r\nLIME\r\n 3 1.5406 0 2.77\r\n2.77,100,7,2.40,50,5,1.70,30,3\r\n"
    "71-0002\r\nSI O\r\n\"QUARTZ, BAD\"\r\n 3 1.5406 0 4.26\r\n4.26,30,5,3.3x4,100,7,1.82,14,3\r\n"
    "71-0003\r\nNA CL\r\nHALITE, TOO FEW LINES\r\n 5 1.5406 0 2.82\r\n2.82,100,7,1.99,55,5\r\n"
    "71-0004\r\nFE\r\nIRON\r\n abc 1.5406 0 2.03\r\n2.03,100,7\r\n"
    "71-0005\r\nAL O\r\nCORUNDUM\r\n -2 1.5406 0 2.09\r\n2.09,100,7\r\n"
    "\r\n   \r\n71-0006\r\nMG O\r\nPERICLASE\r\n 2.7 1.5406 0 2.11\r\n2.11,100,7,1.49,52,5,1.2,30,0,9,9\r\n"
    "71-0007\r\nK CL\r\nSYLVITE\r\n 4 1.5406 1.2 3.15\r\n3.15,100,7,2.22,\r\n59,5,1.82 , 23 , 3\r\n1.57,12,0\r\n"
    "71-0008\r\nZN S\r\nSPHALERITE\r\n 2 1.5406 0 3.12\r\n3.12,1e40,7,1.91,51,5\r\n"
    "71-0009\r\nC\r\nGRAPHITE\r\n 2 1.5406 0 3.35\r\n3.35,100,7,,,\r\n"
    "71-0010\r\nBA S O\r\nBARITE\r\n 1E20 1.5406 0 3.44\r\n3.44,100,7\r\n"
    "71-0011\r\nCU\r\nCOPPER\r\n 2 1.5406 0 2.08\r\n2.08,100,7,1.80,46,5\r\n";

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Bits(float value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", std::bit_cast<std::uint32_t>(value));
  return text;
}

// Everything a reader of the source sees, taking each record's lines in a way drawn from `seed`:
// skipped, read under one of several filters (also through the text reader the source hands
// out), or read twice.
std::string Trace(const fs::path& database, std::uint64_t seed, bool* readingCache = nullptr) {
  Files files;
  PhaseSource source;
  std::ostringstream out;
  out << "open " << source.Open(files, database.string()) << "\n";
  if (readingCache) *readingCache = source.ReadingCache();
  std::mt19937_64 random(seed);
  PhaseHeader header;
  PatternSlot slot;
  const float dMinimums[] = {0, 1.0f, 2.5f}, dMaximums[] = {1000, std::numeric_limits<float>::infinity(), 3.0f},
              backgrounds[] = {0, 10, 60};
  const int maxLines[] = {140, 3, 0};
  while (!source.AtEnd()) {
    const int code = source.Next(header);
    // What the search asks of the cache beside the record (nothing without one): damage there is
    // found too.
    CodedLineSet coded;
    source.CodedLines(coded);
    source.CurrentElements();
    out << code << " #" << source.RecordNumber() << " [" << header.id << "|" << header.elements << "|"
        << header.title << "] " << Bits(header.n) << " " << Bits(header.Lamda) << " " << Bits(header.rir) << " "
        << Bits(header.firstD);
    const int way = static_cast<int>(random() % 6);
    if (way == 0) {
      out << " skip " << source.SkipLines();
    } else {
      LineFilter filter;
      filter.dMinimum = dMinimums[random() % 3];
      filter.dMaximum = dMaximums[random() % 3];
      filter.intensityBackground = backgrounds[random() % 3];
      filter.stopBelowDMinimum = random() % 2;
      filter.computeTheta = random() % 2;
      const int most = maxLines[random() % 3];
      for (int time = 0; time < (way == 5 ? 2 : 1); ++time) {
        const int read = way == 4 ? source.Reader().ReadLines(slot, 1.5406f, filter, most)
                                  : source.ReadLines(slot, 1.5406f, filter, most);
        out << " read " << read << " n=" << slot.count << " scale=" << slot.scale << ":";
        for (int j = 1; j <= static_cast<int>(slot.count); ++j)
          out << " " << Bits(slot.Line(j).d) << "," << Bits(slot.Line(j).intensity) << ","
              << Bits(slot.Line(j).code) << "," << Bits(slot.Line(j).theta);
      }
    }
    out << "\n";
  }
  for (int again = 0; again < 2; ++again)
    out << "end " << source.Next(header) << " [" << header.id << "] #" << source.RecordNumber() << "\n";
  return out.str();
}

class PhaseCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(userCache); }
  // A generated data base of `phases` phases with the damaged records inside it at `at` (a
  // fraction of its length, at a record boundary), and `tail` after them.
  fs::path Database(long phases, double at, const std::string& tail = "") {
    const fs::path path = folder.path / "GEN.DB";
    Files files(folder.path.string());
    gen::DatabaseOptions options;
    options.phases = phases;
    EXPECT_EQ(gen::WriteGeneratedDatabase(files, "GEN.DB", options), 0);
    // Every generated record is five lines.
    const std::string text = ReadText(path);
    std::size_t cut = 0;
    for (long line = 0, lines = static_cast<long>(phases * at) * 5; line < lines; ++line) cut = text.find("\r\n", cut) + 2;
    WriteText(path, text.substr(0, cut) + DamagedRecords + text.substr(cut) + tail);
    return path;
  }
  std::string TextTrace(const fs::path& database, std::uint64_t seed) {
    ScopedEnvironment off("TOLVAR_CACHE", "off");
    return Trace(database, seed);
  }

  TempFolder folder, home;
  fs::path userCache = home.path / "cache";
  ScopedEnvironment xdg{"XDG_CACHE_HOME", userCache.c_str()};
  ScopedEnvironment use{"TOLVAR_CACHE", "on"};
};

// Whatever the damage and wherever it stands, the cache gives what the text gives, for every way
// of taking the lines, on the first search (the cache made) and the later ones (the cache read).
TEST_F(PhaseCacheTest, GivesWhatTheTextGives) {
  struct Case {
    long phases;
    double at;
    const char* tail;
  } cases[] = {{0, 0, ""},     {120, 0, ""},    {120, 0.5, ""},         {120, 1, ""},
               {60, 0.3, "0000\r\nJUNK\r\n"}, {60, 0.7, "71-0099\r\nCA"}, {60, 1, "71-0098\r\nO\r\nX\r\n 1 1.54 0 2\r\n2,100"}};
  for (const Case& c : cases) {
    const fs::path database = Database(c.phases, c.at, c.tail);
    for (std::uint64_t seed : {1, 2, 3}) {
      const std::string text = TextTrace(database, seed);
      bool cached = false;
      EXPECT_EQ(Trace(database, seed, &cached), text) << c.phases << " " << c.at << " seed " << seed;
      EXPECT_TRUE(cached);
      EXPECT_TRUE(fs::exists(database.string() + ".tvc"));
    }
    fs::remove(database.string() + ".tvc");
  }
}

TEST_F(PhaseCacheTest, IsMadeOnlyForALargeDataBaseUnlessAskedAndNeverWhenOff) {
  const fs::path database = Database(10, 0.5);
  {
    ScopedEnvironment large("TOLVAR_CACHE", nullptr);
    bool cached = true;
    Trace(database, 1, &cached);
    EXPECT_FALSE(cached);
    EXPECT_FALSE(fs::exists(database.string() + ".tvc"));
  }
  {
    ScopedEnvironment off("TOLVAR_CACHE", "off");
    bool cached = true;
    Trace(database, 1, &cached);
    EXPECT_FALSE(cached);
  }
  const fs::path large = Database(2500, 0.5);
  ASSERT_GE(fs::file_size(large), SmallestCachedDataBase);
  ScopedEnvironment unset("TOLVAR_CACHE", nullptr);
  bool cached = false;
  Trace(large, 1, &cached);
  EXPECT_TRUE(cached);
}

// The header's hash, made again after a field was changed on purpose, so that only that field
// is wrong.
void Rehash(std::string& bytes) {
  phase_cache::FileHeader h;
  std::memcpy(&h, bytes.data(), sizeof h);
  h.headerHash = ContentHash({bytes.data(), offsetof(phase_cache::FileHeader, headerHash)});
  std::memcpy(bytes.data(), &h, sizeof h);
}

template <typename T>
void SetField(std::string& bytes, std::size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
  Rehash(bytes);
}

// A cache that is truncated, damaged, foreign, of another version or of another machine form is
// never used as it is: the search reads what the text holds, and the cache is made again.
TEST_F(PhaseCacheTest, AnUnsoundCacheIsMadeAgainNeverTrusted) {
  using phase_cache::FileHeader;
  const fs::path database = Database(150, 0.4);
  const std::string cachePath = database.string() + ".tvc";
  const std::string text = TextTrace(database, 4);
  ASSERT_EQ(Trace(database, 4), text);
  const std::string good = ReadText(cachePath);
  FileHeader h;
  std::memcpy(&h, good.data(), sizeof h);
  const std::size_t body = phase_cache::BodyStart;
  // Where record k, and its texts, begin in the file.
  const auto recordAt = [&](std::size_t k) {
    phase_cache::RecordSummary summary;
    std::memcpy(&summary, good.data() + body + h.summariesAt + k * sizeof summary, sizeof summary);
    return body + h.recordsAt + summary.recordAt * phase_cache::RecordAlign;
  };
  const auto textsAt = [&](std::size_t k) {
    phase_cache::CachedRecord record;
    std::memcpy(&record, good.data() + recordAt(k), sizeof record);
    return recordAt(k) + sizeof record + record.lineCount * sizeof(phase_cache::CachedLine);
  };
  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;
  } cases[] = {
      {"cut short by a byte", [](std::string& b) { b.pop_back(); }},
      {"cut inside the header", [](std::string& b) { b.resize(100); }},
      {"empty", [](std::string& b) { b.clear(); }},
      {"a longer file", [](std::string& b) { b += "\n"; }},
      {"a header byte changed", [](std::string& b) { b[offsetof(FileHeader, recordBytes)] ^= 1; }},
      {"an older version", [](std::string& b) { SetField(b, offsetof(FileHeader, version), std::uint32_t{0}); }},
      {"the other byte order",
       [](std::string& b) { SetField(b, offsetof(FileHeader, byteOrder), std::uint32_t{0x04030201}); }},
      {"another float form", [](std::string& b) { SetField(b, offsetof(FileHeader, floatMark), 1.5406f); }},
      {"another data base",
       [](std::string& b) { SetField(b, offsetof(FileHeader, inode), std::uint64_t{12345}); }},
      {"a chunk hash changed", [](std::string& b) { b[b.size() - 3] ^= 0x40; }},
      {"a line changed", [&](std::string& b) { b[recordAt(5) + sizeof(phase_cache::CachedRecord) + 5] ^= 1; }},
      {"the last title changed", [&](std::string& b) { b[textsAt(h.recordCount - 1) + 10] ^= 0x10; }},
      {"a record changed", [&](std::string& b) { b[recordAt(77) + 40] ^= 1; }},
      {"the first record changed", [&](std::string& b) { b[body + h.recordsAt + 8] ^= 1; }},
      {"a PhaseID changed", [&](std::string& b) { b[textsAt(9) + 2] ^= 1; }},
      {"a summary changed",
       [&](std::string& b) { b[body + h.summariesAt + 40 * sizeof(phase_cache::RecordSummary) + 5] ^= 1; }},
      {"an element mask changed", [&](std::string& b) { b[body + h.elementsAt + 90 * sizeof(ElementMask)] ^= 4; }},
  };
  // The cache made again on one thread, and with the sections written on a thread of their own.
  for (const char* threads : {"1", "3"})
    for (const Case& c : cases) {
      ScopedEnvironment helpers("TOLVAR_THREADS", threads);
      fs::remove_all(userCache);
      std::string spoilt = good;
      c.spoil(spoilt);
      WriteText(cachePath, spoilt);
      EXPECT_EQ(Trace(database, 4), text) << c.what << ", threads " << threads;
      // Damage found inside the body is found while reading: that search removed the file and the
      // next one makes it again.
      if (!fs::exists(cachePath)) {
        EXPECT_EQ(Trace(database, 4), text) << c.what;
      }
      EXPECT_TRUE(ReadText(cachePath) == good) << c.what;
    }
}

// A large text is read by two readers at once, the second from a likely record start near its
// middle: the file is byte for byte the one a single reader makes, wherever the middle falls
// (among damaged records, inside a long record, past the end record) and whether or not the two
// meet.
TEST_F(PhaseCacheTest, TwoReadersMakeTheFileOneReaderMakes) {
  const fs::path database = folder.path / "GEN.DB";
  std::string longRecord = "72-0001\r\nSI O\r\nLONG\r\n 3000 1.5406 0 9.9\r\n";
  for (int i = 0; i < 3000; ++i) longRecord += "9.9,10,0,";
  longRecord += "\r\n";
  // Generated records are five lines; `At` cuts the generated text after a share of them.
  const auto At = [](const std::string& text, double share) {
    std::size_t cut = 0;
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') * share) / 5 * 5;
    for (std::size_t line = 0; line < lines; ++line) cut = text.find("\r\n", cut) + 2;
    return cut;
  };
  const std::string generated = ReadText(Database(400, 0.0));
  const std::string plain = generated.substr(std::string_view(DamagedRecords).size());
  struct Case {
    const char* what;
    std::string text;
    bool meet;  // whether the first reader takes the second's records
  } cases[] = {
      {"damaged records at the middle",
       plain.substr(0, At(plain, 0.5)) + DamagedRecords + plain.substr(At(plain, 0.5)), true},
      {"damaged records far from it", plain.substr(0, At(plain, 0.1)) + DamagedRecords + plain.substr(At(plain, 0.1)),
       true},
      {"a long record at the middle", plain.substr(0, At(plain, 0.45)) + longRecord + plain.substr(At(plain, 0.45)),
       true},
      {"the end record before the middle",
       plain.substr(0, At(plain, 0.3)) + "0000\r\n" + plain.substr(At(plain, 0.3)), false},
      {"the end record after it", plain.substr(0, At(plain, 0.8)) + "0000\r\n" + plain.substr(At(plain, 0.8)), true},
      {"no end record, a cut last record", plain.substr(0, plain.size() - 40), true},
      {"blank lines between records", [&] {
         std::string t;
         for (std::size_t at = 0, next; at < plain.size(); at = next) {
           next = At(plain.substr(at), 0.02) + at;
           if (next == at) next = plain.size();
           t += plain.substr(at, next - at) + "\r\n \r\n";
         }
         return t;
       }(), true},
  };
  for (const Case& c : cases) {
    WriteText(database, c.text);
    DataBaseFingerprint fingerprint;
    ASSERT_TRUE(TakeFingerprint(database.string(), fingerprint));
    std::string one, two;
    bool readByTwo = false;
    {
      ScopedEnvironment threads("TOLVAR_THREADS", "1");
      ASSERT_TRUE(BuildPhaseCache(database.string(), fingerprint, (folder.path / "ONE.tvc").string(), 0, &readByTwo));
      EXPECT_FALSE(readByTwo) << c.what;
      one = ReadText(folder.path / "ONE.tvc");
    }
    {
      ScopedEnvironment threads("TOLVAR_THREADS", "2");
      ASSERT_TRUE(BuildPhaseCache(database.string(), fingerprint, (folder.path / "TWO.tvc").string(), 0, &readByTwo));
      EXPECT_EQ(readByTwo, c.meet) << c.what;
      two = ReadText(folder.path / "TWO.tvc");
    }
    EXPECT_TRUE(one == two) << c.what;
    // And the search reads it as the text.
    WriteText(database.string() + ".tvc", two);
    EXPECT_EQ(Trace(database, 5), TextTrace(database, 5)) << c.what;
  }
}

// A file under the cache's name that this program did not write is left as it is; the cache goes
// to the user's cache folder. With neither place writable the text is read.
TEST_F(PhaseCacheTest, AForeignFileIsLeftAloneAndTheUserCacheFolderTakesOver) {
  const fs::path database = Database(80, 0.5);
  const std::string beside = database.string() + ".tvc";
  const std::string text = TextTrace(database, 5);
  for (bool folderInTheWay : {false, true}) {
    fs::remove_all(userCache);
    fs::remove_all(beside);
    if (folderInTheWay) {
      fs::create_directory(beside);
    } else {
      WriteText(beside, "a note of my own\n");
    }
    bool cached = false;
    EXPECT_EQ(Trace(database, 5, &cached), text);
    EXPECT_TRUE(cached);
    if (!folderInTheWay) {
      EXPECT_EQ(ReadText(beside), "a note of my own\n");
    }
    const std::vector<std::string> paths = PhaseCachePaths(database.string());
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(fs::path(paths[1]).parent_path(), userCache / "tolvar");
    EXPECT_TRUE(fs::exists(paths[1]));
    // Found there the next time.
    EXPECT_EQ(Trace(database, 5, &cached), text);
    EXPECT_TRUE(cached);
  }
  // The user cache folder cannot be made (a file stands where it would go).
  fs::remove_all(userCache);
  WriteText(userCache, "");
  bool cached = true;
  EXPECT_EQ(Trace(database, 5, &cached), text);
  EXPECT_FALSE(cached);
  // No cache folder at all.
  ScopedEnvironment noXdg("XDG_CACHE_HOME", nullptr), noHome("HOME", nullptr);
  EXPECT_EQ(PhaseCachePaths(database.string()).size(), 1u);
  EXPECT_EQ(Trace(database, 5, &cached), text);
  EXPECT_FALSE(cached);
}

void SetModificationTime(const fs::path& path, std::int64_t seconds, long nanoseconds) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, nanoseconds}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A data base changed after its cache was made is read as it is now, however it was changed.
// The coded lines a record hands out before its lines are read: only from the cache, only where
// they stand for every line (at most three, whole codes that fit a byte), only until the lines
// are taken.
TEST_F(PhaseCacheTest, HandsOutTheCodedLinesWhereTheyStandForAllTheLines) {
  struct Case {
    const char* lines;
    int count;  // -1: none handed out
    std::vector<float> d, code;
  } cases[] = {
      {"2.77,100,7,2.40,50,5,1.70,30,3", 3, {2.77f, 2.40f, 1.70f}, {7, 5, 3}},
      {"4.26,30,0,3.34,100,7,1.82,14,0", 1, {3.34f}, {7}},
      {"2.5,100,0,2.1,50,0", 0, {}, {}},
      {"2.5,100,-3,2.1,50,127", 2, {2.5f, 2.1f}, {-3, 127}},
      {"2.0,100,7,1.9,50,5,1.8,30,3,1.7,20,1", -1, {}, {}},
      {"2.0,100,2.5", -1, {}, {}},
      {"2.0,100,128", -1, {}, {}},
  };
  std::string text;
  int k = 0;
  for (const Case& c : cases) {
    const std::string lines = c.lines;
    const long triples = std::count(lines.begin(), lines.end(), ',') / 3 + 1;
    text += "72-000" + std::to_string(++k) + "\r\nCA O\r\nCASE\r\n " + std::to_string(triples) + " 1.5406 0 " +
            lines.substr(0, lines.find(',')) + "\r\n" + lines + "\r\n";
  }
  const fs::path database = folder.path / "CODED.DB";
  WriteText(database, text);
  for (const char* cache : {"on", "off"}) {
    ScopedEnvironment use("TOLVAR_CACHE", cache);
    Files files;
    PhaseSource source;
    ASSERT_EQ(source.Open(files, database.string()), 0);
    PhaseHeader header;
    PatternSlot slot;
    for (const Case& c : cases) {
      ASSERT_EQ(source.Next(header), 0) << c.lines;
      CodedLineSet coded;
      const bool given = source.CodedLines(coded);
      if (std::string(cache) == "off" || c.count < 0) {
        EXPECT_FALSE(given) << cache << " " << c.lines;
      } else {
        ASSERT_TRUE(given) << c.lines;
        EXPECT_EQ(std::vector<float>(coded.d, coded.d + coded.count), c.d) << c.lines;
        EXPECT_EQ(std::vector<float>(coded.code, coded.code + coded.count), c.code) << c.lines;
      }
      EXPECT_EQ(source.ReadLines(slot, 1.5406f, LineFilter{}, 140), 0);
      EXPECT_FALSE(source.CodedLines(coded)) << "after the lines: " << c.lines;
    }
  }
}

TEST_F(PhaseCacheTest, ADataBaseChangedAfterTheCacheIsReadAsItIsNow) {
  const fs::path database = Database(300, 0.6);
  const std::string original = ReadText(database);
  struct stat before {};
  struct Case {
    const char* what;
    std::function<void(std::string&)> edit;
    bool keepTime;
  } cases[] = {
      // "2.770" becomes "2.771" far from both ends: the size stays, the time moves.
      {"same size, new time", [](std::string& t) { t[t.find("100,7", t.size() / 2) - 3] ^= 1; }, false},
      {"same time, other end", [](std::string& t) { t[t.size() - 6] = t[t.size() - 6] == '1' ? '2' : '1'; }, true},
      {"same time, other beginning", [](std::string& t) { t[3] = t[3] == '1' ? '2' : '1'; }, true},
      {"a record added", [](std::string& t) { t += "71-0100\r\nO\r\nX\r\n 1 1.5406 0 2.5\r\n2.5,100,7\r\n"; }, false},
  };
  for (const Case& c : cases) {
    WriteText(database, original);
    Trace(database, 6);  // the cache of the original
    ASSERT_EQ(::stat(database.c_str(), &before), 0);
    std::string edited = original;
    c.edit(edited);
    ASSERT_NE(edited, original);
    WriteText(database, edited);
    if (c.keepTime) {
      SetModificationTime(database, before.st_mtim.tv_sec, before.st_mtim.tv_nsec);
    } else {
      SetModificationTime(database, before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec);
    }
    EXPECT_EQ(Trace(database, 6), TextTrace(database, 6)) << c.what;
  }
}

}  // namespace
}  // namespace tolvar
