// The figures of the last line match: counts, scale factor, windows, deviations and the AG FOM.
#pragma once

namespace tolvar {

// Every figure is a single-precision value, rounded when it is assigned.
struct MatchFigures {
  float MAT = 0;            // matched pairs
  float MIS = 0;            // missing standard lines
  float S3hp = 0;           // sum of the three-highest-peaks codes of the matched standard lines
  float K = 0;              // scale factor bringing sample intensities to the standard's scale
  float ISF = 0;            // 1 / K
  float IEW = 0;            // intensity error window of this match
  float LOWERI = 0;         // pairs whose standard line is more than IEW weaker
  float HIGHERI = 0;        // pairs whose standard line is more than IEW stronger
  float USED = 0;           // pairs inside the intensity window
  float MdDEL = 0;          // mean absolute d difference of the pairs plus 0.0005
  float MAXdDEL = 0;        // largest absolute d difference of a pair
  float SumDdel = 0;        // sum of the absolute d differences
  float B = 0;              // relative intensity residual, a fraction
  float Rpct = 0;           // 100 * B
  float MissThreshold = 0;  // intensity a leftover standard line needs to count as missing
  float AG = 0;             // agreement figure of merit
};

}  // namespace tolvar
