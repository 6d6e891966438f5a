// Every file the program writes, written when the disk fills up: the old file stays as it was,
// nothing half-written or temporary is left, the failure is on row 23 and nothing claims success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "data/candidate.h"
#include "data/line_position.h"
#include "data/parameter_reset.h"
#include "data/zdata_record.h"
#include "files/candidate_base.h"
#include "files/candidate_listing.h"
#include "files/found_phases_file.h"
#include "files/load_candidate.h"
#include "files/parameter_file.h"
#include "files/sample_file.h"
#include "frame/file_errors.h"
#include "frame/screen_fixture.h"
#include "identify/store_candidate.h"
#include "platform/faulty_files.h"
#include "plot/plot_spaces.h"
#include "plot/save_plot_file.h"
#include "sample/internal_standard_correction.h"
#include "sample/sample_listing.h"
#include "sample/sample_task.h"
#include "standards/append_phase_record.h"
#include "standards/import_jcpds_command.h"
#include "standards/jcpds_fixtures.h"

namespace tolvar {
namespace {

using testing::FaultyFiles;
using testing::FolderNames;
using testing::SmallDisk;

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWhole(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// As many lines as a slot holds: the records they make are larger than a page of the disk, so
// that even a file that frees its pages before it is written cannot fit in them.
std::vector<PatternLine> CandidateLines(int count) {
  std::vector<PatternLine> lines;
  for (int j = 1; j <= count; ++j) lines.push_back({0.2f, 9.123f - j * 0.0501f, 10.25f + j, 0});
  return lines;
}

// A sample of many lines in slots 1 and 2, two candidates stored in "ZDATA.BIN" (both accepted as
// found), and a plot picture: what every writer below needs.
struct Scene {
  PlotPicture picture;

  void Build(Session& s) {
    SessionState& st = s.state;
    resetParameters(st);
    StorePlotConstants(st);
    for (PatternSlot& slot : st.slots) slot.lines.assign(2 * st.MaxLines + 1, PatternLine{});
    for (int k : {1, 2}) {
      PatternSlot& p = st.slots[static_cast<std::size_t>(k)];
      p.id = "E6-1-15";
      p.elements = "SI ZN";
      p.title = "Exercise";
      p.fileName = k == 2 ? "SAMPLE.DI" : "SAMPLE.PRN";
      p.Lamda = 1.5406f;
      p.count = static_cast<float>(st.MaxLines);
      for (int i = 1; i <= st.MaxLines; ++i) p.lines[static_cast<std::size_t>(i)] = {0.1f, 9 - i * 0.05f, 10.5f, 0};
    }
    st.candidates.assign(4, Candidate{});
    ASSERT_EQ(st.zdata.Open(s.files, "ZDATA.BIN"), 0);
    for (const char* id : {"05-0586", "33-1161*"}) {
      Candidate& c = st.candidates[static_cast<std::size_t>(++st.candidateCount)];
      c.phaseId = FixedWidth(id, CandidateIdWidth);
      c.elements = FixedWidth("SI O", CandidateElementsWidth);
      c.title = FixedWidth("Quartz", CandidateTitleWidth);
      c.k = 1;
      c.zdataPos = static_cast<double>(st.zdataEnd + 1);
      ASSERT_EQ(WriteZdataRecord(st.zdata, st.zdataEnd + 1, 1.5406f, 3.6f, 4.26f, CandidateLines(st.MaxLines)), 0);
      st.zdataEnd = st.zdata.Length();
      FoundPhase& found = st.foundPhases[++st.foundPhases.n];
      found.phaseId = c.phaseId;
      found.majorElements = c.elements;
      found.formulaAndName = c.title;
      found.workingFilePosition = ZdataPosition(c.zdataPos);
    }
    picture.strokes.push_back({60, 45, 603, 45, 9, SolidPattern});
  }
};

struct Writer {
  const char* what;
  const char* target;
  // The working file of found phases is emptied before it is written: it is then gone.
  bool oldFileStays;
  std::function<void(Session&, Scene&)> write;
};

const Writer kWriters[] = {
    {"saved sample", "SAMPLE.DI1", true, [](Session& s, Scene&) { WriteSampleFile(s, 2, "SAMPLE.DI1"); }},
    {"sample listing", "SAMPLE.PRN", true, [](Session& s, Scene&) { WriteSlotListing(s, "SAMPLE.DI"); }},
    {"parameter file", "SAMPLE.PAR", true, [](Session& s, Scene&) { writeSampleParameters(s, "SAMPLE.DI"); }},
    {"candidate listing", "SAMPLE.CAN", true, [](Session& s, Scene&) { WriteCandidateListing(s); }},
    {"candidate data base", "SAMPLE.DB1", true, [](Session& s, Scene&) { AppendCandidateBase(s); }},
    {"found phases", "TOLVAR.CON", false, [](Session& s, Scene&) { SaveFoundPhases(s); }},
    {"plot file", "SAMPLE.HP4", true, [](Session& s, Scene& scene) { WritePlotFile(s, "SAMPLE.HP4", scene.picture); }},
    {"data base append", "USER.DB", true, [](Session& s, Scene&) { AppendPhaseRecord(s, "USER.DB", 2); }},
};

const std::string kOldText = "OLD-1\r\nFE\r\nIron\r\n 1  1.5406  0  2\r\n 2 , 100 , 7\r\n";

// Runs every writer over an old file of its name on a disk that is full (`fill`), and checks
// that the old file and the folder are as they were and that the failure was reported.
void ExpectEveryWriterKeepsTheOldFile(Files& files, const std::filesystem::path& folder,
                                      const std::function<void()>& fill, const std::function<void()>& empty) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.what);
    Console console;
    ScriptedKeyboard keyboard;
    ScriptedClock clock;
    RecordingSpeaker speaker;
    Session s{console, keyboard, clock, speaker, files, {}};
    empty();
    Scene scene;
    scene.Build(s);
    WriteWhole(folder / writer.target, kOldText);
    fill();
    const std::vector<std::string> before = FolderNames(folder);

    ProtectFiles(s, FileRule::Report);
    writer.write(s, scene);
    UnprotectFiles(s);

    if (writer.oldFileStays) {
      EXPECT_EQ(ReadWhole(folder / writer.target), kOldText);
      EXPECT_EQ(FolderNames(folder), before);
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder / writer.target));
    }
    EXPECT_EQ(console.RowText(23).substr(13, 9), "Disk full");
    EXPECT_GE(speaker.bells, 1);
    s.state.zdata.Close();
    std::filesystem::remove(folder / writer.target);
    std::filesystem::remove(folder / "ZDATA.BIN");
  }
}

TEST(FullDisk, EveryWriterKeepsTheOldFileWhenWritesFail) {
  testing::TempFolder folder;
  FaultyFiles files(folder.path.string());
  // Full at once, and full half-way through the file.
  for (long room : {0L, 10L}) {
    SCOPED_TRACE(room);
    ExpectEveryWriterKeepsTheOldFile(files, folder.path, [&] { files.room = room; }, [&] { files.room = -1; });
  }
}

TEST(FullDisk, EveryWriterKeepsTheOldFileOnARealFullDisk) {
  SmallDisk disk;
  if (!disk.mounted) GTEST_SKIP() << "a memory disk cannot be mounted here";
  Files files(disk.folder.path.string());
  ExpectEveryWriterKeepsTheOldFile(files, disk.folder.path, [&] { disk.Fill(); },
                                   [&] { std::filesystem::remove(disk.folder.path / "FILLER"); });
}

TEST(FullDisk, ACandidateWhoseLinesCannotBeStoredLeavesTheTable) {
  SmallDisk disk;
  if (!disk.mounted) GTEST_SKIP() << "a memory disk cannot be mounted here";
  Files files(disk.folder.path.string());
  testing::ScreenRig rig;
  Session s{rig.console, rig.keyboard, rig.clock, rig.speaker, files, {}};
  Scene scene;
  scene.Build(s);
  const long end = s.state.zdataEnd;
  disk.Fill();
  s.state.slots[1].count = 2 * s.state.MaxLines;  // a record larger than any room left
  StoreCandidate(s);
  EXPECT_EQ(s.state.candidateCount, 2);
  EXPECT_EQ(rig.Text(18, 40, 3), " 2 ");
  EXPECT_EQ(rig.Text(23, 14, 9), "Disk full");
  EXPECT_GE(s.state.zdataEnd, end);  // never moves back over a stored record
  // The candidates stored before are whole.
  LoadCandidate(s, 2, 3);
  EXPECT_EQ(s.state.slots[3].count, s.state.MaxLines);
  EXPECT_EQ(s.state.slots[3].lines[2].intensity, 12.25f);
  s.state.zdata.Close();
}

TEST(FullDisk, AFailedRecordNeverLetsTheNextOverwriteAnEarlierOne) {
  testing::TempFolder folder;
  FaultyFiles files(folder.path.string());
  testing::ScreenRig rig;
  Session s{rig.console, rig.keyboard, rig.clock, rig.speaker, files, {}};
  Scene scene;
  scene.Build(s);
  s.state.slots[1].count = 3;
  files.room = 20;  // the header and a line of the next record fit, the rest does not
  StoreCandidate(s);
  EXPECT_EQ(s.state.candidateCount, 2);
  files.room = -1;
  StoreCandidate(s);
  ASSERT_EQ(s.state.candidateCount, 3);
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    LoadCandidate(s, n, 3);
    EXPECT_EQ(s.state.slots[3].count, n == 3 ? 3 : s.state.MaxLines);
    EXPECT_EQ(s.state.slots[3].lines[1].intensity, n == 3 ? 10.5f : 11.25f);
  }
  s.state.zdata.Close();
}

TEST(FullDisk, ACorrectedSampleThatCannotBeSavedIsNotCalledSaved) {
  testing::TempFolder folder;
  FaultyFiles files(folder.path.string(), 0);
  testing::ScreenRig rig;
  Session s{rig.console, rig.keyboard, rig.clock, rig.speaker, files, {}};
  SessionState& st = s.state;
  WriteWhole(folder.path / "ISTD.DB",
             "ISTD\r\nSI\r\nSILICON / SI\r\n3, 1.5406, 1, 4.436\r\n4.436, 100, 7, 2.9762, 60, 5, 2.2522, 40, 3\r\n");
  st.standardsFileName = "ISTD.DB";
  st.MaxLines = 20;
  st.appliedMark = "N";
  st.corFileName = "EARLIER.COR";
  // The sample: the standard's lines seen a little too low in 2-theta, and one line of its own.
  PatternSlot& sample = st.slots[2];
  sample.id = "ABC";
  sample.fileName = "ABC.DI";
  sample.Lamda = 1.5406f;
  sample.scale = 1;
  sample.lines.assign(5, PatternLine{});
  const float twoTheta[] = {2 * ThetaFromD(1.5406f, 4.436f) * RadToDeg - 0.02f, 25,
                            2 * ThetaFromD(1.5406f, 2.9762f) * RadToDeg - 0.03f,
                            2 * ThetaFromD(1.5406f, 2.2522f) * RadToDeg - 0.04f};
  for (std::size_t i = 1; i <= 4; ++i) {
    sample.lines[i].theta = twoTheta[i - 1] / 2 * DegToRad;
    sample.lines[i].d = DFromTheta(1.5406f, sample.lines[i].theta);
    sample.lines[i].intensity = 50;
  }
  sample.count = 4;
  // The linear method, the internal standard read, the fit shown, form 2 and the proposed name;
  // the script ends where the failure is held on row 23.
  rig.Keys("1<Enter><Esc>1<Enter>ISTD<Enter>x 2<Enter><Enter>");
  EXPECT_FALSE(rig.Run([&] { InternalStandardCorrection(s); }));
  EXPECT_EQ(rig.Text(23, 14, 9), "Disk full");
  EXPECT_EQ(st.appliedMark, "N");
  EXPECT_EQ(st.corFileName, "EARLIER.COR");
  EXPECT_EQ(FolderNames(folder.path), std::vector<std::string>{"ISTD.DB"});
}

TEST(FullDisk, ATypedSampleThatCannotBeWrittenIsShownBeforeTheParameters) {
  testing::TempFolder folder;
  FaultyFiles files(folder.path.string(), 0);
  testing::ScreenRig rig;
  Session s{rig.console, rig.keyboard, rig.clock, rig.speaker, files, {}};
  resetParameters(s.state);
  // Input/Read of a new sample typed in; the script ends where the failure is held.
  rig.Keys("<Enter>new.di<Enter>n<Enter>2<Enter>"
           "S1<Enter>Typed<Enter>si<Enter>1.5406<Enter>0<Enter>4<Enter>3.342<Enter>100<Enter>2.457<Enter>20<Enter>");
  EXPECT_FALSE(rig.Run([&] { SampleTask(s); }));
  EXPECT_EQ(rig.Text(23, 14, 9), "Disk full");
  EXPECT_TRUE(FolderNames(folder.path).empty());
  EXPECT_EQ(s.state.slots[2].Count(), 2);  // the typed lines stay in memory
}

TEST(FullDisk, TheImportLeavesTheDataBaseAsItWas) {
  SmallDisk disk;
  if (!disk.mounted) GTEST_SKIP() << "a memory disk cannot be mounted here";
  const std::filesystem::path database = disk.folder.path / "REF.DB";
  WriteWhole(database, kOldText + "0000\r\n");
  disk.Fill();
  std::ostringstream out, err;
  EXPECT_EQ(RunImportJcpdsCommand({testing::JcpdsFixture("nacl.jcpds"), "-o", database.string(), "--append"}, out, err), 2);
  EXPECT_NE(err.str().find("Disk full"), std::string::npos) << err.str();
  EXPECT_EQ(ReadWhole(database), kOldText + "0000\r\n");
  EXPECT_EQ(FolderNames(disk.folder.path), (std::vector<std::string>{"FILLER", "REF.DB"}));
}

}  // namespace
}  // namespace tolvar
