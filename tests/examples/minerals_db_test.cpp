// examples/MINERALS.DB is what scripts/make-minerals-db.sh makes of examples/cif/: importing the
// bundled structures again gives the same bytes, and the log that ships with it names the same
// phases.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/temp_folder.h"
#include "source_folder.h"
#include "standards/import_cif_command.h"

namespace tolvar {
namespace {

namespace fs = std::filesystem;

fs::path Examples() { return tolvar::testing::SourceFolder() / "examples"; }

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(MineralsDbTest, RebuildingGivesTheSameBytes) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Examples() / "cif"))
    if (entry.path().extension() == ".cif") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());  // the byte order of `LC_ALL=C ls`, as the script imports them
  ASSERT_GT(names.size(), 100u);
  ::tolvar::testing::TempFolder folder;
  std::vector<std::string> args;
  const std::string prefix = (Examples() / "cif").string() + "/";
  for (const std::string& name : names) args.push_back(prefix + name);
  args.insert(args.end(), {"-o", (folder.path / "MINERALS.DB").string()});
  std::ostringstream out, err;
  ASSERT_EQ(RunImportCifCommand(args, out, err), 0) << err.str();
  EXPECT_EQ(Bytes(folder.path / "MINERALS.DB"), Bytes(Examples() / "MINERALS.DB"))
      << "examples/MINERALS.DB is not what the bundled structures give: run scripts/make-minerals-db.sh";
  // Every phase the import names is in the shipped log, with the file named as the script names it.
  const std::string log = Bytes(Examples() / "MINERALS.TXT");
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("CP-", 0) != 0) continue;
    line.replace(line.find(prefix), prefix.size(), "");
    EXPECT_NE(log.find(line + "\n"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tolvar
