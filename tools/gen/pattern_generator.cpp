#include "gen/pattern_generator.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "data/peak_codes.h"
#include "gen/random.h"

namespace tolvar::gen {

namespace {

struct ElementKind {
  std::string_view symbol;
  int weight;    // how often the element turns up in a phase, roughly
  int maxCount;  // largest subscript in a made-up formula
};

// In formula order: metals first, then the anion formers, as the element lines of real cards run.
constexpr ElementKind kElements[] = {
    {"LI", 2, 2}, {"NA", 7, 3}, {"K", 6, 2},  {"RB", 1, 1}, {"CS", 1, 1}, {"BA", 3, 2},  {"SR", 2, 2},
    {"CA", 9, 3}, {"MG", 6, 3}, {"LA", 1, 1}, {"CE", 1, 1}, {"Y", 1, 1},  {"ZR", 2, 1},  {"TI", 4, 2},
    {"V", 1, 2},  {"CR", 2, 2}, {"MN", 4, 3}, {"FE", 8, 3}, {"CO", 2, 2}, {"NI", 2, 2},  {"CU", 3, 2},
    {"ZN", 3, 2}, {"CD", 1, 1}, {"HG", 1, 1}, {"AL", 8, 4}, {"GA", 1, 1}, {"PB", 2, 2},  {"SN", 1, 2},
    {"BI", 1, 2}, {"AG", 1, 2}, {"B", 2, 3},  {"SI", 10, 4}, {"GE", 1, 1}, {"H", 4, 6}, {"P", 4, 2},
    {"AS", 1, 2}, {"C", 5, 2},  {"SE", 1, 2}, {"S", 5, 2},  {"N", 2, 2},  {"CL", 3, 4},  {"BR", 1, 2},
    {"I", 1, 2},  {"O", 55, 12}, {"F", 3, 6},
};
constexpr int kElementKinds = static_cast<int>(std::size(kElements));

constexpr int TotalElementWeight() {
  int sum = 0;
  for (const ElementKind& e : kElements) sum += e.weight;
  return sum;
}

// Weights of 1, 2, 3, 4 and 5 elements in a phase.
constexpr std::array<int, 5> kElementCountWeights = {5, 28, 35, 20, 12};

constexpr std::string_view kSyllables[] = {
    "AL", "AN", "BER", "BRU", "CAL", "CHA", "DOL", "FER", "GAR", "GOE", "HAL", "HEM", "ILM", "KAL",
    "KAO", "LAN", "LEP", "MAG", "MAR", "MUS", "NAT", "NEP", "OLI", "PER", "PYR", "QUA", "RHO", "RUT",
    "SAN", "SID", "TAL", "THE", "VER", "WOL", "ZEO", "ZIR", "MO",  "TO",  "RI",  "LO",  "NI",  "DA"};
constexpr std::string_view kNameEndings[] = {"ITE", "ITE", "ITE", "ITE", "ANITE", "OLITE", "INE", "ASE"};

// Marks of the first round of card numbers: a draw out of 100 below `below` gets `mark` (1 in 10
// "*", as on cards of the best quality). Later rounds get letters that are never such a mark.
struct CardMark {
  std::uint64_t below;
  char mark;
};
constexpr CardMark kCardMarks[] = {{10, '*'}, {13, 'I'}, {15, 'C'}};
constexpr std::string_view kLetterMarks = "ABDEFGHJKLMNOPQRSTUVWXYZ";

constexpr double MinLargestD = 2.8;
constexpr double MaxLargestD = 15;
constexpr double LowestD = 0.8;
constexpr double LowestDSpread = 0.3;

// Picks an index of a weight table.
template <typename Weights>
int Pick(Random& rng, const Weights& weights, int total) {
  int draw = static_cast<int>(rng.Below(static_cast<std::uint32_t>(total)));
  int i = 0;
  for (auto w : weights) {
    if (draw < w) return i;
    draw -= w;
    ++i;
  }
  return i - 1;
}

int PickElement(Random& rng) {
  static constexpr std::array<int, kElementKinds> weights = [] {
    std::array<int, kElementKinds> w{};
    for (int i = 0; i < kElementKinds; ++i) w[static_cast<std::size_t>(i)] = kElements[i].weight;
    return w;
  }();
  return Pick(rng, weights, TotalElementWeight());
}

// d rounded to four significant digits, in ten-thousandths of an angstrom.
long DUnits(double d) {
  long step = d < 1 ? 1 : d < 10 ? 10 : 100;
  return static_cast<long>(d * 10000 / static_cast<double>(step) + 0.5) * step;
}

float UnitsToFloat(long units, double per) { return static_cast<float>(static_cast<double>(units) / per); }

void MakeElementsAndTitle(Random& rng, StandardRecord& r) {
  int count = 1 + Pick(rng, kElementCountWeights, 100);
  std::array<bool, kElementKinds> chosen{};
  for (int picked = 0, tries = 0; picked < count && tries < 1000; ++tries) {
    bool& taken = chosen[static_cast<std::size_t>(PickElement(rng))];
    if (taken) continue;
    taken = true;
    ++picked;
  }
  std::string formula;
  r.elements.clear();
  for (int e = 0; e < kElementKinds; ++e) {
    if (!chosen[static_cast<std::size_t>(e)]) continue;
    if (!r.elements.empty()) {
      r.elements += ' ';
      formula += ' ';
    }
    r.elements += kElements[e].symbol;
    formula += kElements[e].symbol;
    int n = 1 + static_cast<int>(rng.Below(static_cast<std::uint32_t>(kElements[e].maxCount)));
    if (n > 1) formula += std::to_string(n);
  }
  r.title.clear();
  int syllables = rng.Below(100) < 35 ? 3 : 2;
  for (int i = 0; i < syllables; ++i) r.title += kSyllables[rng.Below(std::size(kSyllables))];
  r.title += kNameEndings[rng.Below(std::size(kNameEndings))];
  if (rng.Below(100) < 10) r.title += ", SYN";  // a comma: the record quotes the title
  r.title += " / ";
  r.title += formula;
}

float MakeRir(Random& rng) {
  if (rng.Below(100) >= 10) return 0;
  if (rng.Below(4) == 0) return 1;
  return UnitsToFloat(50 + static_cast<long>(rng.Below(451)), 100);
}

}  // namespace

std::string GeneratedPhaseId(long index, long total, std::uint64_t seed) {
  long perRound = std::clamp(total, 1L, CardNumbers);
  index = std::max(index, 0L);
  long round = index / perRound;
  long card = 10000 + (index % perRound) * CardNumbers / perRound;
  std::string id = "00-0000";
  for (std::size_t k : {6, 5, 4, 3, 1, 0}) {
    id[k] = static_cast<char>('0' + card % 10);
    card /= 10;
  }
  if (round > 0) {
    id += kLetterMarks[static_cast<std::size_t>(std::min<long>(round, kLetterMarks.size()) - 1)];
    return id;
  }
  std::uint64_t draw = Mix64(Mix64(seed ^ 0x6d61726b) ^ static_cast<std::uint64_t>(index)) % 100;
  for (const CardMark& m : kCardMarks) {
    if (draw >= m.below) continue;
    id += m.mark;
    break;
  }
  return id;
}

PhaseGenerator::PhaseGenerator(std::uint64_t seed, long total) : seed_(seed), total_(total) {
  work_.slots[1].lines.resize(MaxGeneratedLines + 1);
}

const StandardRecord& PhaseGenerator::Make(long index) {
  std::uint64_t stream = Mix64(seed_ ^ Mix64(static_cast<std::uint64_t>(index)));
  Random rng(stream);
  record_.id = GeneratedPhaseId(index, total_, seed_);
  MakeElementsAndTitle(rng, record_);
  record_.Lamda = GeneratedLamda;
  record_.rir = MakeRir(rng);
  MakeLines(Mix64(stream + 1));
  return record_;
}

void PhaseGenerator::MakeLines(std::uint64_t stream) {
  Random rng(stream);
  int n = MinGeneratedLines + static_cast<int>(std::min(rng.Below(MaxGeneratedLines - MinGeneratedLines + 1),
                                                        rng.Below(MaxGeneratedLines - MinGeneratedLines + 1)));
  // 1/d uniform: lines thin out towards large d, as the reflections of a real cell do.
  long largest = DUnits(1 / rng.Between(1 / MaxLargestD, 1 / MinLargestD));
  double lowest = LowestD + LowestDSpread * rng.Unit();
  units_.assign(1, largest);
  while (static_cast<int>(units_.size()) < n) {
    long u = DUnits(1 / rng.Between(1 / lowest, 1 / (static_cast<double>(largest) / 10000)));
    if (u < largest) units_.push_back(u);
    if (static_cast<int>(units_.size()) == n) {
      std::sort(units_.begin(), units_.end());
      units_.erase(std::unique(units_.begin(), units_.end()), units_.end());
    }
  }
  // Ascending d, which AssignPeakCodes' first pass passes over at once. The line at 100 is more
  // often one of the larger d.
  PatternSlot& slot = work_.slots[1];
  int strongest = n - 1 - static_cast<int>(static_cast<double>(n) * rng.Unit() * rng.Unit());
  for (int j = 0; j < n; ++j) {
    // Weak lines are the common ones; the others stay below the strongest line's 100.
    double u = rng.Unit();
    float intensity = j == strongest ? 100.0f : static_cast<float>(1 + static_cast<int>(99 * u * u * u));
    slot.lines[static_cast<std::size_t>(j + 1)] = {0, UnitsToFloat(units_[static_cast<std::size_t>(j)], 10000), intensity, 0};
  }
  slot.count = static_cast<float>(n);
  AssignPeakCodes(work_, 1);
  record_.lines.assign(slot.lines.begin() + 1, slot.lines.begin() + 1 + n);
}

}  // namespace tolvar::gen
