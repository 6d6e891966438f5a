// Measures the peak search on the shared real scans (../shared/real-data): positions on the LaB6
// scans against the certified cell, detection on every scan against the lines of its stated
// phases, and heights against areas for quantification. Prints Markdown tables for
// docs/peak-search.md.
//   tolvar-peak-check [REAL_DATA_FOLDER] [--sigma S]...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "data/radiation.h"
#include "data/scan_file.h"
#include "reference_lines.h"
#include "science/peak_search.h"

namespace tolvar::check {
namespace {

namespace fs = std::filesystem;

// Cell edges in angstrom, each to be used only with scans of its own batch. They differ by
// 0.00009, which moves a line at 100 degrees 2theta by about 0.003 degree, and the position table
// prints four decimals.
constexpr double CertifiedLaB6 = 4.156826;  // SRM 660c
constexpr double CertifiedLaB6a = 4.1569162;  // SRM 660a
// Each phase is scaled to 100 on its own in ReferenceLines, so in a mixture a line of 20 is a
// fifth of its own phase's strongest line, however little of that phase there is. The limits are
// inclusive from below: exactly 20 counts as strong, exactly 3 as weak.
constexpr double StrongLine = 20;  // percent of the strongest calculated line
constexpr double WeakLine = 3;
constexpr double CuKbeta = 1.392218;

struct Case {
  // The file name also serves as a key: IntensityTable looks its cases up by it and builds the
  // pure phases' names from the phase name.
  std::string file;
  std::string wavelength;  // as --wavelength; empty: the file's, else Cu
  std::vector<Phase> phases;
  bool certifiedLaB6 = false;  // in the position check
};

// The structure and its cell both come from the CIF, so the zero edges and the angles given here
// are not read. A minor phase may explain peaks but is not counted as strong, weak or missed, and
// does not steer the calibration.
Phase Cif(const std::string& name, const std::string& file, bool minor = false) {
  return {name, file, "", 0, 0, 0, 90, 90, 120, false, minor};
}
// Atoms come from the CIF and the edge from `a`, so the intensities are calculated while the
// angles rest on the certified cell.
Phase LaB6(double a) { return {"LaB6", "cod1000055_LaB6_rietx.cif", "", a, 0, 0, 90, 90, 90, true, false}; }
// A phase known only by cell and space group, with b equal to a. Having no atoms it gets lines of
// intensity 0, which say where peaks may be but not how strong. A cubic cell passes `a` again as
// `c`, with gamma 90.
Phase Cell(const std::string& name, const std::string& group, double a, double c, double gamma = 120) {
  return {name, "", group, a, a, c, 90, 90, gamma, false, false};
}

// PositionTable picks its scans by the name of the first phase, so "LaB6" must stay first in those
// cases. The mixture and the three pure scans must keep the same phase names and CIFs, since
// IntensityTable pairs their lines by calculated angle.
std::vector<Case> Cases() {
  const Phase corundum = Cif("corundum", "amcsd_Corundum_0009325_via_dansdiff_fixed.cif");
  const Phase zincite = Cif("zincite", "dansdiff_ZnO.cif");
  const Phase fluorite = Cif("fluorite", "gsas2tut_CaF2.cif");
  const Phase kaolinite = Cif("kaolinite", "gsas2tut_kaolinite.cif");
  const Phase betaSi3N4 = Cif("beta-Si3N4", "avogadro_Si3N4-beta.cif");
  return {
      {"gsas2_LaB6_Jan2018_CuKa_bruker.raw", "", {LaB6(CertifiedLaB6)}, true},
      {"gsas2_LaB6_NIST660c_CuKa.gsas", "", {LaB6(CertifiedLaB6)}, true},
      {"nist_srm660c_LaB6_pdCIF_mosaic_100a.cif", "", {LaB6(CertifiedLaB6)}, true},
      {"gsas2_11BM_LaB6_SRM660a_0.413128A.xy", "0.413128", {LaB6(CertifiedLaB6a)}, false},
      {"iucrcpd_qpa_cpd-1g.prn", "", {corundum, zincite, fluorite}},
      {"iucrcpd_qpa_pure_corundum.prn", "", {corundum}},
      {"iucrcpd_qpa_pure_zincite.prn", "", {zincite}},
      {"iucrcpd_qpa_pure_fluorite.prn", "", {fluorite}},
      {"iucrcpd_qpa_pure_brucite.prn", "", {Cif("brucite", "amcsd_Brucite.cif")}},
      {"iucrcpd_qpa_pure_magnetit.prn", "", {Cif("magnetite", "amcsd_Magnetite.cif")}},
      {"iucrcpd_qpa_pure_zircon.prn", "", {Cell("zircon (cell)", "I 41/a m d", 6.6042, 5.9796, 90)}},
      {"gsas2_PbSO4_anglesite_CuKa_RR1992.XRA", "", {Cif("anglesite", "gsas2tut_PbSO4-Wyckoff_anglesite.cif")}},
      {"gsas2_FAP_fluorapatite_CuKa.XRA", "", {Cell("fluorapatite (cell)", "P 63/m", 9.3684, 6.8841)}},
      {"gsas2_kaolinite_Keokuk_CuKa_bruker.raw", "", {kaolinite}},
      {"gsas2_kaolinite_KGa-1_CuKa_bruker.raw", "", {kaolinite, Cif("anatase", "pyobjcryst_TiO2_anatase.cif", true)}},
      {"gsas2_alpha-Si3N4_CuKa_1990.XRA", "", {Cell("alpha-Si3N4 (cell)", "P 31 c", 7.7541, 5.6217), Cif("beta-Si3N4", "avogadro_Si3N4-beta.cif", true)}},
      {"gsas2_beta-Si3N4_CuKa_1990.XRA", "", {betaSi3N4}},
      {"gsas2_11BM_NAC_0.413909A.xy", "0.413909", {Cif("NAC", "cod1000236_NAC_rietx.cif"), Cif("fluorite", "gsas2tut_CaF2.cif", true)}},
      {"xylib_Cu3Au-1_bruker.raw", "", {Cell("Cu3Au disordered (cell)", "F m -3 m", 3.7493, 3.7493, 90)}},
      {"xylib_Cu3Au-2_bruker.raw", "", {Cell("Cu3Au ordered (cell)", "P m -3 m", 3.7493, 3.7493, 90)}},
      {"fityk_SiC_Zn_CuKa1.dat", "CuKa1", {Cif("3C-SiC", "avogadro_SiC-3C-beta.cif"), Cif("Zn", "pyobjcryst_Zn_zinc.cif")}},
  };
}

struct Searched {
  Scan scan;
  Radiation radiation;
  PeakSearchResult result;
};

// Reads a scan, settles its radiation and runs the search. On false `out` may be half filled, so
// callers skip that scan and carry on. The radiation has to be chosen before FindPeaks because it
// is part of the settings, and it is kept in `out` because the calculated lines need the same
// wavelength.
bool Search(const fs::path& path, const std::string& wavelength, double sigma, Searched& out) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (std::string why = ReadScan(bytes.str(), path.filename().string(), out.scan); !why.empty()) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
    return false;
  }
  // Stays at its default when the case names no wavelength, leaving the choice to what the file
  // states.
  Radiation given;
  if (!wavelength.empty() && !ParseRadiation(wavelength, given).empty()) return false;
  std::string note;
  out.radiation = ChooseRadiation(out.scan.radiation, given, note);
  PeakSearchSettings settings;
  settings.sigma = sigma;
  settings.radiation = out.radiation;
  out.result = FindPeaks(out.scan, settings);
  return out.result.error.empty();
}

// Bragg's law in degrees: d equal to the wavelength gives s = 0.5 and 60 degrees. A d too small to
// diffract gives NAN, which fails the range test in PhaseLines and so drops the line.
double TwoTheta(double d, double wavelength) {
  const double s = wavelength / (2 * d);
  return s < 1 ? 2 * std::asin(s) * 180 / std::numbers::pi : NAN;
}

struct Line {
  double twoTheta, intensity;
  std::string phase, hkl;
  bool minor;
};

// All phases' lines within the scanned range, merged in order of angle. The angles are the ideal
// ones; zero shift and cell scale are applied later by the callers.
std::vector<Line> PhaseLines(const fs::path& cifFolder, const Case& c, double wavelength, double from, double to) {
  std::vector<Line> lines;
  // The smallest d that the scan can show: a scan ending at 60 degrees gives sin 30 = 0.5, so dMin
  // equals the wavelength. Dividing by 360 halves 2theta and converts to radians in one step. The
  // cap at 179 keeps the angle short of backscattering.
  const double dMin = wavelength / (2 * std::sin(std::min(to, 179.0) * std::numbers::pi / 360));
  // A copy, because the CIF name is replaced by its full path and the case is const.
  for (Phase phase : c.phases) {
    if (!phase.cif.empty()) phase.cif = (cifFolder / phase.cif).string();
    for (const ReferenceLine& line : ReferenceLines(phase, wavelength, dMin)) {
      const double x = TwoTheta(line.d, wavelength);
      if (x >= from && x <= to) lines.push_back({x, line.intensity, phase.name, line.hkl, phase.minor});
    }
  }
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.twoTheta < b.twoTheta; });
  return lines;
}

// Takes its own copy since nth_element reorders it. For an even count this is the upper of the two
// middle values: 1, 2, 3, 4 gives 3. No values give 0, which ZeroShift passes on as no shift.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// The closest peak no further than `within`, or null. On a tie the earlier peak stays. Peaks are
// not used up, so two close lines can both be credited with the same peak. The pointer is into
// `peaks` and lives no longer than that vector.
const Peak* Nearest(const std::vector<Peak>& peaks, double x, double within) {
  const Peak* best = nullptr;
  for (const Peak& p : peaks)
    if (std::fabs(p.twoTheta - x) <= within && (!best || std::fabs(p.twoTheta - x) < std::fabs(best->twoTheta - x))) best = &p;
  return best;
}

// The zero shift: the median offset of the strong lines' nearest peaks.
double ZeroShift(const std::vector<Line>& lines, const std::vector<Peak>& peaks, double reach) {
  // The median tolerates some lines that caught a wrong neighbour, which a mean would not; this
  // matters because the reach is still wide here.
  std::vector<double> offsets;
  // When no line has a calculated intensity, strength cannot be judged and every line of the major
  // phases takes part.
  const bool intensities = std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.intensity > 0; });
  for (const Line& line : lines)
    if ((!intensities || line.intensity >= StrongLine) && !line.minor)
      if (const Peak* p = Nearest(peaks, line.twoTheta, reach)) offsets.push_back(p->twoTheta - line.twoTheta);
  return Median(offsets);
}

// Where a phase's lines fall in a scan: their angles moved by a zero shift and by a scale of the
// cell (a sample's cell, or a CIF's, differs by a few parts in a thousand): z + k tan theta.
struct Calibration {
  // Both in degrees. By Bragg's law a cell 0.1% larger gives k = -2 * 0.001 * 180 / pi = -0.115,
  // so a line at 90 degrees, where tan theta is 1, falls 0.115 degree lower.
  double zero = 0, k = 0;
  double At(double twoTheta) const { return twoTheta + zero + k * std::tan(twoTheta * std::numbers::pi / 360); }
};

// Fitted to the strong lines' nearest peaks, the reach narrowing from `reach` as the fit improves.
Calibration Calibrate(const std::vector<Line>& lines, const std::vector<Peak>& peaks, double reach, double tolerance) {
  Calibration c;
  c.zero = ZeroShift(lines, peaks, reach);
  const bool intensities = std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.intensity > 0; });
  for (int pass = 0; pass < 4; ++pass) {
    // The reach falls by a factor of four each pass but not below three tolerances. With reach 0.3
    // and tolerance 0.06 the passes use 0.3, 0.18, 0.18 and 0.18. Starting wide lets a displaced
    // cell be caught; narrowing then drops false matches.
    const double within = std::max(3 * tolerance, reach / (1 << (2 * pass)));
    double n = 0, st = 0, stt = 0, so = 0, sto = 0;
    for (const Line& line : lines) {
      if ((intensities && line.intensity < StrongLine) || line.minor) continue;
      const Peak* p = Nearest(peaks, c.At(line.twoTheta), within);
      if (!p) continue;
      const double t = std::tan(line.twoTheta * std::numbers::pi / 360), offset = p->twoTheta - line.twoTheta;
      // Sums for an ordinary least-squares line, offset = zero + k * t, all matches weighing the
      // same.
      n += 1, st += t, stt += t * t, so += offset, sto += t * offset;
    }
    // Two points would fix both parameters exactly whatever the peaks were, so with fewer than
    // three the previous values stand, at first the median shift with k = 0.
    if (n < 3) break;
    c.k = (n * sto - st * so) / (n * stt - st * st);
    c.zero = (so - c.k * st) / n;
  }
  return c;
}

// `kbeta` is a part of `unexplained`, not an addition to it. The two lists serve only the detailed
// output.
struct Detection {
  int peaks = 0, strong = 0, strongFound = 0, weak = 0, weakFound = 0, unexplained = 0, kbeta = 0;
  double tolerance = 0;
  Calibration calibration;
  std::vector<double> unexplainedAt;
  std::vector<std::string> missed;
};

// Compares lines and peaks both ways: which lines have a peak, and which peaks have a line. A
// `kbetaWavelength` of 0 turns the K-beta test off. The scan needs at least two points for the
// step.
Detection Detect(const std::vector<Line>& lines, const Searched& s, double kbetaWavelength) {
  Detection d;
  const std::vector<Peak>& peaks = s.result.peaks;
  const std::size_t n = s.scan.twoTheta.size();
  const double step = (s.scan.twoTheta.back() - s.scan.twoTheta.front()) / static_cast<double>(n - 1);
  // Wide enough for the peaks' width, but at least three steps for coarse scans: FWHM 0.08 and
  // step 0.02 give max(0.048, 0.06) = 0.06.
  d.tolerance = std::max(0.6 * s.result.typicalFwhm, 3 * step);
  d.calibration = Calibrate(lines, peaks, 0.3, d.tolerance);
  const Calibration& c = d.calibration;
  d.peaks = static_cast<int>(peaks.size());
  const bool intensities = std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.intensity > 0; });
  for (const Line& line : lines) {
    // Lines without intensities and lines of minor phases cannot count as missed, yet they still
    // explain peaks in the loop below.
    if (!intensities || line.minor) continue;
    if (line.intensity >= WeakLine && line.intensity < StrongLine) {
      ++d.weak;
      if (Nearest(peaks, c.At(line.twoTheta), d.tolerance)) ++d.weakFound;
    }
    if (line.intensity < StrongLine) continue;
    ++d.strong;
    if (Nearest(peaks, c.At(line.twoTheta), d.tolerance)) ++d.strongFound;
    else d.missed.push_back(line.phase + " " + line.hkl);
  }
  for (const Peak& p : peaks) {
    // Any line will do here, even one far below 3 percent, so an unexplained peak is one that no
    // listed phase can produce within the tolerance.
    const bool explained = std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
      return std::fabs(p.twoTheta - c.At(l.twoTheta)) <= d.tolerance;
    });
    if (explained) continue;
    ++d.unexplained;
    d.unexplainedAt.push_back(p.twoTheta);
    if (kbetaWavelength > 0) {
      const bool kbeta = std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
        // Only strong lines are expected to show a K-beta peak; allowing weak ones would let
        // chance matches excuse false peaks.
        if (intensities && l.intensity < StrongLine) return false;
        // Back from the ideal angle to d, then forward with the K-beta wavelength: a copper line
        // at 60 degrees has d = 1.5406 and its K-beta peak near 53.72. The calibration goes on
        // last, as for the other lines.
        const double d0 = s.radiation.alpha1 / (2 * std::sin(l.twoTheta * std::numbers::pi / 360));
        return std::fabs(p.twoTheta - c.At(TwoTheta(d0, kbetaWavelength))) <= d.tolerance;
      });
      if (kbeta) ++d.kbeta;
    }
  }
  return d;
}

// Offsets of found peaks from the lines' angles fitted with a zero shift alone, or with a zero
// shift and a specimen displacement (z + D cos theta); the largest and mean absolute residual.
struct Fit {
  double zero = 0, displacement = 0, largest = 0, mean = 0;
  std::string worst;
};

// Offsets are peak minus ideal angle, in degrees. The pairs point into the caller's lines, which
// must outlive the call. No matches give a Fit of zeros.
Fit FitOffsets(const std::vector<std::pair<const Line*, double>>& matched, bool withDisplacement) {
  Fit fit;
  const double n = static_cast<double>(matched.size());
  if (matched.empty()) return fit;
  double sc = 0, scc = 0, so = 0, sco = 0;
  for (const auto& [line, offset] : matched) {
    const double c = std::cos(line->twoTheta * std::numbers::pi / 360);
    sc += c, scc += c * c, so += offset, sco += c * offset;
  }
  // Needs three matches, since two would be fitted exactly and show a residual of zero; with fewer
  // it falls back to the mean offset. Offsets 0.01 and 0.03 then give zero 0.02 and residuals of
  // 0.01.
  if (withDisplacement && n > 2) {
    fit.displacement = (n * sco - sc * so) / (n * scc - sc * sc);
    fit.zero = (so - fit.displacement * sc) / n;
  } else {
    fit.zero = so / n;
  }
  for (const auto& [line, offset] : matched) {
    const double residual = std::fabs(offset - fit.zero - fit.displacement * std::cos(line->twoTheta * std::numbers::pi / 360));
    fit.mean += residual / n;
    // Not a strict comparison, so that `worst` is named even if every residual is 0.
    if (residual >= fit.largest) {
      fit.largest = residual;
      char text[48];
      std::snprintf(text, sizeof text, "%s at %.2f", line->hkl.c_str(), line->twoTheta);
      fit.worst = text;
    }
  }
  return fit;
}

// Shows how well positions agree once the instrument's shift is taken out. The median shift only
// serves to pair lines with peaks; the printed one is the mean offset of the pairs. The last
// column tells how much of the remainder a specimen displacement accounts for.
void PositionTable(const fs::path& folder, double sigma) {
  std::printf("\n### Positions of LaB6 (sigma %.3g)\n\n", sigma);
  std::printf("| scan | lines > 2%% in range | found | zero shift | max / mean abs dev | worst | zero + displacement: max / mean abs dev |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const Case& c : Cases()) {
    if (c.phases.front().name != "LaB6") continue;
    Searched s;
    if (!Search(folder / "scans" / c.file, c.wavelength, sigma, s)) continue;
    const std::vector<Line> lines =
        PhaseLines(folder / "cif", c, s.radiation.alpha1, s.scan.twoTheta.front(), s.scan.twoTheta.back());
    std::vector<std::pair<const Line*, double>> matched;
    int wanted = 0;
    const double reach = std::max(0.1, s.result.typicalFwhm);
    const double zero = ZeroShift(lines, s.result.peaks, 0.3);
    for (const Line& line : lines) {
      if (line.intensity <= 2) continue;
      ++wanted;
      // The offset is from the unshifted angle, because FitOffsets finds the shift itself;
      // subtracting `zero` here would remove it twice.
      if (const Peak* p = Nearest(s.result.peaks, line.twoTheta + zero, reach)) matched.push_back({&line, p->twoTheta - line.twoTheta});
    }
    const Fit shift = FitOffsets(matched, false), both = FitOffsets(matched, true);
    std::printf("| %s | %d | %zu | %+.4f | %.4f / %.4f | %s | %.4f / %.4f |\n", c.file.c_str(), wanted, matched.size(), shift.zero,
                shift.largest, shift.mean, shift.worst.c_str(), both.largest, both.mean);
  }
}

// One row for each scan that could be searched, and totals over those rows. Details go to stderr
// so that stdout stays a clean Markdown table.
void DetectionTable(const fs::path& folder, double sigma, bool details) {
  std::printf("\n### Detection (sigma %.3g)\n\n", sigma);
  std::printf("| scan | radiation | peaks | FWHM (deg) | noise | strong lines found | weaker lines (3-20%%) found | unexplained | of which K-beta |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  int totalStrong = 0, totalFound = 0, totalUnexplained = 0, totalPeaks = 0, totalWeak = 0, totalWeakFound = 0;
  for (const Case& c : Cases()) {
    Searched s;
    if (!Search(folder / "scans" / c.file, c.wavelength, sigma, s)) continue;
    const std::vector<Line> lines =
        PhaseLines(folder / "cif", c, s.radiation.alpha1, s.scan.twoTheta.front(), s.scan.twoTheta.back());
    // K-beta is looked for only with a copper doublet. A scan of a single wavelength, such as
    // K-alpha1 alone or a synchrotron's, passes 0.
    const bool copperTube = s.radiation.HasAlpha2() && std::fabs(s.radiation.alpha1 - 1.5406) < 0.001;
    const Detection d = Detect(lines, s, copperTube ? CuKbeta : 0);
    totalStrong += d.strong;
    totalFound += d.strongFound;
    totalUnexplained += d.unexplained;
    totalPeaks += d.peaks;
    totalWeak += d.weak;
    totalWeakFound += d.weakFound;
    std::string strong = d.strong ? std::to_string(d.strongFound) + " of " + std::to_string(d.strong) : "n/a";
    std::string weak = d.weak ? std::to_string(d.weakFound) + " of " + std::to_string(d.weak) : "n/a";
    std::printf("| %s | %s | %d | %.3f | %.2f | %s | %s | %d | %d |\n", c.file.c_str(), s.radiation.name.c_str(), d.peaks,
                s.result.typicalFwhm, s.result.noiseFactor, strong.c_str(), weak.c_str(), d.unexplained, d.kbeta);
    if (details) {
      std::string missed, at;
      for (const std::string& m : d.missed) missed += " " + m;
      for (double x : d.unexplainedAt) {
        char text[16];
        std::snprintf(text, sizeof text, " %.2f", x);
        at += text;
      }
      std::fprintf(stderr, "%s: zero %+.3f k %+.4f tol %.3f; missed:%s; unexplained at:%s\n", c.file.c_str(),
                   d.calibration.zero, d.calibration.k, d.tolerance, missed.c_str(), at.c_str());
    }
  }
  std::printf("\nTotal: %d peaks; strong lines found %d of %d; weaker lines found %d of %d; unexplained %d\n", totalPeaks,
              totalFound, totalStrong, totalWeakFound, totalWeak, totalUnexplained);
}

// The lines of one phase found in a scan: calculated line, and the peak's height and area.
struct Measured {
  // Points into the lines given to MeasuredLines, so that vector must outlive the results.
  const Line* line;
  double height, area;
};

// Detect is run for its tolerance and calibration alone; its counts are ignored. Lines without a
// peak are left out, so the result can be shorter than the phase's list.
std::vector<Measured> MeasuredLines(const std::vector<Line>& lines, const Searched& s, const std::string& phase,
                                    double minIntensity) {
  const Detection d = Detect(lines, s, 0);
  std::vector<Measured> found;
  for (const Line& line : lines) {
    if (line.phase != phase || line.intensity < minIntensity) continue;
    // Only lines with no other line (of any phase) near them: overlaps blur both measures.
    const bool crowded = std::any_of(lines.begin(), lines.end(), [&](const Line& other) {
      // Compared by address, so another phase's line at the very same angle still crowds this one.
      // With tolerance 0.06 the neighbourhood is 0.24 degree to each side; lines under 0.5 percent
      // are too faint to matter.
      return &other != &line && other.intensity >= 0.5 && std::fabs(other.twoTheta - line.twoTheta) < 4 * d.tolerance;
    });
    if (crowded) continue;
    if (const Peak* p = Nearest(s.result.peaks, d.calibration.At(line.twoTheta), d.tolerance))
      found.push_back({&line, p->height, p->area});
  }
  return found;
}

// Sample standard deviation over the mean: 0.9 and 1.1 give 0.141. It needs two values; fewer give
// NaN, which shows in the table.
double Spread(const std::vector<double>& values) {
  double mean = 0, square = 0;
  for (double v : values) mean += v / static_cast<double>(values.size());
  for (double v : values) square += (v - mean) * (v - mean) / static_cast<double>(values.size() - 1);
  return std::sqrt(square) / mean;
}

// Heights or areas: (1) the mixture's lines over the same lines of the pure phase should be one
// ratio for all lines of a phase (their scatter, the coefficient of variation, is what a
// quantification from those lines suffers); (2) the pure phases' relative intensities against
// those calculated from their structures (R = sum |I - Icalc| / sum Icalc over the lines found).
void IntensityTable(const fs::path& folder, double sigma) {
  std::printf("\n### Heights or areas (sigma %.3g)\n\n", sigma);
  std::printf("| phase | lines | mixture / pure: scatter of heights | of areas | pure phase vs calculated: R heights | R areas |\n");
  std::printf("|---|---|---|---|---|---|\n");
  const std::vector<Case> cases = Cases();
  // Returns a copy of the case. The file must be in Cases, as the search result is used directly.
  auto find = [&](const std::string& file) { return *std::find_if(cases.begin(), cases.end(), [&](const Case& c) { return c.file == file; }); };
  const Case mixtureCase = find("iucrcpd_qpa_cpd-1g.prn");
  Searched mixture;
  // Without the mixture no ratio can be formed, so the table ends here; a pure scan that fails
  // only costs its own row.
  if (!Search(folder / "scans" / mixtureCase.file, "", sigma, mixture)) return;
  const std::vector<Line> mixtureLines = PhaseLines(folder / "cif", mixtureCase, mixture.radiation.alpha1,
                                                    mixture.scan.twoTheta.front(), mixture.scan.twoTheta.back());
  for (const std::string& phase : {std::string("corundum"), std::string("zincite"), std::string("fluorite")}) {
    const Case pureCase = find("iucrcpd_qpa_pure_" + phase + ".prn");
    Searched pure;
    if (!Search(folder / "scans" / pureCase.file, "", sigma, pure)) continue;
    const std::vector<Line> pureLines =
        PhaseLines(folder / "cif", pureCase, pure.radiation.alpha1, pure.scan.twoTheta.front(), pure.scan.twoTheta.back());
    const std::vector<Measured> inMixture = MeasuredLines(mixtureLines, mixture, phase, 5);
    const std::vector<Measured> inPure = MeasuredLines(pureLines, pure, phase, 5);
    std::vector<double> heights, areas;
    for (const Measured& m : inMixture)
      for (const Measured& p : inPure)
        if (std::fabs(m.line->twoTheta - p.line->twoTheta) < 1e-6) heights.push_back(m.height / p.height), areas.push_back(m.area / p.area);
    double maxHeight = 0, maxArea = 0, maxCalc = 0;
    // The three maxima may belong to different lines. Each puts its own measure on a scale of 100,
    // and only lines actually found take part.
    for (const Measured& p : inPure) maxHeight = std::max(maxHeight, p.height), maxArea = std::max(maxArea, p.area), maxCalc = std::max(maxCalc, p.line->intensity);
    double rh = 0, ra = 0, sum = 0;
    for (const Measured& p : inPure) {
      const double calc = 100 * p.line->intensity / maxCalc;
      // A peak of height 50 where the highest is 200 stands at 25; against a calculated 30 it adds
      // 5 to `rh` and 30 to `sum`.
      rh += std::fabs(100 * p.height / maxHeight - calc), ra += std::fabs(100 * p.area / maxArea - calc), sum += calc;
    }
    std::printf("| %s | %zu | %.3f | %.3f | %.3f | %.3f |\n", phase.c_str(), heights.size(), Spread(heights), Spread(areas),
                rh / sum, ra / sum);
  }
}

}  // namespace
}  // namespace tolvar::check

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // The default folder lies beside the source tree, not inside it.
  fs::path folder = fs::path(TOLVAR_SOURCE_DIR).parent_path() / "shared" / "real-data";
  std::vector<double> sigmas;
  bool details = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sigma" && i + 1 < argc) sigmas.push_back(std::atof(argv[++i]));
    else if (arg == "--details") details = true;
    else folder = arg;
  }
  // With no --sigma the library's own default is measured, so the tables follow it if it changes.
  if (sigmas.empty()) sigmas.push_back(tolvar::PeakSearchSettings{}.sigma);
  if (!fs::is_directory(folder / "scans")) {
    std::fprintf(stderr, "no real data in %s\n", folder.c_str());
    return 2;
  }
  // Every sigma repeats all three tables from the files up, and nothing is carried from one to the
  // next.
  for (double sigma : sigmas) {
    tolvar::check::PositionTable(folder, sigma);
    tolvar::check::DetectionTable(folder, sigma, details);
    tolvar::check::IntensityTable(folder, sigma);
  }
  return 0;
}
