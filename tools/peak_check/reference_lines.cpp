/*
 * Calculates the powder lines of a phase, from a CIF's structure or from a bare cell and space
 * group. It walks all reflections down to dMin, drops the systematically absent ones, and adds up
 * those that share a d into one line. With atoms the intensities come from structure factors and
 * are scaled to 100 for the strongest; without them they are 0. Lines come out in decreasing d.
 */
#include "reference_lines.h"

#include <gemmi/cif.hpp>
#include <gemmi/it92.hpp>
#include <gemmi/sfcalc.hpp>
#include <gemmi/smcif.hpp>
#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace tolvar::check {

namespace {

namespace cif = gemmi::cif;

// The space group from the file's own list of operations where it has one (some files write
// symbols without their bars), else from its symbol.
const gemmi::SpaceGroup* SpaceGroupOf(cif::Block& block, const std::string& symbol) {
  for (const char* tag : {"_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz"}) {
    cif::Column column = block.find_values(tag);
    if (!column) continue;
    std::vector<gemmi::Op> ops;
    for (const std::string& value : column) ops.push_back(gemmi::parse_triplet(cif::as_string(value)));
    // A list that matches no tabulated setting is passed over, and the other tag or the symbol
    // decides. The result may be null, which ReferenceLines turns into an exception.
    if (const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_ops(gemmi::split_centering_vectors(ops))) return sg;
  }
  return gemmi::find_spacegroup_by_name(symbol);
}

}  // namespace

std::vector<ReferenceLine> ReferenceLines(const Phase& phase, double wavelength, double dMin) {
  gemmi::SmallStructure st;
  const gemmi::SpaceGroup* sg = nullptr;
  if (!phase.cif.empty()) {
    cif::Document doc = cif::read_file(phase.cif);
    cif::Block* block = nullptr;
    for (cif::Block& b : doc.blocks)
      if (b.find_value("_cell_length_a")) {
        block = &b;
        break;
      }
    if (!block) throw std::runtime_error(phase.cif + ": no cell");
    st = gemmi::make_small_structure_from_block(*block);
    sg = phase.spaceGroup.empty() ? SpaceGroupOf(*block, st.spacegroup_hm) : gemmi::find_spacegroup_by_name(phase.spaceGroup);
    if (phase.replaceCubicA) st.cell.set(phase.a, phase.a, phase.a, 90, 90, 90);
  } else {
    sg = gemmi::find_spacegroup_by_name(phase.spaceGroup);
    // An edge b or c of 0 means equal to a.
    st.cell.set(phase.a, phase.b > 0 ? phase.b : phase.a, phase.c > 0 ? phase.c : phase.a, phase.alpha, phase.beta, phase.gamma);
  }
  if (!sg) throw std::runtime_error(phase.name + ": space group not found");
  st.spacegroup_hm = sg->hm;
  const bool withAtoms = !st.sites.empty();
  if (withAtoms) {
    // The images must be set first: the occupancy change uses them to find atoms on special
    // positions, which would otherwise be counted several times in the structure factor.
    st.cell.set_cell_images_from_spacegroup(sg);
    st.change_occupancies_to_crystallographic();
  }
  const gemmi::GroupOps ops = sg->operations();
  gemmi::StructureFactorCalculator<gemmi::IT92<double>> calculator(st.cell);
  // No index can exceed edge / d: 4.1568 / 0.8 = 5.2 rounds up to 6, plus 1 for margin.
  const int most = static_cast<int>(std::ceil(std::max({st.cell.a, st.cell.b, st.cell.c}) / dMin)) + 1;
  std::map<long, ReferenceLine> lines;  // by d in units of 1e-5 angstrom
  for (int h = -most; h <= most; ++h)
    for (int k = -most; k <= most; ++k)
      for (int l = 0; l <= most; ++l) {
        // This also drops 000, whose d is infinite.
        if (l == 0 && (k < 0 || (k == 0 && h <= 0))) continue;  // one of each Friedel pair
        const gemmi::Miller hkl{{h, k, l}};
        const double d = 1 / std::sqrt(st.cell.calculate_1_d2(hkl));
        if (d < dMin || ops.is_systematically_absent(hkl)) continue;
        double intensity = 1;
        if (withAtoms) {
          const std::complex<double> f = calculator.calculate_sf_from_small_structure(st, hkl);
          const double theta = std::asin(wavelength / (2 * d));
          const double lp = (1 + std::pow(std::cos(2 * theta), 2)) / (std::pow(std::sin(theta), 2) * std::cos(theta));
          // The 2 stands for the Friedel mate skipped above. Multiplicity needs no factor, as
          // equivalent reflections are visited one by one and summed.
          intensity = 2 * std::norm(f) * lp;
        }
        ReferenceLine& line = lines[std::lround(d * 1e5)];
        // A d of 0 marks a new entry, so the first reflection visited names the line, without
        // signs: the cubic 100 family is called "001".
        if (line.d == 0) line.hkl = std::to_string(std::abs(h)) + std::to_string(std::abs(k)) + std::to_string(l);
        line.d = d;
        line.intensity += intensity;
      }
  // Reflections of one d that rounding put under neighbouring keys are one line too.
  std::vector<ReferenceLine> result;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    // For example 2.000004 and 2.000006 round to keys 200000 and 200001 but differ by far less
    // than 2e-5. The larger d and its label stay.
    if (!result.empty() && result.back().d - it->second.d < 2e-5) result.back().intensity += it->second.intensity;
    else result.push_back(it->second);
  }
  double strongest = 0;
  for (const ReferenceLine& line : result) strongest = std::max(strongest, line.intensity);
  for (ReferenceLine& line : result) line.intensity = withAtoms ? 100 * line.intensity / strongest : 0;
  return result;
}

}  // namespace tolvar::check
