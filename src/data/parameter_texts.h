// The fixed texts of the parameter table: the item labels and the two built-in default sets.
#pragma once

#include <array>
#include <string_view>

namespace tolvar {

inline constexpr int ParameterItems = 20;
inline constexpr int LabelWidth = 57;

// Labels of items 1..20 (index 0 unused): right-aligned in 57 characters, closed by " :".
inline constexpr std::array<std::string_view, ParameterItems + 1> ParameterLabels = {
    "",
    "                                       Sample Data File :",
    "                                  Sample Major Elements :",
    "               3-Highest Peaks (3hp) Treatment (0 To 3) :",
    "                                         d-Error Window :",
    "                        Min. Intensity for Missing Line :",
    "                        Min. (Matched/Observed) Lines % :",
    "                              Min. No. of Matched Lines :",
    "                     Weight of d Matching in the AG FOM :",
    "Weights of Quant. and Qual. Int. Matching in the AG FOM :",
    "     Weights of Matched and Missing lines in the AG FOM :",
    "                       Min. AG FOM for Candidate Phases :",
    "                 Max. No. of Uesd Best Candidate Phases :",
    "Min. No. of Remaining Lines to Stop AUTO Identification :",
    "Intensity-Error-Window = (0) Varible (1) Fixed Weighted :",
    "                           Fixed Intensity-Error-Window :",
    "                                              d-Minimum :",
    "                                              d-Maximum :",
    "                            Sample Intensity Background :",
    "                          Standard Intensity Background :",
    "                                    No. of Plotter Pens :",
};

// The start-up items: read from the default set at every reset, never shown, never stored.
inline constexpr std::string_view MaxReflectionLinesLabel = "                     Maximum Number of Reflection Lines :";
inline constexpr std::string_view MemoryControlLabel = "                       Program Memory Control Parameter :";
inline constexpr std::string_view StandardsFileLabel = "                                    Standards Data File :";

inline constexpr std::string_view ParDefaultSetName = "TOLVAR.PAR";
inline constexpr std::string_view QunDefaultSetName = "TOLVAR.QUN";

enum class DefaultSet { Par, Qun };

// One line of the two built-in sets. Applying a set (not resetting) leaves d-Minimum alone, and
// d-Maximum too for "TOLVAR.PAR": `inPar` and `inQun` say which sets a line is applied from.
struct DefaultSetLine {
  std::string_view label;
  std::string_view par;
  std::string_view qun;
  bool inPar = true;
  bool inQun = true;
};

inline constexpr int DefaultSetLineCount = 21;
// The first line that fills a table entry is line 1 (entry 3); lines 19 to 21 are the start-up items.
inline constexpr int FirstTableEntry = 3;
inline constexpr int TableLines = 18;
inline constexpr int MaxReflectionLinesLine = 19;
inline constexpr int MemoryControlLine = 20;
inline constexpr int StandardsFileLine = 21;

// Lines 1..21 at index 1..21 (index 0 unused).
inline constexpr std::array<DefaultSetLine, DefaultSetLineCount + 1> DefaultSetLines = {{
    {},
    {ParameterLabels[3], "3", "1"},
    {ParameterLabels[4], ".025", ".025"},
    {ParameterLabels[5], "10", "10"},
    {ParameterLabels[6], "70", "70"},
    {ParameterLabels[7], "3", "1"},
    {ParameterLabels[8], ".975", ".975"},
    {ParameterLabels[9], "1 1", "0 1"},
    {ParameterLabels[10], "1 1", "1 1"},
    {ParameterLabels[11], "2", "2"},
    {ParameterLabels[12], "40", "40"},
    {ParameterLabels[13], "2", "0"},
    {ParameterLabels[14], "0", "0"},
    {ParameterLabels[15], "10", "10"},
    {ParameterLabels[16], "0", "0", false, false},
    {ParameterLabels[17], "1000", "1000", false, true},
    {ParameterLabels[18], ".5", ".5"},
    {ParameterLabels[19], ".5", ".5"},
    {ParameterLabels[20], "8", "8"},
    {MaxReflectionLinesLabel, "140", "140"},
    {MemoryControlLabel, "40", "40"},
    {StandardsFileLabel, "TOLVAR.DB", "QUANREF.DB"},
}};

inline constexpr std::string_view DefaultSetValue(DefaultSet set, int line) {
  return set == DefaultSet::Qun ? DefaultSetLines[line].qun : DefaultSetLines[line].par;
}

constexpr bool AllLabelsFit() {
  for (int i = 1; i <= DefaultSetLineCount; ++i)
    if (DefaultSetLines[i].label.size() != LabelWidth || !DefaultSetLines[i].label.ends_with(" :")) return false;
  for (int i = 1; i <= ParameterItems; ++i)
    if (ParameterLabels[i].size() != LabelWidth) return false;
  return true;
}
static_assert(AllLabelsFit(), "every parameter label is 57 characters ending in \" :\"");

}  // namespace tolvar
