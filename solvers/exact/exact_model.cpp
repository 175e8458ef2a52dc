// Building the exact solver's model and moving its state forward by one placement.
#include "solvers/exact/exact_model.h"

#include <bit>

#include "solvers/jobs/popcount_clones.h"

namespace spandle {
TExactModel::TExactModel(const TExactPuzzle& puzzle) : puzzle_(puzzle) {
  if (!puzzle_.fits) return;
  MakeTypes();
  MakeMasks();
  MakePartitions();
  root_.open = puzzle_.All();
  root_.value.fill(-1);
  // The givens have cut the letters' cells already; black may go anywhere.
  for (int t = 0; t < types_; ++t) {
    root_.cand[t] = t == blackType_ ? root_.open : puzzle_.allowed[t];
    if (root_.left[t]) root_.some |= TTypeMask{1} << t;
  }
}

void TExactModel::MakeTypes() {
  // The kinds come ordered by code, so that the types of a letter's neighbours in the alphabet
  // are found beside it; copies of one letter are one type, which keeps their orders out of the
  // search.
  for (int j = 0; j < puzzle_.kinds; ++j) {
    typeChar_[types_] = puzzle_.code[j];
    root_.left[types_] = static_cast<std::uint8_t>(puzzle_.copies[j]);
    ++types_;
  }
  if (puzzle_.letters < puzzle_.vars) {
    blackType_ = types_;
    typeChar_[types_] = kBlack;
    root_.left[types_] = static_cast<std::uint8_t>(puzzle_.vars - puzzle_.letters);
    ++types_;
  }
}

void TExactModel::MakeMasks() {
  for (int a = 0; a < types_; ++a) {
    if (a == blackType_ || !puzzle_.rules.ConsecRule) continue;
    for (int b = 0; b < types_; ++b)
      if (b != blackType_ && SameOrNextInCode(typeChar_[a], typeChar_[b]))
        consec_[a] |= TTypeMask{1} << b;
  }
}

void TExactModel::MakePartitions() {
  // Each variable's groups, one bit in each lane of its word.
  std::array<std::array<std::uint64_t, kMaxCells>, 2> laneBits{};
  const auto addPartition = [&](auto groupOf) {
    TPartition partition;
    std::array<TCellMask, 2 * kMaxSide> byGroup{};
    for (int i = 0; i < puzzle_.vars; ++i) byGroup[groupOf(puzzle_.cells[i])] |= TCellMask{1} << i;
    for (TCellMask m : byGroup)
      if (m) partition.group[partition.groups++] = m;
    const int shift = 16 * (partitionCount_ % kLanes);
    for (int g = 0; g < partition.groups; ++g)
      for (TCellMask m = partition.group[g]; m; m &= m - 1)
        laneBits[partitionCount_ / kLanes][std::countr_zero(m)] |= std::uint64_t{1} << (shift + g);
    partitions_[partitionCount_++] = partition;
  };
  if (puzzle_.rules.ConsecRule) {
    for (int dx = 0; dx < 2; ++dx)
      for (int dy = 0; dy < 2; ++dy)
        addPartition([=](TPoint p) { return ((p.X + dx) / 2) * 3 + (p.Y + dy) / 2; });
    blockTilings_ = partitionCount_;
    for (int t = 0; t + 1 < types_; ++t)
      if (consec_[t] >> (t + 1) & 1) nextInCode_ |= TTypeMask{1} << t;
    for (int a = 0; a < types_; ++a)
      for (int b = a + 1; b < types_; ++b)
        if (consec_[a] >> b & 1)
          consecPairs_[consecPairCount_++] = {static_cast<std::uint8_t>(a),
                                              static_cast<std::uint8_t>(b)};
  }
  if (puzzle_.rules.DiagRule) {
    addPartition([](TPoint p) { return p.X; });
    addPartition([](TPoint p) { return p.Y; });
    addPartition([](TPoint p) { return p.X + p.Y; });
    addPartition([](TPoint p) { return p.X - p.Y + kMaxSide - 1; });
  }
  // A byte's groups are its lowest variable's and those of the byte without it.
  for (int w = 0; w < partitionCount_ / kLanes; ++w)
    for (int byte = 0; byte < 4; ++byte) {
      auto& lanes = (*laneTables_)[w][byte];
      lanes[0] = 0;
      for (unsigned b = 1; b < 256; ++b) {
        const int i = byte * 8 + std::countr_zero(b);
        lanes[b] = lanes[b & (b - 1)] | (i < puzzle_.vars ? laneBits[w][i] : 0);
      }
    }
}

int TExactModel::TypeOf(char code) const {
  if (code == kBlack || code == kBlank) return blackType_;
  for (int t = 0; t < types_; ++t)
    if (t != blackType_ && typeChar_[t] == code) return t;
  return -1;
}

bool TExactModel::Assign(TExactState& state, int var, int type) const {
  Place(state, var, type);
  return Feasible(state);
}

bool TExactModel::AssignAndPropagate(TExactState& state, int var, int type) const {
  Place(state, var, type);
  return Propagate(state);
}

SPANDLE_POPCOUNT_CLONES void TExactModel::Place(TExactState& state, int var, int type) const {
  const TCellMask bit = TCellMask{1} << var;
  state.value[var] = static_cast<std::int8_t>(type);
  state.open &= ~bit;
  state.Take(type);
  if (type != blackType_) {
    for (TTypeMask m = consec_[type]; m; m &= m - 1)
      state.cand[std::countr_zero(m)] &= ~puzzle_.touch[var];
    if (puzzle_.rules.DiagRule) state.cand[type] &= ~puzzle_.line[var];
  }
}

bool TExactModel::Forbid(TExactState& state, int var, TTypeMask types) const {
  for (TTypeMask m = types; m; m &= m - 1)
    state.cand[std::countr_zero(m)] &= ~(TCellMask{1} << var);
  return Feasible(state);
}

SPANDLE_POPCOUNT_CLONES int TExactModel::MostApart(TTypeMask types) const {
  // Types next in code form runs, and a run of n types holds (n + 1) / 2 apart.
  const TTypeMask linked = types & (types >> 1) & nextInCode_;  // bit t: t and t + 1 form a run
  int most = 0;
  while (types) {
    const int t = std::countr_zero(types);
    const int n = 1 + std::countr_one(linked >> t);
    most += (n + 1) / 2;
    types &= ~(((TTypeMask{2} << (n - 1)) - 1) << t);
  }
  return most;
}

// Under ConsecRule a block's letters are pairwise apart in code, so a block whose open cells
// outnumber the letters it can hold needs blacks there; a tiling's blocks together must not
// need more blacks than are left.
SPANDLE_POPCOUNT_CLONES bool TExactModel::RoomForLetters(
    const TExactState& state, const std::array<TCellMask, kMaxTypes>& places) const {
  const int blacks = blackType_ >= 0 ? state.left[blackType_] : 0;
  // The letter types each open cell may still take, so that a block's are a few ORs.
  std::array<TTypeMask, kMaxCells> kinds{};
  for (int t = 0; t < types_; ++t)
    if (t != blackType_)
      for (TCellMask m = places[t]; m; m &= m - 1) kinds[std::countr_zero(m)] |= TTypeMask{1} << t;
  for (int p = 0; p < blockTilings_; ++p) {
    int needed = 0;
    const TPartition& tiling = partitions_[p];
    for (int g = 0; g < tiling.groups; ++g) {
      const TCellMask cells = tiling.group[g] & state.open;
      const int open = Bits(cells);
      if (open < 2) continue;
      TTypeMask here = 0;
      for (TCellMask m = cells; m; m &= m - 1) here |= kinds[std::countr_zero(m)];
      // Every other letter of a run is apart from the others: room enough at a glance.
      if ((Bits(here) + 1) / 2 >= open) continue;
      const int room = MostApart(here);
      if (room < open) needed += open - room;
    }
    if (needed > blacks) return false;
  }
  return true;
}

SPANDLE_POPCOUNT_CLONES bool TExactModel::Feasible(const TExactState& state) const {
  std::array<TCellMask, kMaxTypes> places{};
  TCellMask covered = 0;
  for (int t = 0; t < types_; ++t) {
    if (state.left[t] == 0) continue;
    const TCellMask m = state.cand[t] & state.open;
    if (Bits(m) < state.left[t]) return false;
    places[t] = m;
    covered |= m;
  }
  return covered == state.open && RoomInPlaces(state, places);
}

SPANDLE_POPCOUNT_CLONES bool TExactModel::RoomInPlaces(
    const TExactState& state, const std::array<TCellMask, kMaxTypes>& places) const {
  if (apartRoom_) {
    for (int t = 0; t < types_; ++t)
      if (state.left[t] >= 2 && t != blackType_ && !Apart(places[t], state.left[t])) return false;
    for (int i = 0; i < consecPairCount_; ++i) {
      const int a = consecPairs_[i][0], b = consecPairs_[i][1];
      const int copies = state.left[a] + state.left[b];
      if (copies >= 2 && !ApartInBlocks(places[a] | places[b], copies)) return false;
    }
  }
  return blockTilings_ == 0 || !blockRoom_ || RoomForLetters(state, places);
}

SPANDLE_POPCOUNT_CLONES bool TExactModel::Propagate(TExactState& state) const {
  // The places of the last pass, the one that changed nothing: those of the state as it ends.
  std::array<TCellMask, kMaxTypes> placesOf;
  for (bool changed = true; changed;) {
    changed = false;
    // Cells with at least one and with at least two candidates, counted across the types.
    TCellMask one = 0, two = 0;
    placesOf.fill(0);
    // Placing copies of one type changes no other type's count: the types with copies left
    // as the pass began are the ones to look at.
    for (TTypeMask types = state.some; types; types &= types - 1) {
      const int t = std::countr_zero(types);
      const TCellMask m = state.cand[t] & state.open;
      placesOf[t] = m;
      const int places = Bits(m);
      if (places < state.left[t]) return false;
      two |= one & m;
      one |= m;
      if (places != state.left[t]) continue;
      // Every place left takes a copy; a placement that cuts the next place fails the state.
      for (TCellMask rest = m; rest; rest &= rest - 1) {
        const int v = std::countr_zero(rest);
        if (!(state.cand[t] >> v & 1)) return false;
        Place(state, v, t);
      }
      changed = true;
    }
    if (changed) continue;  // the counts above are stale
    if (one != state.open) return false;
    for (TCellMask m = state.open & ~two; m; m &= m - 1) {
      const int v = std::countr_zero(m);
      const TTypeMask domain = Domain(state, v);
      if (domain == 0) return false;  // an earlier single in this pass took its last choice
      Place(state, v, std::countr_zero(domain));
      changed = true;
    }
  }
  // Every type's places hold its copies, and every open cell is some type's place.
  return RoomInPlaces(state, placesOf);
}

SPANDLE_POPCOUNT_CLONES TTypeMask TExactModel::Domain(const TExactState& state, int var) const {
  // Every type, with no branch, the types with no copies left masked out at the end.
  TTypeMask domain = 0;
  for (int t = 0; t < types_; ++t) domain |= (state.cand[t] >> var & 1) << t;
  return domain & state.some;
}

SPANDLE_POPCOUNT_CLONES TCellMask TExactModel::Coupled(const TExactState& state) const {
  TCellMask coupled = 0;
  // On a near-empty board nearly every cell is coupled after the first few types: the cells
  // already known are not looked at again, and the walk ends once every cell is.
  for (TTypeMask types = LettersLeft(state); types && coupled != state.open; types &= types - 1) {
    const int a = std::countr_zero(types);
    const TCellMask here = state.cand[a] & state.open;
    if (!(here & ~coupled)) continue;
    TCellMask near = 0;
    for (TTypeMask m = consec_[a]; m; m &= m - 1) {
      const int b = std::countr_zero(m);
      // A last copy cannot meet itself.
      if (state.left[b] > (b == a ? 1 : 0)) near |= state.cand[b] & state.open;
    }
    for (TCellMask m = here & ~coupled; m; m &= m - 1) {
      const int j = std::countr_zero(m);
      if ((puzzle_.touch[j] & near) ||
          (puzzle_.rules.DiagRule && state.left[a] > 1 && (puzzle_.line[j] & here)))
        coupled |= TCellMask{1} << j;
    }
  }
  return coupled;
}

TBoardrec TExactModel::Board(const TExactState& state) const {
  TBoardrec board = puzzle_.board;
  for (int i = 0; i < puzzle_.vars; ++i)
    if (state.value[i] >= 0) board.at(puzzle_.cells[i]) = typeChar_[state.value[i]];
  return board;
}

}  // namespace spandle
