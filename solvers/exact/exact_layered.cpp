// The layered counts' threads, pacing and memory bound.
#include "solvers/exact/exact_layered.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <new>
#include <thread>
#include <vector>

#include "puzzle/cell_geometry.h"
#include "solvers/jobs/worker_threads.h"

namespace spandle {
namespace {

using TClock = std::chrono::steady_clock;

std::int64_t NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(TClock::now().time_since_epoch())
      .count();
}

// The control hears from the count this often, the progress sink every tenth as often.
constexpr std::int64_t kPollMicroseconds = 2000;
constexpr std::int64_t kProgressMicroseconds = 100000;
// Layers of fewer items than this run on one thread.
constexpr size_t kParallelFrom = size_t{1} << 15;

}  // namespace

TKindLayout LayOutKinds(const TBoardrec& board, const std::string& toPlace, TRules rules) {
  using TMask = TKindLayout::TMask;
  TKindLayout k;
  std::array<TPoint, kMaxCells> cells{};
  for (int c = 0; c < board.Cols(); ++c)
    for (int r = 0; r < board.Rows(); ++r)
      if (board[c][r] == kBlank) cells[k.vars++] = {c, r};
  for (int i = 0; i < k.vars; ++i)
    for (int j = 0; j < k.vars; ++j) {
      if (rules.ConsecRule && Touching(cells[i], cells[j])) k.touch[i] |= TMask{1} << j;
      if (rules.DiagRule && OnOneLine(cells[i], cells[j])) k.line[i] |= TMask{1} << j;
    }
  std::array<int, 256> copies{};
  for (char ch : toPlace)
    if (IsLetterCode(ch)) ++copies[static_cast<unsigned char>(ch)];
  for (int code = 0; code < 256; ++code) {
    if (copies[code] == 0) continue;
    const int j = k.kinds++;
    k.code[j] = static_cast<char>(code);
    k.copies[j] = copies[code];
    k.letters += copies[code];
    k.chained[j] =
        rules.ConsecRule && j > 0 && static_cast<unsigned char>(k.code[j - 1]) + 1 == code;
    TMask allowed = k.All();
    // The givens cut each kind's cells once; they are never tested against each other.
    for (int c = 0; c < board.Cols(); ++c)
      for (int r = 0; r < board.Rows(); ++r) {
        const char given = board[c][r];
        if (!IsLetterCode(given)) continue;
        const char letter = static_cast<char>(code);
        for (int i = 0; i < k.vars; ++i) {
          const bool consec = rules.ConsecRule && SameOrNextInCode(given, letter) &&
                              Touching({c, r}, cells[i]);
          const bool line = rules.DiagRule && given == letter && OnOneLine({c, r}, cells[i]);
          if (consec || line) allowed &= ~(TMask{1} << i);
        }
      }
    k.allowed[j] = allowed;
  }
  return k;
}

const TBinomials& Binomials() {
  static const TBinomials table = [] {
    TBinomials b{};
    for (int n = 0; n <= kMaxCells + 1; ++n) {
      b[n][0] = 1;
      for (int k = 1; k <= n; ++k) b[n][k] = b[n - 1][k - 1] + b[n - 1][k];
    }
    return b;
  }();
  return table;
}

std::uint64_t RankSet(std::uint32_t set) {
  const TBinomials& b = Binomials();
  std::uint64_t rank = 0;
  for (int j = 1; set; set &= set - 1, ++j) rank += b[std::countr_zero(set)][j];
  return rank;
}

std::uint32_t UnrankSet(std::uint64_t rank, int size, int vars) {
  const TBinomials& b = Binomials();
  std::uint32_t set = 0;
  int p = vars - 1;
  for (int j = size; j >= 1; --j) {
    while (b[p][j] > rank) --p;
    rank -= b[p][j];
    set |= std::uint32_t{1} << p;
    --p;
  }
  return set;
}

int LayerWorkers(int asked) {
  if (asked > 0) return std::min(asked, 64);
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(std::min(n, 16u));
}

bool RunInChunks(size_t n, size_t chunk, int workers,
                 const std::function<void(size_t begin, size_t end)>& work,
                 const std::function<bool(size_t done)>& poll) {
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  std::atomic<bool> stop{false};
  const auto run = [&](int w) {
    while (!stop.load(std::memory_order_relaxed)) {
      const size_t begin = next.fetch_add(chunk);
      if (begin >= n) break;
      const size_t end = std::min(n, begin + chunk);
      work(begin, end);
      const size_t now = done.fetch_add(end - begin) + (end - begin);
      if (w == 0 && poll(now)) stop = true;
    }
  };
  // Starting a thread costs some tens of microseconds: small layers stay on this one.
  if (n < kParallelFrom) workers = 1;
  workers = std::max(1, std::min<int>(workers, static_cast<int>((n + chunk - 1) / chunk)));
  RunOnWorkers(workers, run, stop);
  return !stop.load();
}

TLayerPacer::TLayerPacer(const TBoardrec& board, TSearchControl& control,
                         const TLayeredOptions& options, const char* scheme, int layers)
    : board_(board), control_(control), options_(options), scheme_(scheme), layers_(layers),
      lastPoll_(NowMicroseconds()) {}

bool TLayerPacer::Poll(int layer, std::int64_t states) {
  const std::int64_t now = NowMicroseconds();
  if (now - lastPoll_ < kPollMicroseconds) return false;
  static_assert(kProgressMicroseconds % kPollMicroseconds == 0);
  if (now / kProgressMicroseconds != lastPoll_ / kProgressMicroseconds) Tell(layer, states);
  lastPoll_ = now;
  control_.Report(board_, options_.nodesBefore + states);
  return control_.StopRequested();
}

void TLayerPacer::Tell(int layer, std::int64_t states) {
  if (!options_.progress) return;
  TCountProgress progress;
  progress.scheme = scheme_;
  progress.layer = layer;
  progress.layers = layers_;
  progress.states = states;
  options_.progress(progress);
}

}  // namespace spandle
