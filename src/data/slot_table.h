// The pattern slots of a session, named by role. Which procedure keeps what in which slot:
//
//   slot  name                  sample and standards tasks         identification
//   ----  --------------------  ---------------------------------  -----------------------------------
//    1    StandardSlot          the phase read, typed, edited;     the standard being matched (a
//         (SimulatedSlot)       the simulated pattern              candidate, a phase read)
//    2    SampleSlot            the sample being worked on         the remaining sample lines
//         (RemainingSlot)
//    3    UnmatchedSampleSlot   match: sample lines without a      match: the same; an accepted phase
//                               partner (internal standard)        leaves the remaining lines here
//    4    MatchedSampleSlot     match: the sample line of each pair
//    5    UnassignedSlot        -                                  lines no found phase explains
//    6    MissingStandardSlot   match: standard lines without a    match: the same; then the residual
//         (ResidualSlot)        partner, then only the missing     lines of the remaining-lines
//                               ones                               statistics
//    7    LoadedSampleSlot      internal standard: every line of   the sample as first loaded, before
//         (AllLinesSlot)        the sample before the correction   any phase was accepted
//    8    MatchedStandardSlot   match: the standard line of each pair
//
// Slot 0 is held and cleared with the others but no procedure keeps anything in it.
#pragma once

namespace tolvar {

inline constexpr int StandardSlot = 1;
inline constexpr int SimulatedSlot = 1;
inline constexpr int SampleSlot = 2;
inline constexpr int RemainingSlot = 2;
inline constexpr int UnmatchedSampleSlot = 3;
inline constexpr int MatchedSampleSlot = 4;
inline constexpr int UnassignedSlot = 5;
inline constexpr int MissingStandardSlot = 6;
inline constexpr int ResidualSlot = 6;
inline constexpr int LoadedSampleSlot = 7;
inline constexpr int AllLinesSlot = 7;
inline constexpr int MatchedStandardSlot = 8;

}  // namespace tolvar
