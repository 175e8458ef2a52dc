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
#include <bit>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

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
// The workers take parents in runs of this many.
constexpr size_t kChunk = 512;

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
  TProfileCounter(const TExactPuzzle& puzzle, TSearchControl& control,
                  const TLayeredOptions& options)
      : puzzle_(puzzle),
        rules_(puzzle.rules),
        control_(control),
        options_(options),
        workers_(LayerWorkers(options.workers)) {
    // Column-major when the columns are at least as many as the rows, so that the cells
    // already decided that can still touch an undecided one stay few. Cell i of the count is
    // the puzzle's blank cell order[i].
    const TBoardrec& board = puzzle.board;
    const bool byColumn = board.Rows() <= board.Cols();
    const int outer = byColumn ? board.Cols() : board.Rows();
    const int inner = byColumn ? board.Rows() : board.Cols();
    std::array<int, kMaxCells> order{}, place{};
    for (int a = 0; a < outer; ++a)
      for (int b = 0; b < inner; ++b) {
        const int v = puzzle.VarAt(byColumn ? TPoint{a, b} : TPoint{b, a});
        if (v < 0) continue;
        place[v] = vars_;
        order[vars_++] = v;
      }
    // A mask of the puzzle's cells in the count's order.
    const auto reorder = [&](TCellMask cells) {
      TMask m = 0;
      for (; cells; cells &= cells - 1) m |= TMask{1} << place[std::countr_zero(cells)];
      return m;
    };
    for (int i = 0; i < vars_; ++i) {
      const TMask later = ~((TMask{2} << i) - 1);
      touchAfter_[i] = reorder(puzzle.touch[order[i]]) & later;
      lineAfter_[i] = reorder(puzzle.line[order[i]]) & later;
    }
    root_.black = vars_ - puzzle.letters;
    for (int j = 0; j < puzzle.kinds; ++j) {
      if (!puzzle.chained[j]) root_.start[root_.chains++] = static_cast<std::uint8_t>(j);
      TKind& k = root_.kind[root_.kinds++];
      k.left = static_cast<std::uint8_t>(puzzle.copies[j]);
      k.forbidden = reorder(puzzle.All() & ~puzzle.allowed[j]);
    }
    root_.start[root_.chains] = static_cast<std::uint8_t>(root_.kinds);
  }

  TLayeredResult Run() {
    TLayeredResult result;
    const size_t limit = options_.memoryLimit ? options_.memoryLimit : DefaultCountMemoryLimit();
    TLayerPacer pacer(puzzle_.board, control_, options_, "profile", vars_);
    std::array<TParts, 2> layers;
    for (TParts& layer : layers) layer.resize(kParts);
    std::array<std::uint8_t, kMaxKeyBytes> key{};
    const TMask all = puzzle_.All();
    TSink root{layers[0]};
    if (const size_t n = Encode(root_, all, key.data())) Put(root, {key.data(), n}, 1);

    for (int k = 0; k < vars_; ++k) {
      pacer.Layer(k + 1, result.states);
      const TParts& from = layers[k % 2];
      TParts& to = layers[(k + 1) % 2];
      for (TProfileLayer& part : to) part.Clear();
      if (!ExpandLayer(k, from, to, limit, pacer, result)) return result;
      result.widest = std::max(result.widest, Size(to));
    }
    for (const TProfileLayer& part : layers[vars_ % 2])
      for (size_t e = 0; e < part.Size(); ++e) result.count += part.Ways(e);
    return result;
  }

 private:
  // Every state of layer k (`from`) expanded into layer k + 1 (`to`) over the workers, which
  // take runs of parents and file the children straight into `to`, whose parts are locked one
  // at a time when shared. Returns false when the count ends here (stopped, or the two layers
  // passed `limit` bytes), with the outcome set.
  bool ExpandLayer(int k, const TParts& from, TParts& to, size_t limit, TLayerPacer& pacer,
                   TLayeredResult& result) const {
    const TMask after = puzzle_.All() & ~((TMask{2} << k) - 1);
    std::vector<size_t> partStart(kParts + 1, 0);
    for (int p = 0; p < kParts; ++p) partStart[p + 1] = partStart[p] + from[p].Size();
    const size_t total = partStart[kParts];
    const size_t fromBytes = Bytes(from);
    const bool shared = workers_ > 1 && total >= options_.parallelFrom;
    std::vector<TSpinLock> locks(shared ? kParts : 0);
    std::atomic<size_t> held{fromBytes + Bytes(to)};
    std::atomic<std::int64_t> expanded{0};
    std::atomic<bool> full{false};
    const auto work = [&](size_t first, size_t last) {
      if (full.load(std::memory_order_relaxed)) return;
      TSink sink{to, shared ? locks.data() : nullptr};
      int p = static_cast<int>(std::upper_bound(partStart.begin(), partStart.end(), first) -
                               partStart.begin()) -
              1;
      for (size_t i = first; i < last; ++i) {
        while (i >= partStart[p + 1]) ++p;
        const size_t e = i - partStart[p];
        Expand(from[p].Key(e), from[p].Ways(e), k, after, sink);
      }
      if (held.fetch_add(sink.grown, std::memory_order_relaxed) + sink.grown > limit) full = true;
      expanded.fetch_add(static_cast<std::int64_t>(last - first), std::memory_order_relaxed);
    };
    const bool whole = RunInChunks(
        total, kChunk, workers_, work,
        [&](size_t done) {
          return full.load() || pacer.Poll(k + 1, result.states + static_cast<std::int64_t>(done));
        },
        options_.parallelFrom);
    result.states += expanded.load();
    result.bytes = std::max(result.bytes, held.load());
    if (full.load()) {
      result.outcome = TLayeredResult::TooLarge;
      return false;
    }
    if (!whole) {
      result.outcome = TLayeredResult::Stopped;
      return false;
    }
    return true;
  }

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

  static size_t Size(const TParts& layer) {
    size_t n = 0;
    for (const TProfileLayer& part : layer) n += part.Size();
    return n;
  }

  static size_t Bytes(const TParts& layer) {
    size_t n = 0;
    for (const TProfileLayer& part : layer) n += part.Bytes();
    return n;
  }

  // Where children go: the next layer, and when shared, its locks; the bytes its parts grew by.
  struct TSink {
    TParts& layer;
    TSpinLock* locks = nullptr;
    size_t grown = 0;
  };

  static void AddTo(TProfileLayer& part, std::span<const std::uint8_t> key, std::uint64_t hash,
                    TSolutionCount ways, size_t& grown) {
    const size_t before = part.Bytes();
    if (part.Add(key, hash, ways)) grown += part.Bytes() - before;
  }

  static void Put(TSink& to, std::span<const std::uint8_t> key, TSolutionCount ways) {
    const std::uint64_t hash = TProfileLayer::Hash(key);
    const size_t p = hash >> (64 - kPartBits);
    if (!to.locks) {
      AddTo(to.layer[p], key, hash, ways, to.grown);
    } else {
      const std::lock_guard<TSpinLock> hold(to.locks[p]);
      AddTo(to.layer[p], key, hash, ways, to.grown);
    }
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
             Compare(parent.data() + chainByte[c], len, parent.data() + chainByte[c + same], len) ==
                 0)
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
        if (const size_t n = Encode(child, after, key.data())) Put(to, {key.data(), n}, chainWays);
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
      for (; j > 0 &&
             Compare(piece->bytes, piece->length, order[j - 1]->bytes, order[j - 1]->length) < 0;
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

  const TExactPuzzle& puzzle_;
  TRules rules_;
  TSearchControl& control_;
  const TLayeredOptions& options_;
  int workers_;
  int vars_ = 0;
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

TLayeredResult ProfileCount(const TExactPuzzle& puzzle, TSearchControl& control,
                            const TLayeredOptions& options) {
  return TProfileCounter(puzzle, control, options).Run();
}

}  // namespace spandle
