/*
 * Runs the peaks command in a temporary folder and checks its exit code, its two output streams
 * and the files it makes. Most scans are synthetic, with peaks at known angles and heights, so the
 * expected d values and intensities can be worked out by hand; the last test reads a measured
 * scan. The codes seen are 0 for success, 2 for bad usage, 3 for a scan that cannot be searched
 * and 4 for a sample file that cannot be written. A default sample file is never replaced, so
 * tests that run a scan again name one with -o.
 */
#include "peaks/peaks_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/scan_fixtures.h"
#include "platform/temp_folder.h"
#include "science/synthetic_scan.h"
#include <algorithm>
#include <numbers>

namespace tolvar {
namespace {

namespace fs = std::filesystem;

// The d, intensity pairs of a sample file's text.
std::vector<std::pair<double, double>> SampleLines(const std::string& text) {
  std::istringstream lines(text);
  std::string line, items;
  // The body is empty because the condition does the reading. It drops the four lines before the
  // data, and testing i first keeps the fifth line from being read too.
  for (int i = 0; i < 4 && std::getline(lines, line); ++i) {
  }
  // A comma is put after each line before all commas become blanks, so numbers at a line's end and
  // the next line's start stay apart. The carriage returns count as white space for >>.
  for (; std::getline(lines, line);) items += line + ",";
  std::replace(items.begin(), items.end(), ',', ' ');
  std::istringstream numbers(items);
  std::vector<std::pair<double, double>> pairs;
  // Stops at the first pair that cannot be read whole, so a single number at the end is left out.
  for (double d = 0, intensity = 0; numbers >> d >> intensity;) pairs.push_back({d, intensity});
  return pairs;
}

class PeaksCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SyntheticScan s;
    s.peaks = {{20, 5000, 0.1}, {35, 400, 0.12}, {50, 1200, 0.12}};
    s.alpha1 = 1.5405929, s.alpha2 = 1.5444274, s.ratio = 0.5;  // as the default assumes
    // A fixed seed, so that each run of the tests searches the same scan.
    s.seed = 4;
    const Scan scan = s.Make();
    std::ostringstream text;
    text << "# quartz sand, 2 s a step\n";
    for (std::size_t i = 0; i < scan.twoTheta.size(); ++i) text << scan.twoTheta[i] << " " << scan.intensity[i] << "\n";
    Write("SAND.xy", text.str());
  }

  void Write(const std::string& name, const std::string& text) { std::ofstream(Path(name), std::ios::binary) << text; }
  std::string Path(const std::string& name) const { return (folder.path / name).string(); }
  std::string Read(const std::string& name) const { return testing::FileBytes(Path(name)); }
  std::size_t Files() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder.path), {})); }

  // Both streams are emptied first, so what a test reads from them belongs to the latest call
  // alone.
  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return RunPeaksCommand(args, out, err);
  }

  testing::TempFolder folder;
  std::ostringstream out, err;
};

TEST_F(PeaksCommandTest, BadUsageShowsTheUsageAndDoesNothing) {
  const std::string scan = Path("SAND.xy");
  // The second text is the reason expected before the usage. An empty one stands for a call
  // answered with the usage alone, as when no scan is named or -o is given twice.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, ""},
      {{"-o", Path("A.DI")}, ""},
      {{scan, "-o"}, ""},
      {{scan, "--bogus"}, ""},
      {{scan, "--json", "-o", Path("A.DI"), "-o", Path("B.DI")}, ""},
      {{scan, "--sigma", "0"}, "--sigma must be a number above 0, not \"0\"\n"},
      {{scan, "--range", "40:20"}, "--range is A:B, two angles 2theta with 0 <= A < B <= 180, not \"40:20\"\n"},
      {{scan, "--intensity", "volume"}, "--intensity is height or area, not \"volume\"\n"},
      {{scan, "--plot", Path("A.jpg")}, "--plot names an .svg or .png picture, not \"" + Path("A.jpg") + "\"\n"},
      {{scan, "--wavelength", "0"}, "a wavelength of 0 angstrom is not an X-ray wavelength (above 0, at most 100)\n"},
      {{scan, "--wavelength", "Zn"}, "\"Zn\" is neither a wavelength in angstrom nor an anode (Cr, Fe, Co, Cu, Mo, Ag)\n"},
      {{scan, scan, "-o", Path("A.DI")}, "-o and --plot name the files of a single scan\n"},
  };
  for (const auto& [args, why] : cases) {
    EXPECT_EQ(Run(args), 2) << args.size();
    EXPECT_EQ(err.str(), (why.empty() ? "" : "tolvar: peaks: " + why) + PeaksUsage);
  }
  // Just SAND.xy from SetUp: none of the calls may have written a file, not even those that named
  // one.
  EXPECT_EQ(Files(), 1u);
}

TEST_F(PeaksCommandTest, ScansThatCannotBeSearchedAreNamedWithTheReason) {
  Write("BACK.xy", "10 5\n10.02 6\n10.01 7\n");
  // 500 points from 10 to 19.98 degrees, all of intensity 100, so the order is right and there is
  // nothing to find.
  std::ostringstream flat;
  for (int i = 0; i < 500; ++i) flat << 10 + 0.02 * i << " 100\n";
  Write("FLAT.xy", flat.str());
  const std::pair<std::string, std::string> cases[] = {
      {"MISSING.xy", "no such file"},
      {"BACK.xy", "2theta goes back from 10.02 to 10.01 at point 3: not a scan in order of angle"},
      {"FLAT.xy", "no peak found at 5 sigma"},
  };
  for (const auto& [name, why] : cases) {
    EXPECT_EQ(Run({Path(name)}), 3) << name;
    EXPECT_EQ(err.str(), "tolvar: peaks: " + Path(name) + ": " + why + "\n") << name;
  }
  // The other scans of the call are done all the same.
  EXPECT_EQ(Run({Path("BACK.xy"), Path("SAND.xy")}), 3);
  // One failed scan sets the code to 3 for the whole call, even though this sample file was made.
  EXPECT_TRUE(fs::exists(Path("SAND.DI")));
  EXPECT_FALSE(fs::exists(Path("BACK.DI")));
}

TEST_F(PeaksCommandTest, WritesTheSampleFileBesideTheScanAndNeverOverAnother) {
  ASSERT_EQ(Run({Path("SAND.xy")}), 0) << err.str();
  EXPECT_EQ(err.str(), "tolvar: peaks: " + Path("SAND.xy") +
                           ": note: the file states no wavelength: Cu K-alpha1/K-alpha2 assumed (give it with --wavelength)\n");
  // rfind from position 0 can match at the very start only, so it tests how the file begins. The
  // 4.4 opens the first d: the peak at 20 degrees gives 1.5405929 / (2 sin 10) = 4.436.
  const std::string sample = Read("SAND.DI");
  // The title has a comma, so it is quoted.
  EXPECT_EQ(sample.rfind("SAND\r\n\r\n\"quartz sand, 2 s a step\"\r\n 3 , 1.5405929 , 0 \r\n 4.4", 0), 0u) << sample;
  EXPECT_NE(out.str().find("3 peaks at 5 sigma"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("3 lines written to " + Path("SAND.DI")), std::string::npos) << out.str();

  // Other content, so that a replaced file could be told from one left alone.
  Write("SAND.DI", "mine");
  EXPECT_EQ(Run({Path("SAND.xy")}), 4);
  EXPECT_NE(err.str().find(Path("SAND.DI") + ": cannot be written: it is there already and is not replaced (name the "
                                             "sample file with -o)"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(Read("SAND.DI"), "mine");
  // Named with -o, it is replaced, as the other commands replace their -o.
  EXPECT_EQ(Run({Path("SAND.xy"), "-o", Path("SAND.DI"), "--wavelength", "CuKa1"}), 0);
  EXPECT_EQ(Read("SAND.DI").substr(0, 6), "SAND\r\n");
}

TEST_F(PeaksCommandTest, OptionsChooseTheIntensityRangeAndWavelength) {
  testing::SyntheticScan s;  // measured with one wavelength: no K-alpha2
  s.peaks = {{20, 5000, 0.1}, {35, 400, 0.12}, {50, 1200, 0.12}};
  s.seed = 5;
  const Scan scan = s.Make();
  std::ostringstream text;
  for (std::size_t i = 0; i < scan.twoTheta.size(); ++i) text << scan.twoTheta[i] << " " << scan.intensity[i] << "\n";
  Write("MONO.xy", text.str());
  // The range leaves out the strongest peak, at 20 degrees, so intensities are scaled to the one
  // at 50. With the wavelength given, no note about an assumed one may appear.
  ASSERT_EQ(Run({Path("MONO.xy"), "-o", Path("H.DI"), "--intensity", "height", "--range", "30:60", "--wavelength", "0.7093171"}), 0);
  EXPECT_EQ(err.str(), "");
  // Two peaks in the range, heights 1200 and 400, d at that wavelength.
  const std::vector<std::pair<double, double>> lines = SampleLines(Read("H.DI"));
  ASSERT_EQ(lines.size(), 2u) << Read("H.DI");
  EXPECT_NE(Read("H.DI").find(" 2 , .7093171 , 0 \r\n"), std::string::npos);
  // Lines run from large d to small, so the peak at 35 degrees comes first. Half its angle is
  // 17.5, which gives d = 1.1794.
  EXPECT_NEAR(lines[0].first, 0.7093171 / (2 * std::sin(17.5 * std::numbers::pi / 180)), 1e-4);
  // 400 / 1200 * 100 = 33.3, with some room for the noise.
  EXPECT_NEAR(lines[0].second, 33.3, 2);
  EXPECT_EQ(lines[1].second, 100);
}

TEST_F(PeaksCommandTest, JsonIsOneObjectALineAndPicturesAreWritten) {
  Write("SAND2.xy", Read("SAND.xy"));
  ASSERT_EQ(Run({Path("SAND.xy"), Path("SAND2.xy"), "--json", "--wavelength", "1.5406"}), 0) << err.str();
  const std::string text = out.str();
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_EQ(text.rfind("{\"scan\": \"" + Path("SAND.xy") + "\", \"format\": \"plain columns\", \"points\": 3501, ", 0), 0u) << text;
  // A wavelength given as a number stands for a single line: alpha2 and the ratio are 0 and no
  // second line is assumed.
  EXPECT_NE(text.find("\"radiation\": {\"name\": \"1.5406 A\", \"alpha1\": 1.5406, \"alpha2\": 0, \"ratio\": 0}"), std::string::npos);
  EXPECT_NE(text.find("\"sample_file\": \"" + Path("SAND2.DI") + "\""), std::string::npos);

  // SAND.DI exists from the call above, so without -o this one would end with 4. The second
  // picture has its ending in capitals, which must work as well.
  ASSERT_EQ(Run({Path("SAND.xy"), "-o", Path("P.DI"), "--plot", Path("P.svg")}), 0) << err.str();
  EXPECT_NE(Read("P.svg").find("<svg"), std::string::npos);
  ASSERT_EQ(Run({Path("SAND.xy"), "-o", Path("P.DI"), "--plot", Path("P.PNG")}), 0) << err.str();
  EXPECT_EQ(Read("P.PNG").substr(0, 4), "\x89PNG");
}

TEST_F(PeaksCommandTest, ARealScanEndToEnd) {
  fs::copy_file(testing::ScanFixture("gsas2_LaB6_Jan2018_CuKa_bruker.raw"), Path("LAB6.raw"));
  ASSERT_EQ(Run({Path("LAB6.raw")}), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const std::string sample = Read("LAB6.DI");
  // "LAB6" and two line ends take 8 characters, so the search from 8 finds the end of the title
  // line. The title falls back to the file's name here.
  EXPECT_EQ(sample.substr(0, sample.find("\r\n", 8)), "LAB6\r\n\r\nLAB6");
  EXPECT_NE(sample.find(", 1.5406 , 0 \r\n"), std::string::npos) << sample;
  // The eight reflections of LaB6 from 10 to 70 degrees (d from the certified cell, the scan's
  // zero error is a few thousandths of a degree), 110 the strongest.
  const std::vector<std::pair<double, double>> lines = SampleLines(sample);
  // For a cubic cell d = a / sqrt(n) with n = h² + k² + l²; 7 is missing because no three squares
  // add up to it. For n = 2 this gives 4.156826 / 1.4142 = 2.939.
  for (int n : {1, 2, 3, 4, 5, 6, 8, 9}) {
    const double d = 4.156826 / std::sqrt(n);
    // A line counts within 0.1 percent of d, far less than the gap between neighbours: 1.470 for n
    // = 8 and 1.386 for n = 9.
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return std::fabs(l.first - d) < 0.001 * d; });
    ASSERT_NE(line, lines.end()) << n << "\n" << sample;
    if (n == 2) {
      EXPECT_EQ(line->second, 100);
    }
  }
}

}  // namespace
}  // namespace tolvar
