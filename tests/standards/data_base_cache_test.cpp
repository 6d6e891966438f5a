// The program's own writes of a data base remove its cache.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "data/cache_environment.h"
#include "data/phase_source.h"
#include "frame/screen_fixture.h"
#include "frame/start_up.h"
#include "standards/append_phase_record.h"
#include "standards/import_jcpds_command.h"
#include "standards/jcpds_fixtures.h"

namespace tolvar {
namespace {

namespace fs = std::filesystem;

// Each write goes through a different door: AppendPhaseRecord takes the session and the bare name,
// the import command takes full paths and no session.
class DataBaseCacheTest : public testing::ScreenTest {
 protected:
  // Writes a data base of one phase and makes its cache.
  std::string CachedDataBase() {
    const fs::path path = PathOf("OWN.DB");
    std::ofstream(path, std::ios::binary) << "01-0001\r\nCA O\r\nLIME\r\n 2 1.5406 0 2.77\r\n2.77,100,7,2.40,50,5\r\n";
    // Opening the data base is what makes the cache: right after it the source reads from the
    // cache and OWN.DB.tvc stands beside the file.
    PhaseSource source;
    EXPECT_EQ(source.Open(session.files, "OWN.DB"), 0);
    EXPECT_TRUE(source.ReadingCache());
    EXPECT_TRUE(fs::exists(path.string() + ".tvc"));
    return path.string();
  }

  testing::TempFolder userCache;
  // Must stay below userCache: members are built in declaration order, and this one takes its
  // path.
  testing::ScopedEnvironment xdg{"XDG_CACHE_HOME", userCache.path.c_str()};
  testing::ScopedEnvironment use{"TOLVAR_CACHE", "on"};
};

TEST_F(DataBaseCacheTest, AppendAndImportRemoveTheCache) {
  StartUp(session);
  const std::string database = CachedDataBase();
  PatternSlot& slot = session.state.Slot(1);
  slot.id = "01-0002";
  slot.elements = "MG O";
  slot.title = "PERICLASE";
  slot.Lamda = 1.5406f;
  slot.count = 1;
  // Lines count from 1, so a slot of one line needs two entries.
  slot.lines.resize(2);
  slot.lines[1].d = 2.106f;
  slot.lines[1].intensity = 100;
  slot.lines[1].code = 7;
  ASSERT_EQ(AppendPhaseRecord(session, "OWN.DB", 1), 0);
  EXPECT_FALSE(fs::exists(database + ".tvc"));

  // The append removed the cache, so it is made again; this also rewrites OWN.DB with LIME alone.
  CachedDataBase();
  std::ostringstream out, err;
  ASSERT_EQ(RunImportJcpdsCommand({testing::JcpdsFixture("Au.jcpds"), "-o", database, "--append"}, out, err), 0)
      << err.str();
  EXPECT_FALSE(fs::exists(database + ".tvc"));
}

}  // namespace
}  // namespace tolvar
