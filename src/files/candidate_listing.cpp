/*
 * Lists the candidate table as fixed-width text and, in the same pass, shortens the table for
 * whatever uses it next. The heading is built as one string and written at once, then each row is
 * written as its own file step, so that the first failure stops the output. The cut to the allowed
 * number of candidates lies between the two and does not depend on the file.
 */
#include "files/candidate_listing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/label_3hp.h"
#include "data/number_format.h"
#include "data/slot_table.h"
#include "frame/file_errors.h"
#include "frame/working_files.h"
#include "frame/workspace.h"

namespace tolvar {

namespace {

constexpr const char* kProcedureTitles[] = {
    "                  Manual Identification and Quantification",
    "              Semi-Automatic Identification and Quantification",
    "              Fully-Automatic Identification and Quantification",
};

constexpr const char* kColumnHeader = " SN AGreement  ISF%   R%   Md-DEL  MAT  MIS  3hp   PhaseID  Formula and Name";

bool IsAutomatic(int procedureChoice) { return procedureChoice == 2 || procedureChoice == 3; }

// Anything but the two automatic procedures lists as the manual one.
const char* ProcedureTitle(int procedureChoice) {
  // Choices 2 and 3 take titles 1 and 2; a choice of 0 or 7 falls back to title 0, so the index
  // stays inside the array.
  return kProcedureTitles[IsAutomatic(procedureChoice) ? procedureChoice - 1 : 0];
}

void Line(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

std::string Header(Workspace s) {
  const std::string rule(80, '-');
  std::string out;
  Line(out, "");
  Line(out, rule);
  Line(out, "SampleID: " + s.state.slots[SampleSlot].id + "     Date: " + DateText(s.clock) + "     Time: " +
                TimeText(s.clock) + "    " + " Program: TOLVAR98");
  Line(out, rule);
  Line(out, "");
  Line(out, ProcedureTitle(s.state.procedureChoice));
  return out;
}

std::string SearchFigures(const SessionState& st) {
  std::string out;
  Line(out, "");
  Line(out, NumberItem(st.phasesSearched) + "Phases Searched " + NumberItem(st.phasesMatched) +
                "Matched in an elapsed time of " + NumberItem(st.searchTime) + "Sec.");
  Line(out, "Maximum number of uesd best candidate phases = " + NumberItem(st.parameters.maxUsedCandidates));
  Line(out, "Number of candidate phases = " + NumberItem(st.candidateTotal));
  Line(out, "");
  Line(out, kColumnHeader);
  return out;
}

std::string TrimRight(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  // A text of blanks alone has no last character to keep and gives an empty string; "AB  " has its
  // last at index 1 and keeps 2 characters.
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// The templates follow the columns of kColumnHeader, so a changed width needs the same change
// there. A k of 4 lists as 25 percent. The PhaseID stays padded to keep the titles in one column,
// while the title is trimmed because it ends the row.
std::string Row(int i, const Candidate& c) {
  return FormatTemplate(i, "###") + FormatTemplate(c.ag, "######.###") + FormatTemplate(100.0f / c.k, "####.#") +
         FormatTemplate(c.rPct, "####.#") + FormatTemplate(c.mdDel, "###.####") + FormatTemplate(c.mat, "####") +
         FormatTemplate(c.mis, "#####") + "   " + Label3hp(c.s3hp) + "   " + FixedWidth(c.phaseId, CandidateIdWidth) +
         " " + TrimRight(c.title) + "\r\n";
}

// The table is cut to the number of best candidates the identification uses.
void CutToMaxUsed(SessionState& st) {
  int held = st.candidates.empty() ? 0 : static_cast<int>(st.candidates.size()) - 1;
  float maxUsed = st.parameters.maxUsedCandidates;
  // A limit of 7.6 cuts 10 candidates to 8 but leaves 7 alone, and a limit of 0 or less empties
  // the table. Taking the smaller of limit and held entries while both are still floats keeps a
  // huge limit from overflowing the conversion to int.
  if (static_cast<float>(st.candidateCount) >= maxUsed)
    st.candidateCount = maxUsed > 0 ? static_cast<int>(std::min(std::nearbyint(maxUsed), static_cast<float>(held))) : 0;
  // This also covers a count below the limit that is negative or larger than the table, so the row
  // loop cannot index past the end.
  st.candidateCount = std::clamp(st.candidateCount, 0, held);
}

}  // namespace

void WriteCandidateListing(Workspace s) {
  SessionState& st = s.state;
  const std::string name = SampleWorkingFile(st, ".CAN");
  if (!MayUseWorkingFile(s, name)) {
    CutToMaxUsed(st);
    return;
  }
  NoteWorkingFile(st, name);
  ProtectFiles(s, FileRule::Report);
  OutputFile file;
  bool ok = FileStep(s, {name, "", ""}, [&] { return file.Open(s.files, name, OutputFile::Mode::Create); });
  std::string head = Header(s);
  if (IsAutomatic(st.procedureChoice)) head += SearchFigures(st);
  if (ok) ok = FileStep(s, {name, "", ""}, [&] { return file.Write(head); });
  // This must come before the loop, which runs to the new count, and it is not tied to ok because
  // the session keeps the shortened count even after a failed write.
  CutToMaxUsed(st);
  for (int i = 1; ok && i <= st.candidateCount; ++i) {
    std::string row = Row(i, st.candidates[static_cast<std::size_t>(i)]);
    ok = FileStep(s, {name, "", ""}, [&] { return file.Write(row); });
  }
  if (ok) ok = FileStep(s, {name, "", ""}, [&] { return file.Close(); });
  if (!ok) file.Abandon();
  UnprotectFiles(s);
}

}  // namespace tolvar
