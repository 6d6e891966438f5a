// The lines of an imported reference phase as a standards data base holds them, made from the
// reflections its file lists.
#pragma once

#include <span>
#include <vector>

#include "data/pattern_slot.h"
#include "standards/jcpds_file.h"

namespace tolvar {

// The most lines an imported phase keeps: what a pattern slot holds with the default "Maximum
// Number of Reflection Lines", so that every line of the record is read.
inline constexpr int MaxReferenceLines = 140;

// What was changed on the way, for the notes of the import.
struct ReferenceLineNotes {
  int zeroIntensity = 0;    // reflections of intensity 0 (or below 0.05 once scaled) left out
  int merged = 0;           // reflections merged into another at the same d
  int leftOut = 0;          // the weakest reflections beyond MaxReferenceLines
  double strongest = 0;     // the largest intensity of the file, after merging
  bool allEqual = false;    // more than one line, every one of the same intensity
};

// The reflections as reference lines: those of intensity 0 dropped; reflections at the same d
// (as a float) merged into one line, whose intensity is theirs when they all have the same one (a
// line listed once per index) and their sum otherwise (reflections that coincide); the
// MaxReferenceLines strongest kept (the larger d first among equal intensities); intensities
// scaled so that the strongest is 100 and, when scaled, rounded to one decimal; then given
// their three-highest-peaks codes by AssignPeakCodes and put in decreasing order of d. Theta is
// 0. Empty when no reflection has an intensity.
std::vector<PatternLine> ReferenceLines(std::span<const JcpdsRow> rows, ReferenceLineNotes& notes);

}  // namespace tolvar
