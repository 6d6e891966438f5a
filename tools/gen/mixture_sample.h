// Mixture samples made from phases of a standards data base, as a measurement of the mixture
// would give them: for tests and benchmarks of the identification.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/session_state.h"
#include "gen/pattern_generator.h"
#include "platform/files.h"

namespace tolvar {
struct Session;
}

namespace tolvar::gen {

struct MixtureComponent {
  std::string phaseId;  // found as the phase dialog finds a typed PhaseID ("6-710" finds "06-0710*")
  float share = 1;      // relative weight, above 0
};

inline constexpr double MaxDJitter = 0.004;     // largest shift of a line, angstrom
inline constexpr double IntensityJitter = 0.05;  // largest relative change of an intensity
inline constexpr double MergeDistance = 0.002;   // lines closer than this become one line
// The slot the mixture is built in before it is written.
inline constexpr int MixtureSlot = 0;

// How the measurement of a mixture departs from its plain sum of lines; the defaults change
// nothing.
struct MixtureOptions {
  // Shares are weight fractions: each phase's lines are also multiplied by its RIR (0 counting as
  // 1), as the adiabatic principle has it, so that quantification gives the shares back.
  bool weighByRir = false;
  double minIntensity = 1;        // lines weaker than this (strongest 100) are not seen
  double zeroShiftDegrees = 0;    // every line's 2-theta at GeneratedLamda is off by this much
  std::vector<PatternLine> extraLines;  // lines of no phase of the data base: d, intensity (of 100)
  std::string title;              // the sample's title; empty for "MIXTURE OF ..."
};

// Reads, for each PhaseID, the first record that answers it, all in one pass over the data base.
// Returns 0 or the file error code of the first failure; NotFound with `missing` set to the first
// PhaseID that no record answers.
int ReadStandardRecords(Files& files, std::string_view databaseName, std::span<const std::string> ids,
                        std::vector<StandardRecord>& records, std::string& missing);

// The lines of a mixture, in decreasing d: every line of every phase with its intensity times the
// phase's share; lines closer than MergeDistance merged into one (intensities added, d their
// intensity-weighted mean); each line's d then moved by up to MaxDJitter and its intensity by up
// to IntensityJitter (both from the seed), then its 2-theta by options.zeroShiftDegrees, and
// lines brought closer than MergeDistance merged again; the strongest scaled to 100 and every
// intensity rounded to a whole number, lines below options.minIntensity (or that cannot diffract
// at GeneratedLamda) dropped; d rounded to four decimals; options.extraLines added as they are.
// With more than maxLines lines the strongest maxLines are kept. (options.weighByRir and title
// are WriteMixtureSample's.)
std::vector<PatternLine> MixLines(std::span<const StandardRecord> phases, std::span<const float> shares,
                                  std::uint64_t seed, int maxLines, const MixtureOptions& options = {});

// Reads the components from the data base, mixes them with MixLines (at most the state's
// MaxLines lines; with options.weighByRir each share multiplied by the phase's RIR, 0 counting as
// 1) in slot MixtureSlot and writes that slot as the sample file `sampleName`: SampleID the file
// name without folder and extension, upper case, cut to 8 characters; elements the union of the
// phases' elements in order of appearance; title options.title, or "MIXTURE OF " and the PhaseIDs
// joined by " + "; wavelength 1.5406; RIR 0. Returns 0 or a file error code, with what went wrong
// in `error`.
int WriteMixtureSample(Files& files, SessionState& st, std::string_view databaseName,
                       std::span<const MixtureComponent> components, std::string_view sampleName, std::uint64_t seed,
                       std::string& error, const MixtureOptions& options = {});
// The same with the files and state of a session (gen/mixture_sample_session.cpp).
int WriteMixtureSample(Session& s, std::string_view databaseName, std::span<const MixtureComponent> components,
                       std::string_view sampleName, std::uint64_t seed, std::string& error,
                       const MixtureOptions& options = {});

}  // namespace tolvar::gen
