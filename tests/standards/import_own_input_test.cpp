// The importers never write their data base over one of the files they read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/temp_folder.h"
#include "source_folder.h"
#include "standards/import_cif_command.h"
#include "standards/import_jcpds_command.h"
#include "standards/jcpds_fixtures.h"

namespace tolvar {
namespace {

// Before: `import-jcpds nacl.jcpds -o nacl.jcpds` replaced its own input with a data base.
TEST(ImportJcpdsOwnInput, AnOutputThatIsOneOfTheInputsIsRefusedAndLeftAsItWas) {
  testing::TempFolder folder;
  const std::filesystem::path input = folder.path / "nacl.jcpds";
  std::filesystem::copy_file(testing::JcpdsFixture("nacl.jcpds"), input);
  std::filesystem::create_symlink(input, folder.path / "link.jcpds");
  std::filesystem::create_hard_link(input, folder.path / "hard.DB");
  std::filesystem::create_directory(folder.path / "sub");
  const std::string before = [&] {
    std::ifstream in(input, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }();
  const std::string outputs[] = {input.string(), (folder.path / "link.jcpds").string(),
                                 (folder.path / "hard.DB").string(), (folder.path / "sub" / ".." / "nacl.jcpds").string()};
  for (const std::string& output : outputs) {
    std::ostringstream out, err;
    EXPECT_EQ(RunImportJcpdsCommand({testing::JcpdsFixture("fesi.jcpds"), input.string(), "-o", output}, out, err), 2)
        << output;
    EXPECT_NE(err.str().find("it is also an input file"), std::string::npos) << err.str();
    std::ifstream in(input, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), before) << output;
  }
}

// import-cif shares the rule: a structure named as its own output is left as it was.
TEST(ImportCifOwnInput, AnOutputThatIsOneOfTheInputsIsRefusedAndLeftAsItWas) {
  testing::TempFolder folder;
  const std::filesystem::path input = folder.path / "corundum.cif";
  std::filesystem::copy_file(testing::SourceFolder() / "examples" / "cif" / "amcsd_Corundum_0009325_via_dansdiff_fixed.cif", input);
  std::filesystem::create_symlink(input, folder.path / "link.DB");
  std::ifstream in(input, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  for (const std::string& output : {input.string(), (folder.path / "link.DB").string()}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunImportCifCommand({input.string(), "-o", output}, out, err), 2) << output;
    EXPECT_NE(err.str().find("it is also an input file"), std::string::npos) << err.str();
    std::ifstream after(input, std::ios::binary);
    std::stringstream now;
    now << after.rdbuf();
    EXPECT_EQ(now.str(), bytes.str()) << output;
  }
}

}  // namespace
}  // namespace tolvar
