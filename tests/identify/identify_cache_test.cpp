// `tolvar identify` gives the same report whether the data base is read from its text or from its
// cache (the search's elapsed seconds aside), on the first search, which makes the cache, and on
// the later ones, which read it, on one thread or two (the first search writes the cache on a
// thread of its own when it has two).
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "data/cache_environment.h"
#include "frame/screen_fixture.h"
#include "frame/start_up.h"
#include "identify/generated_mixture.h"
#include "identify/identify_command.h"
#include "source_folder.h"

namespace tolvar {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnvironment;

class IdentifyCacheTest : public testing::ScreenTest {
 protected:
  // The JSON report, its elapsed time left out.
  std::string Json(const std::string& sample, const std::string& database, const char* cache,
                   const char* threads = "2") {
    ScopedEnvironment use("TOLVAR_CACHE", cache);
    std::ostringstream out, err;
    const int status = RunIdentifyCommand({sample, "--db", database, "--json", "--threads", threads}, out, err);
    return std::to_string(status) + "\n" +
           std::regex_replace(out.str(), std::regex("\"seconds\": [0-9.e+-]+"), "\"seconds\": _") + err.str();
  }
  void ExpectSameWithCache(const std::string& sample, const std::string& database) {
    const std::string text = Json(sample, database, "off");
    EXPECT_EQ(Json(sample, database, "on"), text) << sample << " " << database << " (cache made)";
    EXPECT_TRUE(fs::exists(database + ".tvc"));
    EXPECT_EQ(Json(sample, database, "on"), text) << sample << " " << database << " (cache read)";
    EXPECT_EQ(Json(sample, database, "on", "1"), text) << sample << " " << database << " (cache read, one thread)";
    fs::remove(database + ".tvc");
    EXPECT_EQ(Json(sample, database, "on", "1"), text) << sample << " " << database << " (cache made, one thread)";
    EXPECT_EQ(Json(sample, database, "on", "1"), text) << sample << " " << database << " (read, one thread)";
  }

  testing::TempFolder userCache;
  ScopedEnvironment xdg{"XDG_CACHE_HOME", userCache.path.c_str()};
};

TEST_F(IdentifyCacheTest, TheReportIsTheSameOnAGeneratedDataBaseWithDamagedRecords) {
  StartUp(session);
  std::string error;
  ASSERT_FALSE(testing::WriteGeneratedMixture(session, 500, {40, 210, 377}, {50, 30, 20}, error).empty()) << error;
  const std::string database = PathOf("GEN.DB").string(), sample = PathOf("MIX.DI").string();
  ExpectSameWithCache(sample, database);
  // Damaged records among the phases: the warnings name the same records and places.
  std::ifstream in(database, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // After record 250 (every generated record is five lines).
  std::size_t middle = 0;
  for (int line = 0; line < 250 * 5; ++line) middle = text.find("\r\n", middle) + 2;
  text.insert(middle, "77-0001\r\nSI O\r\nBAD LINE\r\n 3 1.5406 0 4.26\r\n4.26,30,5,3.3x4,100,7,1.82,14,3\r\n"
                      "77-0002\r\nFE\r\nBAD COUNT\r\n abc 1.5406 0 2.03\r\n2.03,100,7\r\n");
  std::ofstream(database, std::ios::binary | std::ios::trunc) << text;
  ExpectSameWithCache(sample, database);
}

TEST_F(IdentifyCacheTest, TheReportIsTheSameOnEveryExample) {
  const fs::path examples = testing::SourceFolder() / "examples";
  for (const char* name : {"TOLVAR.DB", "MINERALS.DB", "QUANREF.DB"}) fs::copy_file(examples / name, PathOf(name));
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.path().extension() != ".DI") continue;
    for (const char* name : {"TOLVAR.DB", "MINERALS.DB", "QUANREF.DB"})
      ExpectSameWithCache(entry.path().string(), PathOf(name).string());
  }
}

}  // namespace
}  // namespace tolvar
