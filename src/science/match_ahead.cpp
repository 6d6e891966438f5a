#include "science/match_ahead.h"

#include <algorithm>
#include <chrono>

#include "data/filter_phase_lines.h"
#include "data/phase_cache.h"
#include "platform/signal_free_thread.h"
#include "science/search_pass.h"
#include "science/three_peak_reach.h"

namespace tolvar {

namespace {

constexpr std::uint64_t NoRecordState = ~std::uint64_t{0};
// How long the thread leaves the pass alone when it is a ring's length ahead.
constexpr std::chrono::microseconds Moment{50};

std::uint64_t StateOf(std::size_t k, std::uint64_t owner) { return (std::uint64_t{k} << 2) | owner; }
std::size_t RecordOf(std::uint64_t state) { return static_cast<std::size_t>(state >> 2); }
std::uint64_t OwnerOf(std::uint64_t state) { return state & 3u; }

// A moment's wait on the other thread.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

MatchAhead::MatchAhead(const SearchSettings& settings, const PatternSlot& sample, const SampleReach& reach,
                       const std::optional<ElementMask>& sampleElements, PhaseCache& cache, std::size_t first)
    : settings_(settings),
      sample_(sample),
      reach_(reach),
      sampleElements_(sampleElements),
      cache_(cache),
      first_(first),
      ring_(std::make_unique<Slot[]>(RingRecords)),
      passRecord_(first) {
  for (std::size_t i = 0; i < RingRecords; ++i) ring_[i].state.store(NoRecordState, std::memory_order_relaxed);
  // Without a thread the pass makes every record itself.
  try {
    thread_ = SignalFreeThread([this] { Run(); });
  } catch (...) {
  }
}

MatchAhead::~MatchAhead() { Stop(); }

void MatchAhead::Stop() {
  if (!thread_.joinable()) return;
  stop_.store(true, std::memory_order_relaxed);
  thread_.join();
}

void MatchAhead::Run() {
  std::size_t k = first_ + 1;
  const std::size_t records = cache_.RecordCount();
  while (k < records && !stop_.load(std::memory_order_relaxed)) {
    const std::uint64_t pass = passRecord_.load(std::memory_order_acquire);
    // Close behind the pass the thread would always be on the record the pass waits for: it
    // leaves the next few to the pass and goes on after them.
    if (k < pass + LeastLead) k = static_cast<std::size_t>(pass) + LeastLead;
    if (k >= pass + RingRecords) {
      // The pass is behind. It is not asked to wake this thread when it moves on: that would cost
      // it a system call a record where it passes over most records (the thread then has little
      // to do); the thread looks again a moment later.
      std::this_thread::sleep_for(Moment);
      continue;
    }
    Slot& slot = ring_[k % RingRecords];
    std::uint64_t state = slot.state.load(std::memory_order_acquire);
    if (state != NoRecordState && RecordOf(state) >= k) {
      // The pass took it first, or is past it already (what it read of the pass is old) and the
      // slot is a later record's: never touched.
      k = RecordOf(state) + 1;
      continue;
    }
    if (!slot.state.compare_exchange_strong(state, StateOf(k, Thread), std::memory_order_acq_rel)) continue;
    bool more = false;
    try {
      more = Make(k, slot);
    } catch (...) {  // no memory: the pass makes the rest itself
      slot.made.kind = AheadMatch::None;
    }
    // A record the pass took over meanwhile is the pass's.
    std::uint64_t mine = StateOf(k, Thread);
    slot.state.compare_exchange_strong(mine, StateOf(k, Made), std::memory_order_acq_rel);
    if (!more) return;
    ++k;
  }
}

bool MatchAhead::Make(std::size_t k, Slot& slot) {
  const SearchSettings& s = settings_;
  AheadMatch& made = slot.made;
  made.kind = AheadMatch::None;
  const auto summary = cache_.Summaries(k, 1);
  if (summary.empty()) return false;
  std::span<const ElementMask> mask;
  if (s.elementFilter && sampleElements_) {
    mask = cache_.ElementMasks(k, 1);
    if (mask.empty()) return false;
  }
  // Records the pass would not match, or would pass over before their lines, it decides itself
  // (as it does records it reads from the text).
  if (!summary[0].clean || JudgeSummary(s, summary[0], mask.empty() ? nullptr : &mask[0], sampleElements_, reach_,
                                        s.passOverOutOfReach) != SummarySays::Read)
    return true;
  std::span<const phase_cache::CachedLine> raw;
  if (!cache_.Lines(k, raw)) return false;
  FilterPhaseLines(raw, standard_, sample_.Lamda, s.lines, s.maxLines);
  slot.lines.assign(standard_.lines.begin() + 1, standard_.lines.begin() + 1 + standard_.Count());
  if (s.passOverOutOfReach && ThreePeaksOutOfReach(standard_, reach_, s.rules.threshold3hp)) {
    made.kind = AheadMatch::OutOfReach;
    return true;
  }
  MatchLists lists{unmatchedSample_, matchedSample_, missingStandard_, matchedStandard_};
  work_.Reserve(s.maxLines);
  made.match = MatchLines(standard_, sample_, MatchSettings{s.parameters}, work_, lists);
  made.missingCount = missingStandard_.count;
  made.matchedCount = matchedStandard_.count;
  made.kind = AheadMatch::Matched;
  return true;
}

const AheadMatch* MatchAhead::Take(std::size_t k, std::span<const PatternLine>& lines) {
  if (k < first_) return nullptr;
  // Where the pass is, told every few records: the thread needs it only roughly, and each word
  // moves a cache line between the processors.
  constexpr std::size_t Told = 8;
  if (k >= passRecord_.load(std::memory_order_relaxed) + Told) passRecord_.store(k, std::memory_order_release);
  Slot& slot = ring_[k % RingRecords];
  // The thread is inside one match of the record when it holds it; if it does not let go soon
  // (it may not even be running), the pass makes the record itself.
  constexpr int Patience = 64;
  for (int waited = 0;; ++waited) {
    std::uint64_t state = slot.state.load(std::memory_order_acquire);
    if (state != NoRecordState && RecordOf(state) == k) {
      if (OwnerOf(state) == Pass) return nullptr;
      if (OwnerOf(state) == Thread) {
        if (waited < Patience) {
          Pause();
          continue;
        }
        if (slot.state.compare_exchange_strong(state, StateOf(k, Pass), std::memory_order_acq_rel)) return nullptr;
        continue;
      }
      if (slot.made.kind == AheadMatch::None) return nullptr;
      lines = slot.lines;
      return &slot.made;
    }
    if (slot.state.compare_exchange_strong(state, StateOf(k, Pass), std::memory_order_acq_rel)) return nullptr;
  }
}

void MatchAhead::MatchAgain(std::size_t k, SearchWork& work) {
  Stop();
  const phase_cache::CachedRecord* record = cache_.Record(k);
  if (!record) return;
  // The record as the pass read it: its header's texts and numbers, the slot's other fields as
  // the pass leaves them (a header does not set them), then its lines.
  PatternSlot standard = work.standard;
  standard.Lamda = record->Lamda;
  standard.rir = record->rir;
  std::string_view id, elements, title;
  std::span<const phase_cache::CachedLine> raw;
  if (!cache_.Texts(k, id, elements, title)) return;
  standard.id.assign(id);
  standard.elements.assign(elements);
  standard.title.assign(title);
  if (!cache_.Lines(k, raw)) return;
  FilterPhaseLines(raw, standard, sample_.Lamda, settings_.lines, settings_.maxLines);
  MatchLists lists = work.Lists();
  work.match.Reserve(settings_.maxLines);
  MatchLines(standard, sample_, MatchSettings{settings_.parameters}, work.match, lists);
}

}  // namespace tolvar
