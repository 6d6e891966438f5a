/*
 * Hands byte strings, built in place or loaded from fixtures, to the scan reader and checks either
 * the refusal text it returns or the points, variances, title, radiation and notes it fills in. An
 * empty return means success, so a case asserts that before it looks at the scan. Small builders
 * write GSAS and XRDML text with chosen ranges, so the expected figures can be worked out by hand.
 * Further cases parse and choose a radiation without any scan, and the last ones compare real
 * files with their conversions, or skip when the shared data folder is absent.
 */
#include "data/scan_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "data/radiation.h"
#include "data/scan_header.h"
#include "data/scan_fixtures.h"

namespace tolvar {
namespace {

using testing::FileBytes;
using testing::ScanFixture;

// Returns the reason for a refusal, or an empty string when the scan was read. The name counts as
// well as the bytes: the same three columns give other variances as .xye than as .xy.
std::string Read(std::string_view bytes, std::string_view name, Scan& scan) { return ReadScan(bytes, name, scan); }

// A GSAS file of `points` intensities 100, 101, ... in STD records from 10 degrees by 0.02.
std::string GsasStd(int points, int written) {
  // `points` goes into the BANK line while `written` says how many fields really follow, so a
  // smaller `written` makes a file cut short. The record count is rounded up to whole records of
  // ten: 12 points need (12 + 9) / 10 = 2.
  std::ostringstream text;
  text << "TEST PATTERN\r\nBANK 1 " << points << " " << (points + 9) / 10 << " CONST 1000.0 2.0 0 0 STD\r\n";
  for (int i = 0; i < written; ++i) {
    char field[16];
    // Fields are eight characters wide with nothing between them, so the width alone separates the
    // numbers. Sixteen bytes hold the longest int and its terminator.
    std::snprintf(field, sizeof field, "%8d", 100 + i);
    // A record ends after its tenth field, or early after the last one written: 20 fields break
    // after i = 9 and i = 19.
    text << field << ((i % 10 == 9 || i == written - 1) ? "\r\n" : "");
  }
  return text.str();
}

TEST(ScanFile, BadScansAreRefusedWithTheirReason) {
  // Loaded once and cut at two lengths below, so that the data run out at different places in the
  // file.
  const std::string raw = FileBytes(ScanFixture("gsas2_LaB6_Jan2018_CuKa_bruker.raw"));
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"empty.xy", "", "the file is empty"},
      {"one.xy", "10 5\n", "it holds only one data point"},
      {"back.xy", "10 5\n10.02 6\n10.01 7\n", "2theta goes back from 10.02 to 10.01 at point 3: not a scan in order of angle"},
      {"twice.xy", "10 5\n10 6\n10.04 7\n", "2theta 10 comes twice (point 2)"},
      {"nan.xy", "10 5\n10.02 nan\n10.04 7\n", "the intensity at 2theta 10.02 (point 2) is not a number"},
      {"negative.xy", "10 5\n10.02 -3\n10.04 7\n", "the intensity at 2theta 10.02 (point 2) is negative (-3)"},
      {"angles.xy", "-5 1\n0 2\n190 3\n", "fewer than two points lie between 2theta 0 and 180"},
      {"single.xy", "1\n2\n3\n4\n", "it holds a single column of numbers: no angles"},
      {"words.txt", "hello world\nno numbers here\n", "it is no scan: no lines of numbers in it"},
      {"picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "it is no scan"},
      {"DEMO1.DI", FileBytes(testing::SourceFolder() / "examples" / "DEMO1.DI"),
       "not a scan in order of angle"},
      {"cut.raw", raw.substr(0, 3000), "it cannot be read as Siemens/Bruker RAW: unexpected eof"},
      {"header.raw", raw.substr(0, 700), "it cannot be read as Siemens/Bruker RAW: unexpected eof"},
      {"cut.gsas", GsasStd(20, 10), "its bank ends after 10 of its 20 points: the file is cut short"},
      {"field.gsas", "T\nBANK 1 3 1 CONST 1000 2 0 0 STD\n     100     12x     300\n", "line 3: \"12x\" is not a number"},
      {"tof.gsas", "T\nBANK 1 3 1 RALF 1000 2 0 0 ALT\n", "time-of-flight"},
      {"count.gsas", "T\nBANK 1 many 1 CONST 1000 2 0 0 STD\n", "its BANK line does not give the number of points"},
  };
  for (const auto& c : cases) {
    // A fresh scan for each case, so nothing read earlier can carry over.
    Scan scan;
    const std::string why = Read(c.bytes, c.name, scan);
    // The expected reason is looked for as a part of the message, so a case may give only its
    // telling words. A scan wrongly accepted fails here too, because its empty message contains
    // none of them.
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
  }
}

// Found by fuzzing the whole reader, xylib included: a UXD file with two data sections under one
// _DRIVE, which xylib 1.6 frees twice (a crash), and a damaged text that xylib's column reader
// spent minutes on. The first is refused before xylib sees it, the second read by our own reader.
TEST(ScanFile, DamagedFilesThatBrokeXylibAreRefusedOrReadByUs) {
  Scan scan;
  EXPECT_EQ(Read(FileBytes(ScanFixture("damaged/two-counts-one-drive.uxd")), "a.uxd", scan),
            "it cannot be read as Bruker Diffrac-AT UXD: a data section not opened by _DRIVE");
  EXPECT_EQ(Read(FileBytes(ScanFixture("damaged/slow-for-xylib-text.xy")), "a.xy", scan),
            "2theta goes back from 20 to 10.02 at point 3: not a scan in order of angle");
}

TEST(ScanFile, GsasStandardRecordsGiveAnglesFromTheBankLine) {
  // Counters in the first two characters of a field: the intensity is their mean.
  const std::string text = "ANGLESITE, 22.9.89\nBANK 1 12 2 CONST 1000.0 2.0 0 0 STD\n"
                           "     100 2   200     300     400     500     600     700     800     900    1000\n"
                           "    1100    1200       0       0       0       0       0       0       0       0\n";
  Scan scan;
  ASSERT_EQ(Read(text, "A.XRA", scan), "");
  // The second record is filled up with zeros to ten fields. The BANK line promises 12 points, so
  // the last eight fields must not become points.
  ASSERT_EQ(scan.twoTheta.size(), 12u);
  EXPECT_EQ(scan.format, "GSAS STD");
  EXPECT_EQ(scan.title, "ANGLESITE, 22.9.89");
  EXPECT_DOUBLE_EQ(scan.twoTheta.front(), 10.0);
  // Twelve points are eleven steps apart: 10 + 11 * 0.02 = 10.22.
  EXPECT_NEAR(scan.twoTheta.back(), 10.22, 1e-12);
  EXPECT_EQ(scan.intensity[1], 200);
  // The field " 2   200" holds counter 2 and mean 200. The mean of two counts has the variance 200
  // / 2 = 100, where a field without a counter keeps its intensity as variance.
  EXPECT_EQ(scan.variance[1], 100);
  EXPECT_EQ(scan.intensity[11], 1200);
  // No wavelength is given in this text, so the radiation must stay unknown rather than be filled
  // with a guess. Falling back to copper is left to ChooseRadiation.
  EXPECT_FALSE(scan.radiation.Known());
}

TEST(ScanFile, GsasUncertaintyRecordsAndASecondBank) {
  // ESD records hold pairs of intensity and uncertainty, and the variance is the uncertainty
  // squared: 7 gives 49. Start 2000 and step 5 are hundredths of a degree, hence 20 and 0.05.
  Scan esd;
  ASSERT_EQ(Read("T\nBANK 1 3 1 CONST 2000 5 0 0 ESD\n    50.0     7.0    60.0     8.0    70.0     9.0\n"
                 "BANK 2 3 1 CONST 2000 5 0 0 ESD\n",
                 "E.GSA", esd),
            "");
  EXPECT_EQ(esd.twoTheta, (std::vector<double>{20, 20.05, 20.1}));
  EXPECT_EQ(esd.variance, (std::vector<double>{49, 64, 81}));
  // The second bank has no data at all, yet the read succeeds: what follows the first bank earns a
  // note, not a refusal.
  EXPECT_EQ(esd.notes, std::vector<std::string>{"only the first bank read"});

  Scan fxye;
  ASSERT_EQ(Read("T\nBANK 1 3 3 CONST 1000 1 0 0 FXYE\n1000.0 50 7\n1001.5 60 8\n1003.0 70 9\n", "F.fxye", fxye), "");
  EXPECT_EQ(fxye.format, "GSAS FXYE");
  // FXYE records carry their own angles in hundredths of a degree, and those win over the BANK
  // line. Its step of 1 would put the second point at 10.01, but the record says 1001.5, so
  // 10.015.
  EXPECT_EQ(fxye.twoTheta, (std::vector<double>{10, 10.015, 10.03}));
  EXPECT_EQ(fxye.variance, (std::vector<double>{49, 64, 81}));
}

// Wraps scan elements in a document with a sample name and a Cu wavelength pair. Each TAG in
// `scans` becomes `tag`, in opening and closing elements alike, so one scan text serves both
// spellings of the intensity element.
std::string Xrdml(const std::string& scans, const char* tag = "intensities") {
  return "<?xml version=\"1.0\"?>\n<xrdMeasurements xmlns=\"http://www.xrdml.com/XRDMeasurement/1.5\">\n"
         "<sample type=\"To be analyzed\"><id>S-17</id><name>Quartz sand</name></sample>\n"
         "<xrdMeasurement measurementType=\"Scan\"><usedWavelength intended=\"K-Alpha 1\">"
         "<kAlpha1 unit=\"Angstrom\">1.5405980</kAlpha1><kAlpha2 unit=\"Angstrom\">1.5444260</kAlpha2>"
         "<ratioKAlpha2KAlpha1 unit=\"None\">0.5000</ratioKAlpha2KAlpha1></usedWavelength>\n" +
         std::regex_replace(scans, std::regex("TAG"), tag) + "</xrdMeasurement></xrdMeasurements>\n";
}

// Only the first and last angle are written, so the step follows from the number of counts: five
// counts from 20 to 20.08 lie 0.02 apart. TAG stays in the text until Xrdml replaces it.
std::string XrdmlScan(double from, double to, double seconds, const std::string& counts) {
  std::ostringstream text;
  text << "<scan><dataPoints><positions axis=\"2Theta\" unit=\"deg\"><startPosition>" << from << "</startPosition><endPosition>"
       << to << "</endPosition></positions><commonCountingTime unit=\"seconds\">" << seconds
       << "</commonCountingTime><TAG unit=\"counts\">" << counts << "</TAG></dataPoints></scan>\n";
  return text.str();
}

TEST(ScanFile, XrdmlGivesItsWavelengthNameAndRangesJoinedByCountingTime) {
  // The intensities may stand in either element, and both must give the same scan.
  for (const char* tag : {"intensities", "counts"}) {
    Scan scan;
    const std::string text = Xrdml(XrdmlScan(20, 20.08, 2, "10 12 40 13 11") + XrdmlScan(20.06, 20.16, 4, "20 22 30 40 50 60"), tag);
    ASSERT_EQ(Read(text, "QUARTZ.xrdml", scan), "") << tag;
    EXPECT_EQ(scan.format, "PANalytical XRDML");
    EXPECT_EQ(scan.title, "Quartz sand");
    // The file names no anode. Copper is recognised from the wavelengths, although 1.540598
    // differs slightly from the 1.5405929 that "Cu" stands for elsewhere.
    EXPECT_EQ(scan.radiation.name, "Cu K-alpha1/K-alpha2 (from the file)");
    EXPECT_DOUBLE_EQ(scan.radiation.alpha2, 1.544426);
    EXPECT_DOUBLE_EQ(scan.radiation.ratio, 0.5);
    // The second range counted twice as long: halved; its points up to 20.08 are covered already.
    ASSERT_EQ(scan.twoTheta.size(), 9u);
    // Index 5 is the first point taken from the second range. Its counts at 20.06 and 20.08 are
    // dropped, so the third one, 30 at 20.10, comes next: 5 + 4 = 9 points.
    EXPECT_NEAR(scan.twoTheta[5], 20.10, 1e-9);
    EXPECT_EQ(scan.intensity[5], 15);
    // Scaling a count by 1/2 scales its variance by 1/4: 30 / 4 = 7.5, not the 15 that the scaled
    // intensity would suggest.
    EXPECT_EQ(scan.variance[5], 7.5);
    EXPECT_EQ(scan.notes, std::vector<std::string>{"2 ranges joined, scaled to the counting time of the first"});
  }
}

TEST(ScanHeader, XmlCutShortEndsTheSearch) {
  // Found by fuzzing: an element whose text never ends made the search for the next one start
  // where it had started.
  for (const char* text : {"<commonCountingTime>5", "<commonCountingTime unit=\"s\"", "<commonCountingTime/>"}) {
    const XrdmlHeader header = ReadXrdmlHeader(text);
    // A cut element may yield no time or a zero. What matters is that the call returns: an endless
    // search would show as a hanging test, not as a failed check.
    EXPECT_TRUE(header.countingTimes.empty() || header.countingTimes == std::vector<double>{0}) << text;
  }
  EXPECT_EQ(ReadXrdmlHeader("<commonCountingTime>2</commonCountingTime><commonCountingTime>4</commonCountingTime>").countingTimes,
            (std::vector<double>{2, 4}));
}

TEST(ScanFile, UxdGivesItsWavelengthAndStepTimes) {
  const std::string text =
      "_FILEVERSION=1\n_SAMPLE='quartz'\n_WL1=1.540600\n_WL2=1.544390\n_WLRATIO=0.500000\n"
      "_DRIVE='COUPLED'\n_STEPTIME=2.0\n_STEPSIZE=0.020000\n_START=10.0000\n_COUNTS\n  10 12 40 13 11\n"
      "_DRIVE='COUPLED'\n_STEPTIME=4.0\n_STEPSIZE=0.020000\n_START=10.0600\n_COUNTS\n  26 22 30 40\n";
  Scan scan;
  ASSERT_EQ(Read(text, "Q.uxd", scan), "");
  EXPECT_EQ(scan.title, "quartz");
  EXPECT_EQ(scan.radiation.name, "Cu K-alpha1/K-alpha2 (from the file)");
  // The second range starts at 10.06 and ran 4 s a step against 2 s. Its 26 and 22 fall at 10.06
  // and 10.08, already covered, and 30 and 40 are halved to 15 and 20.
  EXPECT_EQ(scan.intensity, (std::vector<double>{10, 12, 40, 13, 11, 15, 20}));
}

TEST(ScanFile, ColumnsHoldingRangesOneAfterTheOtherAreJoinedWhereTheyOverlap) {
  // 10 to 10.38 degrees, then 10.30 to 10.68 counted three times as long.
  std::ostringstream text;
  for (int i = 0; i < 20; ++i) text << 10 + 0.02 * i << " 100\n";
  // The drop from 10.38 to 10.30 opens a second range here, whereas the step back in back.xy is
  // refused.
  for (int i = 0; i < 20; ++i) text << 10.3 + 0.02 * i << " 300\n";
  Scan scan;
  ASSERT_EQ(Read(text.str(), "TWO.xy", scan), "");
  // The five points from 10.30 to 10.38 are in both ranges and kept once: 20 + 15 = 35.
  ASSERT_EQ(scan.twoTheta.size(), 35u);
  EXPECT_NEAR(scan.twoTheta.back(), 10.68, 1e-9);
  // Without counting times the scale comes from the overlap, where 100 stands against 300, so the
  // second range is divided by three.
  EXPECT_NEAR(scan.intensity.back(), 100, 1e-9);
  EXPECT_EQ(scan.notes,
            std::vector<std::string>{"2 ranges joined, scaled to agree where they overlap (their counting times are not given)"});
}

TEST(ScanFile, PowderCifStatesItsRadiation) {
  const std::string points = "loop_\n_pd_meas_2theta_scan\n_pd_meas_intensity_total\n10.0 5\n10.02 6\n10.04 8\n";
  const struct {
    std::string header;
    // Zero for alpha2 and ratio means a single wavelength.
    double alpha1, alpha2, ratio;
  } cases[] = {
      {"_diffrn_radiation_type 'Cu K\\a'\n", 1.5405929, 1.5444274, 0.5},
      {"_diffrn_radiation_type 'Mo K\\a~1~'\n", 0.7093171, 0, 0},
      {"_diffrn_radiation_wavelength 0.413128\n", 0.413128, 0, 0},
      {"loop_\n_diffrn_radiation_wavelength\n_diffrn_radiation_wavelength_wt\n1.540562 1.0\n1.544390 0.5\n", 1.540562, 1.54439, 0.5},
      {"_diffrn_radiation_wavelength 1.5406(2)\n_diffrn_radiation_type 'Cu K\\a'\n", 1.5406, 0, 0},
  };
  for (const auto& c : cases) {
    Scan scan;
    // The last case gives both a wavelength and an anode type: the stated number wins, its
    // bracketed uncertainty "(2)" is dropped, and no alpha2 is added from the type. In the looped
    // case the weights 1.0 and 0.5 give the ratio.
    ASSERT_EQ(Read("data_scan\n" + c.header + points, "scan.cif", scan), "") << c.header;
    EXPECT_DOUBLE_EQ(scan.radiation.alpha1, c.alpha1) << c.header;
    EXPECT_DOUBLE_EQ(scan.radiation.alpha2, c.alpha2) << c.header;
    EXPECT_DOUBLE_EQ(scan.radiation.ratio, c.ratio) << c.header;
  }
}

TEST(ScanFile, PlainColumnsTakeTheirTitleFromTheFirstCommentAndUncertaintiesFromXye) {
  Scan scan;
  ASSERT_EQ(Read("# quartz, 4 s a step\n10 100 9\n10.02 144 11\n", "Q.xye", scan), "");
  EXPECT_EQ(scan.title, "quartz, 4 s a step");
  // The third column of an .xye file is the uncertainty, so its square is the variance: 9 gives
  // 81.
  EXPECT_EQ(scan.variance, (std::vector<double>{81, 121}));
  // The same scan object is read into again, so the reader must replace the earlier points and
  // variances, not add to them. As .xy the third column is ignored and the variance is the
  // intensity itself.
  ASSERT_EQ(Read("10 100 9\n10.02 144 11\n", "Q.xy", scan), "");
  EXPECT_EQ(scan.variance, (std::vector<double>{100, 144}));
}

TEST(ScanFile, TheShippedFixturesReadWithTheirHeaders) {
  Scan raw;
  ASSERT_EQ(Read(FileBytes(ScanFixture("gsas2_LaB6_Jan2018_CuKa_bruker.raw")), "LaB6.raw", raw), "");
  EXPECT_EQ(raw.format, "Siemens/Bruker RAW");
  EXPECT_EQ(raw.twoTheta.size(), 3040u);
  EXPECT_DOUBLE_EQ(raw.twoTheta.front(), 10);
  EXPECT_EQ(raw.intensity.front(), 7393);
  EXPECT_EQ(raw.radiation.name, "Cu K-alpha1/K-alpha2 (from the file)");
  EXPECT_DOUBLE_EQ(raw.radiation.alpha1, 1.5406);
  EXPECT_DOUBLE_EQ(raw.radiation.alpha2, 1.54439);

  Scan gsas;
  ASSERT_EQ(Read(FileBytes(ScanFixture("gsas2_LaB6_NIST660c_CuKa.gsas")), "660c.gsas", gsas), "");
  EXPECT_EQ(gsas.twoTheta.size(), 8378u);
  // 8378 points span 8377 steps, ending near 124.9991. The tolerance of 1e-9 leaves no room for a
  // rounded step, which would drift over so many points.
  EXPECT_NEAR(gsas.twoTheta.back(), 15.0066 + 8377 * 0.0131303, 1e-9);
  EXPECT_EQ(gsas.intensity.back(), 370);
  EXPECT_EQ(gsas.title, "Sample ID - Anode and Instrument");
}

TEST(Radiation, GivenAsAnAnodeOrInAngstrom) {
  const struct {
    const char* text;
    double alpha1, alpha2;
    const char* name;
  } good[] = {
      {"Cu", 1.5405929, 1.5444274, "Cu K-alpha1/K-alpha2"}, {"cuka", 1.5405929, 1.5444274, "Cu K-alpha1/K-alpha2"},
      {"CuKa1", 1.5405929, 0, "Cu K-alpha1"},              {"Mo", 0.7093171, 0.7136043, "Mo K-alpha1/K-alpha2"},
      {"Co", 1.788996, 1.792835, "Co K-alpha1/K-alpha2"},   {"0.413128", 0.413128, 0, "0.413128 A"},
  };
  for (const auto& c : good) {
    Radiation r;
    ASSERT_EQ(ParseRadiation(c.text, r), "") << c.text;
    EXPECT_DOUBLE_EQ(r.alpha1, c.alpha1) << c.text;
    EXPECT_DOUBLE_EQ(r.alpha2, c.alpha2) << c.text;
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.HasAlpha2(), c.alpha2 > 0);
  }
  // "nan", "inf" and "1e9" are readable as numbers, so parsing alone is not enough and the value
  // must be checked too. "Cux" and "1.5A" start well but have something left over.
  for (const char* bad : {"0", "-1.5", "nan", "inf", "1e9", "", "Cux", "Zn", "1.5A"}) {
    Radiation r;
    EXPECT_NE(ParseRadiation(bad, r), "") << bad;
    // A refused text must leave the radiation unset, so that a caller cannot go on with half a
    // result.
    EXPECT_FALSE(r.Known()) << bad;
  }
}

TEST(Radiation, TheFileWinsThenTheOptionThenCopperWithANote) {
  std::string note;
  // `note` is shared by the three choices below on purpose, so each must overwrite what the one
  // before left in it.
  const Radiation file = FileRadiation(1.5406, 1.54439, 0.5), given = SingleWavelength(0.7);
  EXPECT_EQ(ChooseRadiation(file, given, note).alpha1, 1.5406);
  EXPECT_EQ(note, "the file states Cu K-alpha1/K-alpha2 (from the file), which is used instead of 0.7 A");
  EXPECT_EQ(ChooseRadiation({}, given, note).alpha1, 0.7);
  // The option is used without any conflict, so there is nothing to tell, and the note from the
  // choice above must be cleared.
  EXPECT_EQ(note, "");
  const Radiation copper = ChooseRadiation({}, {}, note);
  EXPECT_TRUE(copper.HasAlpha2());
  EXPECT_EQ(note, "the file states no wavelength: Cu K-alpha1/K-alpha2 assumed");
}

TEST(ScanFileRealData, TwoRangesJoinAsTheMergedConversionDoes) {
  // Declares `folder` and may leave the test at once, so it has to stand in the test body before
  // anything that uses the folder.
  SKIP_WITHOUT_SHARED_REAL_DATA(folder);
  Scan joined, merged;
  const std::filesystem::path scans = folder / "scans";
  ASSERT_EQ(Read(FileBytes(scans / "gsas2_kaolinite_Keokuk_CuKa_bruker.raw"), "keokuk.raw", joined), "");
  ASSERT_EQ(Read(FileBytes(scans / "gsas2_kaolinite_Keokuk_CuKa_bruker_merged.xy"), "merged.xy", merged), "");
  // Equal sizes are asserted first because the loop uses one index for both scans.
  ASSERT_EQ(joined.twoTheta.size(), merged.twoTheta.size());
  for (std::size_t i = 0; i < joined.twoTheta.size(); ++i) {
    ASSERT_NEAR(joined.twoTheta[i], merged.twoTheta[i], 1e-4) << i;
    // Rounding to two decimals is off by up to 0.005, and the rest is margin.
    ASSERT_NEAR(joined.intensity[i], merged.intensity[i], 0.006) << i;  // the conversion has two decimals
  }
}

TEST(ScanFileRealData, GsasFilesReadAsTheirConversions) {
  SKIP_WITHOUT_SHARED_REAL_DATA(folder);
  for (const char* name : {"gsas2_PbSO4_anglesite_CuKa_RR1992", "gsas2_FAP_fluorapatite_CuKa", "gsas2_alpha-Si3N4_CuKa_1990",
                           "gsas2_beta-Si3N4_CuKa_1990"}) {
    Scan gsas, xy;
    ASSERT_EQ(Read(FileBytes(folder / "scans" / (std::string(name) + ".XRA")), "a.XRA", gsas), "") << name;
    ASSERT_EQ(Read(FileBytes(folder / "scans" / (std::string(name) + ".xy")), "a.xy", xy), "") << name;
    ASSERT_EQ(gsas.twoTheta.size(), xy.twoTheta.size()) << name;
    for (std::size_t i = 0; i < gsas.twoTheta.size(); ++i) {
      ASSERT_NEAR(gsas.twoTheta[i], xy.twoTheta[i], 1e-4) << name << " " << i;
      // Intensities must match exactly here, unlike the joined ranges above, whose scaled values
      // were rounded in the conversion.
      ASSERT_EQ(gsas.intensity[i], xy.intensity[i]) << name << " " << i;
    }
  }
}

}  // namespace
}  // namespace tolvar
