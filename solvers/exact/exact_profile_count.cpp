// The profile count. A state says what the undecided cells still have to take: the blacks left
// and, per kind of letter, its copies left and the undecided cells where it may no longer go.
// Kinds are told apart only by how they clash: under ConsecRule a kind clashes with the kinds
// one code away, so the kinds form chains of consecutive codes, and a state is a multiset of
// chains, each of which reads the same either way round. States are stored in that canonical
// form, which merges every partial board that leaves an equivalent remainder.
#include "solvers/exact/exact_profile_count.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "puzzle/cell_geometry.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_profile_layer.h"
#include "solvers/jobs/spin_lock.h"
#include "solvers/jobs/worker_threads.h"

namespace spandle {
namespace {

// Under DiagRule every letter with several copies to place carries its used lines in the
// state; beyond this many such letters the states rarely merge.
constexpr int kMaxRepeatedDiagKinds = 3;

using TMask = std::uint32_t;

// A layer is split by the top bits of its keys' hashes, so that workers filing states into it
// seldom wait for one another.
constexpr int kPartBits = 6;
constexpr int kParts = 1 << kPartBits;
using TParts = std::vector<TProfileLayer>;
// Layers smaller than this are expanded by one thread; the workers take parents in runs of
// kChunk.
constexpr size_t kParallelFrom = size_t{1} << 15;
constexpr size_t kChunk = 512;

int WorkerCount(int asked) {
  if (asked > 0) return std::min(asked, 64);
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(std::min(n, 16u));
}

// Byte strings in lexicographic order; keys are short, so a plain loop beats a library call.
int Compare(const std::uint8_t* a, size_t aLength, const std::uint8_t* b, size_t bLength) {
  const size_t n = std::min(aLength, bLength);
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}

struct TKind {
  std::uint8_t left = 0;
  TMask forbidden = 0;  // undecided cells this kind may not take
};

// Kinds of one chain are stored in code order (or its reverse); a kind with no copies left
// splits its chain, since the kinds on either side are then two codes apart.
struct TState {
  int black = 0;
  int chains = 0;
  int kinds = 0;
  std::array<std::uint8_t, kMaxCells + 1> start{};  // chain c holds kinds start[c]..start[c+1]-1
  std::array<TKind, kMaxCells> kind{};
};

// The longest key: the blacks, then per kind a byte and a mask, and a byte ending each chain.
constexpr size_t kMaxKeyBytes = 1 + kMaxCells * 6;

class TProfileCounter {
 public:
  TProfileCounter(const TBoardrec& board, const std::string& toPlace, TRules rules,
                  TSearchControl& control, std::int64_t nodesBefore, size_t maxStates,
                  int workers, const TCountProgressSink& progress)
      : board_(board), rules_(rules), control_(control), nodesBefore_(nodesBefore),
        maxStates_(maxStates), workers_(WorkerCount(workers)), progress_(progress) {
    // Column-major when the columns are at least as many as the rows, so that the cells
    // already decided that can still touch an undecided one stay few.
    const bool byColumn = board.Rows() <= board.Cols();
    const int outer = byColumn ? board.Cols() : board.Rows();
    const int inner = byColumn ? board.Rows() : board.Cols();
    for (int a = 0; a < outer; ++a)
      for (int b = 0; b < inner; ++b) {
        const TPoint p = byColumn ? TPoint{a, b} : TPoint{b, a};
        if (board.at(p) == kBlank) cells_[vars_++] = p;
      }
    for (int i = 0; i < vars_; ++i)
      for (int j = i + 1; j < vars_; ++j) {
        if (rules_.ConsecRule && Touching(cells_[i], cells_[j])) touchAfter_[i] |= TMask{1} << j;
        if (rules_.DiagRule && OnOneLine(cells_[i], cells_[j])) lineAfter_[i] |= TMask{1} << j;
      }

    std::map<unsigned char, int> copies;
    int letters = 0;
    for (char ch : toPlace)
      if (IsLetterCode(ch)) {
        ++copies[static_cast<unsigned char>(ch)];
        ++letters;
      }
    root_.black = vars_ - letters;
    int previous = -2;
    for (const auto& [code, count] : copies) {
      if (!rules_.ConsecRule || code - previous > 1) root_.start[root_.chains++] = root_.kinds;
      previous = code;
      TKind& k = root_.kind[root_.kinds++];
      k.left = static_cast<std::uint8_t>(count);
      // The givens cut each kind's cells once; they are never tested against each other.
      for (int c = 0; c < board.Cols(); ++c)
        for (int r = 0; r < board.Rows(); ++r) {
          const char given = board[c][r];
          if (!IsLetterCode(given)) continue;
          for (int i = 0; i < vars_; ++i) {
            const bool consec = rules_.ConsecRule && Touching({c, r}, cells_[i]) &&
                                SameOrNextInCode(given, static_cast<char>(code));
            const bool line = rules_.DiagRule && OnOneLine({c, r}, cells_[i]) &&
                              given == static_cast<char>(code);
            if (consec || line) k.forbidden |= TMask{1} << i;
          }
        }
    }
    root_.start[root_.chains] = static_cast<std::uint8_t>(root_.kinds);
  }

  TProfileResult Run() {
    TProfileResult result;
    std::array<TParts, 2> layers;
    for (TParts& layer : layers) layer.resize(kParts);
    std::array<std::uint8_t, kMaxKeyBytes> key{};
    const TMask all = vars_ == 0 ? 0 : (vars_ == 32 ? ~TMask{0} : (TMask{1} << vars_) - 1);
    TSink root{layers[0]};
    if (const size_t n = Encode(root_, all, key.data())) Put(root, {key.data(), n}, 1);

    for (int k = 0; k < vars_; ++k) {
      if (progress_) {
        TCountProgress step;
        step.scheme = "profile";
        step.layer = k + 1;
        step.layers = vars_;
        step.states = result.states;
        progress_(step);
      }
      const TParts& from = layers[k % 2];
      TParts& to = layers[(k + 1) % 2];
      for (TProfileLayer& part : to) part.Clear();
      const TMask after = all & ~((TMask{2} << k) - 1);
      const bool whole = Size(from) < kParallelFrom || workers_ == 1
                             ? ExpandAlone(from, k, after, to, result)
                             : ExpandTogether(from, k, after, to, result);
      if (!whole) return result;
      result.widest = std::max(result.widest, Size(to));
    }
    for (const TProfileLayer& part : layers[vars_ % 2])
      for (size_t e = 0; e < part.Size(); ++e) result.count += part.Ways(e);
    return result;
  }

 private:
  // Decodes `key`, noting where each chain's bytes lie so that equal chains are seen at once.
  static void Decode(std::span<const std::uint8_t> key, TState& s,
                     std::array<std::uint16_t, kMaxCells + 1>& chainByte) {
    size_t p = 0;
    s.black = key[p++];
    s.chains = s.kinds = 0;
    while (p < key.size()) {
      chainByte[s.chains] = static_cast<std::uint16_t>(p);
      s.start[s.chains++] = static_cast<std::uint8_t>(s.kinds);
      while (key[p] != 0) {
        TKind& k = s.kind[s.kinds++];
        k.left = key[p] & 0x7F;
        k.forbidden = 0;
        if (key[p++] & 0x80) {
          std::memcpy(&k.forbidden, key.data() + p, sizeof(TMask));
          p += sizeof(TMask);
        }
      }
      ++p;
    }
    chainByte[s.chains] = static_cast<std::uint16_t>(p);
    s.start[s.chains] = static_cast<std::uint8_t>(s.kinds);
  }

  // One layer in this thread: small layers, or no other thread to share with. Returns false
  // when the count ends here (stopped or too large), with the outcome set.
  bool ExpandAlone(const TParts& from, int k, TMask after, TParts& to, TProfileResult& result) {
    TSink sink{to};
    for (const TProfileLayer& part : from)
      for (size_t e = 0; e < part.Size(); ++e) {
        if (++result.states % kProfileReportInterval == 0) {
          control_.Report(board_, nodesBefore_ + result.states);
          if (control_.StopRequested()) {
            result.outcome = TProfileResult::Stopped;
            return false;
          }
        }
        Expand(part.Key(e), part.Ways(e), k, after, sink);
        if (sink.entered > maxStates_) {
          result.outcome = TProfileResult::TooLarge;
          return false;
        }
      }
    return true;
  }

  // One layer shared among the workers: each takes runs of parents and files the children
  // straight into the next layer, whose parts are locked one at a time. Only this thread talks
  // to the control.
  bool ExpandTogether(const TParts& from, int k, TMask after, TParts& to,
                      TProfileResult& result) {
    std::vector<size_t> partStart(kParts + 1, 0);
    for (int p = 0; p < kParts; ++p) partStart[p + 1] = partStart[p] + from[p].Size();
    const size_t total = partStart[kParts];
    std::vector<TSpinLock> locks(kParts);
    std::atomic<size_t> next{0}, entered{Size(to)};
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stop{false};
    const auto work = [&](int w) {
      TSink sink{to, locks.data()};
      std::int64_t reported = 0;
      while (!stop.load(std::memory_order_relaxed) &&
             entered.load(std::memory_order_relaxed) <= maxStates_) {
        const size_t first = next.fetch_add(kChunk);
        if (first >= total) break;
        const size_t last = std::min(total, first + kChunk);
        int p = static_cast<int>(std::upper_bound(partStart.begin(), partStart.end(), first) -
                                 partStart.begin()) - 1;
        for (size_t i = first; i < last; ++i) {
          while (i >= partStart[p + 1]) ++p;
          const size_t e = i - partStart[p];
          Expand(from[p].Key(e), from[p].Ways(e), k, after, sink);
        }
        entered.fetch_add(sink.entered, std::memory_order_relaxed);
        sink.entered = 0;
        const std::int64_t now = done.fetch_add(static_cast<std::int64_t>(last - first)) +
                                 static_cast<std::int64_t>(last - first);
        if (w == 0 && now / kProfileReportInterval > reported) {
          reported = now / kProfileReportInterval;
          control_.Report(board_, nodesBefore_ + result.states + now);
          if (control_.StopRequested()) stop = true;
        }
      }
    };
    RunOnWorkers(workers_, work, stop);
    result.states += done.load();
    if (stop) {
      result.outcome = TProfileResult::Stopped;
      return false;
    }
    if (entered.load() > maxStates_) {
      result.outcome = TProfileResult::TooLarge;
      return false;
    }
    return true;
  }

  static size_t Size(const TParts& layer) {
    size_t n = 0;
    for (const TProfileLayer& part : layer) n += part.Size();
    return n;
  }

  // Where children go: the next layer, and when shared, its locks and a count of its states.
  struct TSink {
    TParts& layer;
    TSpinLock* locks = nullptr;
    size_t entered = 0;  // states entered (when shared: since the worker last told the others)
  };

  static void Put(TSink& to, std::span<const std::uint8_t> key, TSolutionCount ways) {
    const std::uint64_t hash = TProfileLayer::Hash(key);
    const size_t p = hash >> (64 - kPartBits);
    bool entered;
    if (!to.locks) {
      entered = to.layer[p].Add(key, hash, ways);
    } else {
      const std::lock_guard<TSpinLock> hold(to.locks[p]);
      entered = to.layer[p].Add(key, hash, ways);
    }
    to.entered += entered;
  }

  void Expand(std::span<const std::uint8_t> parent, TSolutionCount ways, int k, TMask after,
              TSink& to) const {
    TState s;
    std::array<std::uint16_t, kMaxCells + 1> chainByte{};
    Decode(parent, s, chainByte);
    std::array<std::uint8_t, kMaxKeyBytes> key{};
    if (s.black > 0) {
      TState child = s;
      --child.black;
      if (const size_t n = Encode(child, after, key.data())) Put(to, {key.data(), n}, ways);
    }
    const TMask here = TMask{1} << k;
    for (int c = 0; c < s.chains;) {
      // Equal chains are interchangeable: a letter from any of them leads to the same state.
      int same = 1;
      const size_t len = chainByte[c + 1] - chainByte[c];
      while (c + same < s.chains &&
             static_cast<size_t>(chainByte[c + same + 1] - chainByte[c + same]) == len &&
             Compare(parent.data() + chainByte[c], len, parent.data() + chainByte[c + same],
                     len) == 0)
        ++same;
      const TSolutionCount chainWays = ways * static_cast<unsigned>(same);
      const int first = s.start[c], end = s.start[c + 1];
      for (int j = first; j < end; ++j) {
        if (s.kind[j].forbidden & here) continue;
        TState child = s;
        --child.kind[j].left;
        if (rules_.ConsecRule)
          for (int q = std::max(first, j - 1); q <= std::min(end - 1, j + 1); ++q)
            child.kind[q].forbidden |= touchAfter_[k];
        if (rules_.DiagRule) child.kind[j].forbidden |= lineAfter_[k];
        if (const size_t n = Encode(child, after, key.data()))
          Put(to, {key.data(), n}, chainWays);
      }
      c += same;
    }
  }

  // A piece of a chain (kinds with copies left, between kinds without), encoded in the
  // smaller of its two directions.
  struct TPiece {
    std::uint8_t bytes[kMaxCells * 5];
    std::uint8_t length;
  };

  // One kind: its copies left, flagged when some undecided cell is forbidden to it, then
  // those cells.
  static std::uint8_t* EncodeKind(const TKind& k, TMask undecided, std::uint8_t* p) {
    const TMask f = k.forbidden & undecided;
    *p++ = static_cast<std::uint8_t>(k.left | (f ? 0x80 : 0));
    if (f) {
      std::memcpy(p, &f, sizeof(TMask));
      p += sizeof(TMask);
    }
    return p;
  }

  // The kinds first..stop - 1 as one piece.
  static void EncodePiece(const TState& s, int first, int stop, TMask undecided, TPiece& piece) {
    std::uint8_t forward[kMaxCells * 5], backward[kMaxCells * 5];
    std::uint8_t* f = forward;
    std::uint8_t* b = backward;
    for (int q = first; q < stop; ++q) f = EncodeKind(s.kind[q], undecided, f);
    for (int q = stop - 1; q >= first; --q) b = EncodeKind(s.kind[q], undecided, b);
    const size_t length = static_cast<size_t>(f - forward);
    std::memcpy(piece.bytes, Compare(backward, length, forward, length) < 0 ? backward : forward,
                length);
    piece.length = static_cast<std::uint8_t>(length);
  }

  // Few pieces: insertion sort.
  static void SortPieces(std::array<const TPiece*, kMaxCells>& order, int count) {
    for (int i = 1; i < count; ++i) {
      const TPiece* piece = order[i];
      int j = i;
      for (; j > 0 && Compare(piece->bytes, piece->length, order[j - 1]->bytes,
                              order[j - 1]->length) < 0;
           --j)
        order[j] = order[j - 1];
      order[j] = piece;
    }
  }

  // Writes the canonical key of `s` with only the cells of `undecided` kept in the masks;
  // returns its length, or 0 when some kind has no longer room for its copies.
  static size_t Encode(const TState& s, TMask undecided, std::uint8_t* out) {
    const int room = Bits(undecided);
    std::array<TPiece, kMaxCells> pieces;
    std::array<const TPiece*, kMaxCells> order{};
    int count = 0;
    for (int c = 0; c < s.chains; ++c) {
      int j = s.start[c];
      const int end = s.start[c + 1];
      while (j < end) {
        if (s.kind[j].left == 0) {
          ++j;
          continue;
        }
        int stop = j;
        while (stop < end && s.kind[stop].left > 0) {
          const TKind& k = s.kind[stop];
          if (k.left > room - Bits(k.forbidden & undecided)) return 0;
          ++stop;
        }
        EncodePiece(s, j, stop, undecided, pieces[count]);
        order[count] = &pieces[count];
        ++count;
        j = stop;
      }
    }
    SortPieces(order, count);
    std::uint8_t* p = out;
    *p++ = static_cast<std::uint8_t>(s.black);
    for (int i = 0; i < count; ++i) {
      std::memcpy(p, order[i]->bytes, order[i]->length);
      p += order[i]->length;
      *p++ = 0;
    }
    return static_cast<size_t>(p - out);
  }

  const TBoardrec& board_;
  TRules rules_;
  TSearchControl& control_;
  std::int64_t nodesBefore_;
  size_t maxStates_;
  int workers_;
  const TCountProgressSink& progress_;
  int vars_ = 0;
  std::array<TPoint, kMaxCells> cells_{};
  std::array<TMask, kMaxCells> touchAfter_{};  // later cells touching a cell (ConsecRule)
  std::array<TMask, kMaxCells> lineAfter_{};   // later cells in line with a cell (DiagRule)
  TState root_;
};

}  // namespace

bool ProfileApplies(const std::string& toPlace, TRules rules) {
  if (!rules.DiagRule) return true;
  std::map<char, int> copies;
  for (char ch : toPlace)
    if (IsLetterCode(ch)) ++copies[ch];
  int repeated = 0;
  for (const auto& [code, count] : copies) repeated += count > 1;
  return repeated <= kMaxRepeatedDiagKinds;
}

TProfileResult ProfileCount(const TBoardrec& board, const std::string& toPlace, TRules rules,
                            TSearchControl& control, std::int64_t nodesBefore,
                            size_t maxStates, int workers, const TCountProgressSink& progress) {
  return TProfileCounter(board, toPlace, rules, control, nodesBefore, maxStates, workers, progress)
      .Run();
}

}  // namespace spandle
