// The deductions, each over bit masks of cells and of letter types.
#include "solvers/deduction/deduction_board.h"

#include <bit>

#include "puzzle/rules.h"

namespace spandle {
namespace {

// The one is a TCellMask before it is shifted, so the shift runs at the mask's width and not at
// that of int.
constexpr TCellMask Bit(int i) { return TCellMask{1} << i; }

}  // namespace

// The board keeps a reference to `model`, which must outlive it and its copies, but has its own
// state to change. Under ConsecRule a letter's conflict mask includes the letter itself: B
// conflicts with A, B and C, where the puzzle has them. Without the rule the masks stay zero, and
// the blacked-out type conflicts with nothing.
TDeductionBoard::TDeductionBoard(const TExactModel& model) : model_(model), state_(model.Root()) {
  if (model.ConsecRule())
    for (int a = 0; a < model.Types(); ++a)
      for (int b = 0; b < model.Types(); ++b)
        if (a != model.BlackType() && b != model.BlackType() &&
            SameOrNextInCode(model.TypeChar(a), model.TypeChar(b)))
          conflicts_[a] |= TTypeMask{1} << b;
  // Fills domain_ before a deduction reads it; a root state that is already impossible sets
  // contradicted_ here.
  Refresh();
}

// Only computes masks and changes nothing, so the shut-outs and crowdings can ask "what if" with
// it. The bit of `type` itself at `var` need not be set: Place closes the cell, and Crowdings
// masks it out on its own.
std::array<TCellMask, kMaxTypes> TDeductionBoard::RuledOut(int type, int var) const {
  std::array<TCellMask, kMaxTypes> out{};
  for (int u = 0; u < model_.Types(); ++u) {
    if (u != type) out[u] |= Bit(var);
    if (conflicts_[type] >> u & 1) out[u] |= model_.Touch(var);
  }
  if (model_.DiagRule() && type != model_.BlackType()) out[type] |= model_.Line(var);
  return out;
}

// Callers walk masks taken before their first placement, so an earlier Place may have spoilt this
// one; the test turns that into a contradiction and leaves the state as it was. domain_ is not
// updated here, so callers must call Refresh afterwards.
void TDeductionBoard::Place(int var, int type) {
  if (!(state_.open >> var & 1) || !(state_.cand[type] >> var & 1) || state_.left[type] == 0) {
    contradicted_ = true;
    return;
  }
  state_.value[var] = static_cast<std::int8_t>(type);
  state_.open &= ~Bit(var);
  state_.Take(type);
  const auto out = RuledOut(type, var);
  for (int u = 0; u < model_.Types(); ++u) state_.cand[u] &= ~out[u];
}

// Only cells that really lose the letter are counted. Callers treat a nonzero result as progress,
// so counting cells that had lost it before would keep Propagate looping. domain_ is stale until
// the next Refresh.
int TDeductionBoard::RuleOut(int type, TCellMask cells) {
  if (state_.left[type] == 0) return 0;
  const TCellMask removed = Places(type) & cells;
  state_.cand[type] &= ~removed;
  if (note_) note_->removed[type] |= removed;
  return Bits(removed);
}

// Reads domain_, so it is right only after a Refresh that follows the last change.
int TDeductionBoard::EmptyCell() const {
  for (TCellMask m = state_.open; m; m &= m - 1)
    if (domain_[std::countr_zero(m)] == 0) return std::countr_zero(m);
  return -1;
}

int TDeductionBoard::CrowdedType() const {
  for (int t = 0; t < model_.Types(); ++t)
    if (state_.left[t] > 0 && Bits(Places(t)) < state_.left[t]) return t;
  return -1;
}

// True tells the caller to stop, as one deduction has been written down. It refreshes on that path
// because the caller returns without reaching its own Refresh.
bool TDeductionBoard::Noted(TTechnique technique, int var, int type) {
  if (!note_) return false;
  note_->technique = technique;
  note_->var = var;
  note_->type = type;
  Refresh();
  return true;
}

// Rebuilds domain_ from the candidate masks. A letter with no copies left enters no domain, even
// if its candidate bits are still set. contradicted_ is only ever raised here, not cleared.
void TDeductionBoard::Refresh() {
  domain_.fill(0);
  for (int t = 0; t < model_.Types(); ++t) {
    if (state_.left[t] == 0) continue;
    const TCellMask places = Places(t);
    if (Bits(places) < state_.left[t]) contradicted_ = true;
    // `m &= m - 1` clears the lowest set bit, 1100 to 1000, so the loop visits the set cells in
    // rising order.
    for (TCellMask m = places; m; m &= m - 1) domain_[std::countr_zero(m)] |= TTypeMask{1} << t;
  }
  for (TCellMask m = state_.open; m; m &= m - 1)
    if (domain_[std::countr_zero(m)] == 0) contradicted_ = true;
}

int TDeductionBoard::NakedSingles() {
  int made = 0;
  for (TCellMask m = state_.open; m && !contradicted_; m &= m - 1) {
    const int v = std::countr_zero(m);
    const TTypeMask d = domain_[v];
    // `d & (d - 1)` is zero for a single bit: 0100 & 0011 gives 0, while 0110 & 0101 gives 0100
    // and the cell is passed over.
    if (d == 0 || (d & (d - 1))) continue;
    // domain_ is not refreshed between placements. If two touching cells both had only A left, the
    // second Place finds A gone and reports the contradiction.
    Place(v, std::countr_zero(d));
    ++made;
    if (Noted(TTechnique::NakedSingle, v, std::countr_zero(d))) return made;
  }
  Refresh();
  return made;
}

int TDeductionBoard::HiddenSingles() {
  int made = 0;
  for (int t = 0; t < model_.Types() && !contradicted_; ++t) {
    if (state_.left[t] == 0) continue;
    const TCellMask places = Places(t);
    // Fewer places than copies is left to Refresh, which reports it as a contradiction.
    if (Bits(places) != state_.left[t]) continue;
    // With a note, only the lowest of the places is filled; later calls find the remaining copies.
    // Noted refreshes before the placement, hence the second Refresh.
    if (Noted(TTechnique::HiddenSingle, std::countr_zero(places), t)) {
      Place(std::countr_zero(places), t);
      Refresh();
      return 1;
    }
    // All copies are placed at once but count as one deduction. If two of the places exclude each
    // other, the second Place contradicts the board.
    for (TCellMask m = places; m && !contradicted_; m &= m - 1) Place(std::countr_zero(m), t);
    ++made;
  }
  Refresh();
  return made;
}

// Intersects what the letter rules out from each of its places. If A fits only at two cells that
// both touch a third, then under ConsecRule B loses the third whichever place A takes.
int TDeductionBoard::LetterShutOuts() {
  int made = 0;
  for (int t = 0; t < model_.Types() && !contradicted_; ++t) {
    if (state_.left[t] == 0 || t == model_.BlackType()) continue;
    const TCellMask places = Places(t);
    // Without places `common` would stay all ones and strip every letter from the board.
    if (!places) continue;
    std::array<TCellMask, kMaxTypes> common;
    common.fill(~TCellMask{0});
    for (TCellMask m = places; m; m &= m - 1) {
      const auto out = RuledOut(t, std::countr_zero(m));
      for (int u = 0; u < model_.Types(); ++u) common[u] &= out[u];
    }
    for (int u = 0; u < model_.Types(); ++u) made += RuleOut(u, common[u]);
    Refresh();
    if (made && Noted(TTechnique::LetterShutOut, -1, t)) {
      note_->cells = places;
      return made;
    }
  }
  return made;
}

int TDeductionBoard::CellShutOuts() {
  int made = 0;
  const TTypeMask black =
      model_.BlackType() >= 0 ? TTypeMask{1} << model_.BlackType() : TTypeMask{0};
  for (TCellMask m = state_.open; m && !contradicted_; m &= m - 1) {
    const int v = std::countr_zero(m);
    const TTypeMask d = domain_[v];
    // A cell that may stay dark rules out nothing around it.
    if ((d & (d - 1)) == 0 || (d & black)) continue;
    std::array<TCellMask, kMaxTypes> common;
    // Starting without `v` keeps the result to other cells. With A or B at `v` under ConsecRule, A
    // rules out A and B around it and B rules out A, B and C, so A and B go but C stays.
    common.fill(~Bit(v));
    for (TTypeMask ts = d; ts; ts &= ts - 1) {
      const auto out = RuledOut(std::countr_zero(ts), v);
      for (int u = 0; u < model_.Types(); ++u) common[u] &= out[u];
    }
    int here = 0;
    for (int u = 0; u < model_.Types(); ++u) here += RuleOut(u, common[u]);
    if (here) Refresh();
    made += here;
    if (here && Noted(TTechnique::CellShutOut, v, -1)) {
      note_->letters = d;
      return made;
    }
  }
  return made;
}

int TDeductionBoard::Pairs() {
  int made = 0;
  const int types = model_.Types();
  // Two cells whose letters, together, have just two copies left: those copies go there.
  for (TCellMask a = state_.open; a && !contradicted_; a &= a - 1) {
    const int v = std::countr_zero(a);
    // Starts after `v`, so each pair of cells is looked at once.
    for (TCellMask b = a & (a - 1); b && !contradicted_; b &= b - 1) {
      const int w = std::countr_zero(b);
      const TTypeMask both = domain_[v] | domain_[w];
      int copies = 0;
      for (TTypeMask ts = both; ts; ts &= ts - 1) copies += state_.left[std::countr_zero(ts)];
      // Two cells need two copies between them.
      if (copies < 2) {
        contradicted_ = true;
        break;
      }
      // With one A and one B left, cells holding {A} and {A, B} use up both copies, so A and B
      // leave the other cells. With two A's the sum is 3 and nothing follows.
      if (copies != 2) continue;
      int here = 0;
      for (TTypeMask ts = both; ts; ts &= ts - 1)
        here += RuleOut(std::countr_zero(ts), ~(Bit(v) | Bit(w)));
      if (here) Refresh();
      made += here;
      if (here && Noted(TTechnique::Pair, v, -1)) {
        note_->second = w;
        note_->letters = both;
        return made;
      }
    }
  }
  // Two letters whose places, together, are just as many as their copies: those cells take
  // nothing else.
  for (int s = 0; s < types && !contradicted_; ++s) {
    if (state_.left[s] == 0) continue;
    for (int t = s + 1; t < types && !contradicted_; ++t) {
      if (state_.left[t] == 0) continue;
      const TCellMask cells = Places(s) | Places(t);
      const int copies = state_.left[s] + state_.left[t];
      if (Bits(cells) < copies) {
        contradicted_ = true;
        break;
      }
      // The letters may have more than one copy: two A's and one B whose places together make
      // three cells fill those cells completely.
      if (Bits(cells) != copies) continue;
      int here = 0;
      for (int u = 0; u < types; ++u)
        if (u != s && u != t) here += RuleOut(u, cells);
      if (here) Refresh();
      made += here;
      if (here && Noted(TTechnique::Pair, -1, s)) {
        note_->other = t;
        note_->cells = cells;
        return made;
      }
    }
  }
  return made;
}

// False is certain, true is not: for three or more copies only the number of cells is compared.
bool TDeductionBoard::Room(int type, TCellMask cells, int copies) const {
  if (Bits(cells) < copies) return false;
  if (copies != 2 || type == model_.BlackType()) return true;
  // Two copies need two places that do not rule each other out.
  for (TCellMask m = cells; m; m &= m - 1) {
    const int a = std::countr_zero(m);
    TCellMask near = 0;
    if (conflicts_[type] >> type & 1) near |= model_.Touch(a);
    if (model_.DiagRule()) near |= model_.Line(a);
    if (cells & ~near & ~Bit(a)) return true;
  }
  return false;
}

int TDeductionBoard::Crowdings() {
  int made = 0;
  for (int t = 0; t < model_.Types() && !contradicted_; ++t) {
    if (state_.left[t] == 0) continue;
    for (TCellMask m = Places(t); m; m &= m - 1) {
      const int p = std::countr_zero(m);
      const auto out = RuledOut(t, p);
      for (int u = 0; u < model_.Types(); ++u) {
        // When `u` is the letter tried, one of its copies is already used at `p`.
        const int copies = state_.left[u] - (u == t ? 1 : 0);
        if (copies <= 0 || Room(u, Places(u) & ~out[u] & ~Bit(p), copies)) continue;
        // Places(u) is read afresh in each test, so this removal already counts for the letters
        // tried later in the same call.
        state_.cand[t] &= ~Bit(p);
        ++made;
        if (note_) {
          note_->removed[t] |= Bit(p);
          note_->other = u;
          note_->cells = Places(u) & ~out[u] & ~Bit(p);
          Noted(TTechnique::Crowding, p, t);
          return made;
        }
        // One letter left without room is enough to rule `t` out at `p`.
        break;
      }
    }
    if (made) Refresh();
  }
  return made;
}

// Goes back to the singles after any progress. Trials is left out, so a trial does not start
// trials of its own.
void TDeductionBoard::Propagate() {
  while (!contradicted_ && !Done()) {
    if (NakedSingles() || HiddenSingles()) continue;
    if (LetterShutOuts() || CellShutOuts() || Pairs() || Crowdings()) continue;
    break;
  }
}

// Stops at the smallest domain size that yields something, after trying all cells of that size. A
// trial that ends without contradiction proves nothing and is dropped, even if it filled the
// board.
int TDeductionBoard::Trials() {
  int made = 0;
  // Cells with two letters left first: the trials a person would make first.
  for (int size = 2; size <= model_.Types() && !made; ++size)
    for (TCellMask m = state_.open; m && !contradicted_; m &= m - 1) {
      const int v = std::countr_zero(m);
      if (Bits(domain_[v]) != size) continue;
      for (TTypeMask ts = domain_[v]; ts; ts &= ts - 1) {
        const int t = std::countr_zero(ts);
        if (!(Places(t) >> v & 1)) continue;  // ruled out by a trial before
        TDeductionBoard trial(*this);
        // The copy carries the note pointer. Left set, it would stop each deduction of the trial
        // after the first and overwrite the caller's note.
        trial.note_ = nullptr;
        trial.Place(v, t);
        trial.Refresh();
        trial.Propagate();
        if (!trial.Contradicted()) continue;
        state_.cand[t] &= ~Bit(v);
        ++made;
        if (note_) {
          note_->removed[t] |= Bit(v);
          // Both stay -1 when the contradiction shows in neither way, for example when a Place was
          // refused.
          note_->emptyVar = trial.EmptyCell();
          note_->crowdedType = note_->emptyVar < 0 ? trial.CrowdedType() : -1;
          Noted(TTechnique::Trial, v, t);
          return made;
        }
      }
      Refresh();
    }
  return made;
}

// Levels must not fall from one row to the next, because SolveByDeduction stops at the first row
// above its limit.
const std::array<TDeductionKind, kTechniqueCount> kDeductionKinds = {{
    {TTechnique::NakedSingle, &TDeductionBoard::NakedSingles},
    {TTechnique::HiddenSingle, &TDeductionBoard::HiddenSingles},
    {TTechnique::LetterShutOut, &TDeductionBoard::LetterShutOuts},
    {TTechnique::CellShutOut, &TDeductionBoard::CellShutOuts},
    {TTechnique::Pair, &TDeductionBoard::Pairs},
    {TTechnique::Crowding, &TDeductionBoard::Crowdings},
    {TTechnique::Trial, &TDeductionBoard::Trials},
}};

}  // namespace spandle
