// Finding the next step: deductions are made one at a time, easiest first, on the board as
// it stands; the ones that only rule letters out are kept as notes until one places a letter,
// and the notes that bear on that letter are told before it. A note that rules out letters the
// player has marked ends the search there: its step is to take those marks away.
#include "solvers/deduction/next_step.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "puzzle/analysis.h"
#include "puzzle/rules.h"
#include "solvers/deduction/deduction_board.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/jobs/search_control.h"

namespace spandle {
namespace {

// `last` stands before the final part and commas between the others: A, B, C with " or " gives "A,
// B or C". One part stands alone, and no parts give an empty text.
std::string Join(const std::vector<std::string>& parts, const char* last) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? last : ", ";
    text += parts[i];
  }
  return text;
}

// Keeps the order in which cells were first added and drops repeats, since several reasons can
// name the same cell.
void AddCell(std::vector<TPoint>& cells, TPoint p) {
  if (std::find(cells.begin(), cells.end(), p) == cells.end()) cells.push_back(p);
}

void AddLetter(std::string& letters, char letter) {
  if (letters.find(letter) == std::string::npos) letters += letter;
}

// Takes its argument by value so that sorting leaves the caller's letters in order: "CA" becomes
// "A" and "C".
std::vector<std::string> LetterWords(std::string letters) {
  std::sort(letters.begin(), letters.end());
  std::vector<std::string> words;
  for (char c : letters) words.emplace_back(1, c);
  return words;
}

// Why `letter` cannot stand at `cell` of `board`: the touching letters that forbid it and the
// identical letters on its lines are gathered into `touching`, `lines` and `cells`; false when
// the board itself does not say (an earlier deduction ruled it out).
bool BoardForbids(const TBoardrec& board, TRules rules, TPoint cell, char letter,
                  std::string& touching, std::string& lines, std::vector<TPoint>& cells) {
  bool found = false;
  for (int c = 0; c < board.Cols(); ++c)
    for (int r = 0; r < board.Rows(); ++r) {
      const TPoint p{c, r};
      const char there = board.at(p);
      // For a blacked-out `letter` nothing is gathered and the result is false, as neither rule
      // forbids a dark cell.
      if (p == cell || !IsLetterCode(there) || letter == kBlack) continue;
      // Touching is tested first, so with ConsecRule on, an identical letter in a touching cell is
      // told as touching and not as being on a line.
      if (rules.ConsecRule && Touching(p, cell) && SameOrNextInCode(there, letter)) {
        AddLetter(touching, there);
        AddCell(cells, p);
        found = true;
      } else if (rules.DiagRule && OnOneLine(p, cell) && there == letter) {
        AddLetter(lines, there);
        AddCell(cells, p);
        found = true;
      }
    }
  return found;
}

// Runs the deductions one at a time on its own copy of the board and puts the one that matters
// into words. Find changes board_ and fills notes_, so an object serves for one search. The model
// and the marks are held by reference and must outlive it; the model must be the one the board was
// built on.
class TStepFinder {
 public:
  TStepFinder(const TPuzzle& puzzle, const TExactModel& model, const TDeductionBoard& board,
              const TCellMarks& marks)
      : rules_(puzzle.rules),
        model_(model),
        board_(board),
        marks_(marks),
        alphabet_(MarkAlphabet(puzzle.letters)) {}

  TNextStep Find();

 private:
  std::string Name(int var) const { return CellName(model_.Cell(var)); }
  char Letter(int type) const { return model_.TypeChar(type); }
  std::string Places(TCellMask cells, const char* last) const;
  std::string RemovedText(const TDeductionNote& note) const;
  std::string NoteSentence(const TDeductionNote& note, TNextStep& step) const;
  std::string NakedSentence(const TDeductionNote& note, const TDeductionBoard& at,
                            TNextStep& step) const;
  std::string HiddenSentence(const TDeductionNote& note, const TDeductionBoard& at,
                             TNextStep& step) const;
  // A dark cell has no mark, so ruling one out does not lead to a RemoveMarks step.
  bool Marked(int var, int type) const {
    return type != model_.BlackType() &&
           (marks_.at(model_.Cell(var)) & MarkBit(alphabet_, Letter(type))) != 0;
  }
  // The step that takes away the marks `note` rules out, if it rules out any.
  std::optional<TNextStep> MarkStep(const TDeductionNote& note) const;

  TRules rules_;
  const TExactModel& model_;
  // A copy, so the deductions do not touch the caller's board.
  TDeductionBoard board_;
  const TCellMarks& marks_;
  // The alphabet that gives a letter its bit in the marks; it comes from the puzzle's letters, not
  // from those still unused.
  std::string alphabet_;
  // Holds the deductions that ruled letters out without hitting a player's mark, in the order they
  // were made.
  std::vector<TDeductionNote> notes_;
};

std::string TStepFinder::Places(TCellMask cells, const char* last) const {
  std::vector<std::string> names;
  for (TCellMask m = cells; m; m &= m - 1) names.push_back(Name(std::countr_zero(m)));
  return Join(names, last);
}

// Groups the cells by letter, for example "B at column 1, row 2 and column 3, row 2, and C at
// column 2, row 1".
std::string TStepFinder::RemovedText(const TDeductionNote& note) const {
  std::vector<std::string> parts;
  for (int t = 0; t < model_.Types(); ++t)
    if (note.removed[t])
      parts.push_back(
          (t == model_.BlackType() ? std::string("a dark cell") : std::string(1, Letter(t))) +
          " at " + Places(note.removed[t], " and "));
  return Join(parts, ", and ");
}

// Besides returning the sentence, adds the cells it speaks of to `step.cells`, so it should be
// called only for notes that will be told. The meaning of the note's fields depends on its
// technique, which is why each case reads different ones.
std::string TStepFinder::NoteSentence(const TDeductionNote& note, TNextStep& step) const {
  for (int t = 0; t < model_.Types(); ++t)
    for (TCellMask m = note.removed[t]; m; m &= m - 1)
      AddCell(step.cells, model_.Cell(std::countr_zero(m)));
  const std::string removed = RemovedText(note);
  switch (note.technique) {
    case TTechnique::LetterShutOut: {
      for (TCellMask m = note.cells; m; m &= m - 1)
        AddCell(step.cells, model_.Cell(std::countr_zero(m)));
      return "Wherever " + std::string(1, Letter(note.type)) + " goes (" +
             Places(note.cells, " or ") + "), it rules out " + removed + ".";
    }
    case TTechnique::CellShutOut: {
      std::string letters;
      for (int t = 0; t < model_.Types(); ++t)
        if (note.letters >> t & 1) AddLetter(letters, t == model_.BlackType() ? kBlack : Letter(t));
      AddCell(step.cells, model_.Cell(note.var));
      return "Whatever the cell at " + Name(note.var) + " holds (" +
             Join(LetterWords(letters), " or ") + "), it rules out " + removed + ".";
    }
    case TTechnique::Pair:
      // Pairs sets `second` only for two cells sharing their letters. When it is -1 the note is
      // about two letters, named by `type` and `other`, with their places in `cells`.
      if (note.second >= 0) {
        AddCell(step.cells, model_.Cell(note.var));
        AddCell(step.cells, model_.Cell(note.second));
        return "The cells at " + Name(note.var) + " and " + Name(note.second) +
               " take the last two of their letters, so those letters go nowhere else: this rules "
               "out " +
               removed + ".";
      } else {
        const TCellMask cells = note.cells;
        for (TCellMask m = cells; m; m &= m - 1)
          AddCell(step.cells, model_.Cell(std::countr_zero(m)));
        return std::string(1, Letter(note.type)) + " and " + Letter(note.other) + " fit only at " +
               Places(cells, " and ") + ", so those cells take no other letter: this rules out " +
               removed + ".";
      }
    case TTechnique::Crowding:
      for (TCellMask m = note.cells; m; m &= m - 1)
        AddCell(step.cells, model_.Cell(std::countr_zero(m)));
      // A letter can crowd itself out: with two copies left, one placed here may exclude all the
      // places where the second could go.
      if (note.other == note.type)
        return std::string(1, Letter(note.type)) + " cannot go at " + Name(note.var) +
               ": it would leave its other copies too few places.";
      return std::string(1, Letter(note.type)) + " cannot go at " + Name(note.var) +
             ": it would leave " + Letter(note.other) + " too few places.";
    case TTechnique::Trial: {
      // Stands when the trial left neither an empty cell nor a crowded letter to point to.
      std::string why = "the board would contradict itself";
      if (note.emptyVar >= 0) {
        AddCell(step.cells, model_.Cell(note.emptyVar));
        why = "the cell at " + Name(note.emptyVar) + " would have no letter left";
      } else if (note.crowdedType >= 0) {
        why = note.crowdedType == model_.BlackType()
                  ? std::string("too few cells could stay dark")
                  : std::string(1, Letter(note.crowdedType)) + " would have too few places left";
      }
      // Ruling out the dark cell means that some letter belongs there, so the conclusion is worded
      // the other way round.
      if (note.type == model_.BlackType())
        return "If the cell at " + Name(note.var) + " stayed dark, " + why +
               ", so it takes a letter.";
      return "If " + std::string(1, Letter(note.type)) + " went at " + Name(note.var) + ", " + why +
             ", so " + Letter(note.type) + " cannot go there.";
    }
    // Singles place a letter and are put into words by NakedSentence and HiddenSentence; Find does
    // not store them as notes.
    case TTechnique::NakedSingle:
    case TTechnique::HiddenSingle: break;
  }
  return {};
}

// Explains why each other letter is impossible in the cell. `at` must be the board from before the
// placement, with that deduction's copies not yet taken.
std::string TStepFinder::NakedSentence(const TDeductionNote& note, const TDeductionBoard& at,
                                       TNextStep& step) const {
  const TBoardrec board = at.Board();
  std::string touching;
  std::string lines;
  bool earlier = false;
  for (int t = 0; t < model_.Types(); ++t) {
    // Letters that are used up need no reason.
    if (t == note.type || at.Left(t) == 0) continue;
    // What the board's letters do not explain must come from an earlier note, which Find tells
    // before this sentence.
    if (!BoardForbids(board, rules_, model_.Cell(note.var), Letter(t), touching, lines, step.cells))
      earlier = true;
  }
  std::vector<std::string> why;
  if (!touching.empty())
    why.push_back(Join(LetterWords(touching), " and ") +
                  (touching.size() == 1 ? " touches it" : " touch it"));
  if (!lines.empty())
    why.push_back(Join(LetterWords(lines), " and ") + (lines.size() == 1 ? " is" : " are") +
                  " already on its row, column or diagonal");
  if (earlier) why.push_back("the rest were ruled out above");
  // No reason was gathered because no other type has copies left.
  if (why.empty()) why.push_back("it is the only letter left");
  const std::string head =
      note.type == model_.BlackType()
          ? "The cell at " + Name(note.var) + " must be blacked out"
          : "The cell at " + Name(note.var) + " can only hold " + Letter(note.type);
  return head + ": " + Join(why, " and ") + ".";
}

// Explains the open cells where the letter cannot go, not the one where it does. `at` is again the
// board from before the placement, whose places still include the cell being filled.
std::string TStepFinder::HiddenSentence(const TDeductionNote& note, const TDeductionBoard& at,
                                        TNextStep& step) const {
  const TBoardrec board = at.Board();
  const TCellMask places = at.PlacesOf(note.type);
  std::string touching;
  std::string lines;
  bool earlier = false;
  for (TCellMask m = at.OpenCells() & ~places; m; m &= m - 1)
    if (!BoardForbids(board, rules_, model_.Cell(std::countr_zero(m)), Letter(note.type), touching,
                      lines, step.cells))
      earlier = true;
  std::vector<std::string> why;
  // Joined by "or", as each of the other cells needs just one of these reasons.
  if (!touching.empty()) why.push_back("touches " + Join(LetterWords(touching), " or "));
  if (!lines.empty()) why.push_back("has one on its row, column or diagonal");
  if (earlier) why.push_back("was ruled out above");
  // With several copies the sentence speaks of all their places, though the step fills a single
  // cell: three copies in three cells are placed in three steps.
  const int copies = at.Left(note.type);
  std::string head;
  if (note.type == model_.BlackType())
    head = "Only " + std::to_string(copies) + (copies == 1 ? " cell" : " cells") +
           " can stay dark, and that many must";
  else if (copies == 1)
    head = std::string("Only one cell is left for ") + Letter(note.type);
  else
    head = "Only " + std::to_string(copies) + " cells are left for the " + std::to_string(copies) +
           " copies of " + Letter(note.type);
  // There is nothing to add when no other blank cell exists, and the rules give no reason against
  // a dark cell.
  if (why.empty() || note.type == model_.BlackType()) return head + ".";
  return head + ": every other blank cell " + Join(why, " or ") + ".";
}

// Compares the note with the player's marks. If it hits none, the result is empty and Find keeps
// the note for later; otherwise the search ends with a step that names the marks to take away and
// the reasoning behind them.
std::optional<TNextStep> TStepFinder::MarkStep(const TDeductionNote& note) const {
  TDeductionNote marked;
  TNextStep step;
  for (int t = 0; t < model_.Types(); ++t)
    for (TCellMask m = note.removed[t]; m; m &= m - 1)
      if (Marked(std::countr_zero(m), t)) {
        // `marked` keeps only the marked part of the removals. The note may rule out B at three
        // cells while the player marked it at one, and the closing request names that one alone.
        marked.removed[t] |= TCellMask{1} << std::countr_zero(m);
        step.marks.push_back({model_.Cell(std::countr_zero(m)), Letter(t)});
      }
  if (step.marks.empty()) return std::nullopt;
  step.kind = TNextStep::RemoveMarks;
  step.cell = step.marks.front().cell;
  step.technique = note.technique;
  // The notes before it ruled out no mark. Those whose cells all hold marks the player has
  // already made them; the others are told first.
  std::string text;
  for (const TDeductionNote& earlier : notes_) {
    // A note counts as known when each cell it affects holds some mark. Its letters were not among
    // those marks, or the search would have ended at that note.
    bool known = true;
    for (const TCellMask cells : earlier.removed)
      for (TCellMask m = cells; m; m &= m - 1)
        if (marks_.at(model_.Cell(std::countr_zero(m))) == 0) known = false;
    if (known) continue;
    text += NoteSentence(earlier, step) + " ";
    // The step is rated by the hardest deduction it tells, so an earlier pair lifts a later single
    // to level 2.
    if (TechniqueLevel(earlier.technique) > TechniqueLevel(step.technique))
      step.technique = earlier.technique;
  }
  const bool one = step.marks.size() == 1;
  // NoteSentence also adds to `step.cells`, so this has to come before the cells of the marks are
  // taken out below.
  step.sentence = text + NoteSentence(note, step) +
                  (one ? " So: take away the mark " : " So: take away the marks ") +
                  RemovedText(marked) + ".";
  // The cells in `step.marks` are reported there, which leaves `step.cells` with the cells of the
  // reasoning.
  for (const TMark& mark : step.marks)
    step.cells.erase(std::remove(step.cells.begin(), step.cells.end(), mark.cell),
                     step.cells.end());
  return step;
}

// Applies the easiest deduction, then starts again from the top of kDeductionKinds. It ends with
// the first placement, the first removal that hits a mark, a contradiction, a full board, or when
// nothing more follows.
TNextStep TStepFinder::Find() {
  TNextStep step;
  while (!board_.Done() && !board_.Contradicted()) {
    bool made = false;
    for (const TDeductionKind& kind : kDeductionKinds) {
      TDeductionNote note;
      // Taken before the call because a placement closes its cell, while the sentences need the
      // cell open and the copies not yet used.
      const TDeductionBoard before = board_;
      board_.NoteInto(&note);
      const int count = (board_.*kind.make)();
      // `note` lives for one turn of the loop, so the board must not keep its address.
      board_.NoteInto(nullptr);
      // `made` is still false here, so the outer loop ends too and the contradiction is reported
      // below.
      if (board_.Contradicted()) break;
      if (count == 0) continue;
      made = true;
      if (!note.Places()) {
        if (auto marks = MarkStep(note)) return *marks;
        notes_.push_back(note);
        // The removal may have opened up a single, so the easier techniques get another turn
        // first.
        break;
      }
      step.kind = TNextStep::Place;
      step.cell = model_.Cell(note.var);
      step.letter = Letter(note.type);
      step.technique = note.technique;
      // Built before the earlier notes are told, so the cells of the final reason come first in
      // `step.cells`.
      const std::string last = note.technique == TTechnique::NakedSingle
                                   ? NakedSentence(note, before, step)
                                   : HiddenSentence(note, before, step);
      std::string text;
      for (const TDeductionNote& earlier : notes_) {
        // A naked single depends on what its own cell lost, whatever the letter. A hidden single
        // depends on where its letter was ruled out, whatever the cell. Notes that fit neither are
        // left out of the explanation.
        const bool bears = note.technique == TTechnique::NakedSingle
                               ? std::any_of(earlier.removed.begin(), earlier.removed.end(),
                                             [&](TCellMask m) { return m >> note.var & 1; })
                               : earlier.removed[note.type] != 0;
        if (!bears) continue;
        text += NoteSentence(earlier, step) + " ";
        if (TechniqueLevel(earlier.technique) > TechniqueLevel(step.technique))
          step.technique = earlier.technique;
      }
      // The cell being filled is reported as `step.cell` and is not repeated among the cells of
      // the reason.
      step.cells.erase(std::remove(step.cells.begin(), step.cells.end(), step.cell),
                       step.cells.end());
      step.sentence = text.empty() ? last : text + "So: " + last;
      return step;
    }
    if (!made) break;
  }
  if (board_.Contradicted()) {
    step.kind = TNextStep::NoSolution;
    step.sentence = "The board as it stands has no solution.";
  } else if (board_.Done()) {
    step.kind = TNextStep::Solved;
    step.sentence = "Every cell is filled.";
  } else {
    // `step.kind` keeps its default value here.
    step.sentence = "No deduction up to trials finds the next letter.";
  }
  return step;
}

// The first player's entry that differs from the one solution, with what it breaks.
std::optional<TNextStep> WrongEntry(const TPuzzle& puzzle, const TBoardrec& board,
                                    const TBoardrec& solution) {
  for (int c = 0; c < board.Cols(); ++c)
    for (int r = 0; r < board.Rows(); ++r) {
      const TPoint p{c, r};
      const char entry = board.at(p);
      // Cells that the puzzle itself fills or blacks out are not the player's, and blank ones are
      // not yet answered; a cell the player darkened is judged like a letter.
      if (puzzle.grid.at(p) != kBlank || entry == kBlank || entry == solution.at(p)) continue;
      TNextStep step;
      step.kind = TNextStep::Wrong;
      step.cell = p;
      step.letter = entry;
      std::string touching, lines;
      const std::string what = entry == kBlack ? "The dark cell at " + CellName(p)
                                               : std::string("The ") + entry + " at " + CellName(p);
      // The clash is looked for among all letters now on the board, the player's own included.
      // Without one, the difference from the single solution is the only reason to give.
      if (IsLetterCode(entry) &&
          BoardForbids(board, puzzle.rules, p, entry, touching, lines, step.cells))
        step.sentence = what + " cannot be right: it breaks the rules with " +
                        (touching.empty() ? std::string("a letter like it on its line")
                                          : Join(LetterWords(touching), " and ")) +
                        ".";
      else
        step.sentence = what + " cannot be right: with it, the puzzle has no solution.";
      return step;
    }
  return std::nullopt;
}

}  // namespace

// Points count from 0 and the text from 1: X 0, Y 2 gives "column 1, row 3".
std::string CellName(TPoint cell) {
  return "column " + std::to_string(cell.X + 1) + ", row " + std::to_string(cell.Y + 1);
}

std::string StepTechniqueName(const TNextStep& step) {
  // A wrong entry is found by comparison with the solution, so its `technique` says nothing.
  if (step.kind == TNextStep::Wrong) return "wrong letter";
  return TechniqueName(step.technique);
}

// The checks run from the broadest to the narrowest: letters outside the set, givens that clash,
// entries that differ from the solution, a board that cannot be completed. Only then are
// deductions tried.
TNextStep NextStep(const TPuzzle& puzzle, const TBoardrec& board, const TCellMarks& marks) {
  TNextStep step;
  // Analyses the board with the player's entries, so the unused letters are those still to be
  // placed.
  const PuzzleAnalysis analysis = AnalysePuzzle(board, puzzle.letters);
  if (!analysis.ok) {
    step.kind = TNextStep::Invalid;
    step.sentence = analysis.message;
    return step;
  }
  if (const auto clash = GivenClash(puzzle.grid, puzzle.rules)) {
    step.kind = TNextStep::NoSolution;
    step.sentence = GivenClashMessage(puzzle.grid, *clash);
    return step;
  }
  TNoControl control;
  // Counts from the puzzle's givens and not from the board, so a wrong entry cannot affect the
  // solution it is compared with. A limit of 2 is enough to tell one solution from several.
  const TCountResult count = CountSolutions(puzzle, 2, control);
  // With several solutions an entry that differs from the first may still be right, so entries are
  // compared only when there is exactly one.
  if (count.outcome == TSearchOutcome::Solved && count.solutions == 1)
    if (auto wrong = WrongEntry(puzzle, board, count.first)) return *wrong;
  // Here the player's entries stand as givens, and the deductions go on from them.
  const TExactModel model(board, analysis.UnusedLetters, puzzle.rules);
  // Catches entries that clash with each other or with a given when there was no single solution
  // to compare them with.
  if (!model.Placeable() || GivenClash(board, puzzle.rules)) {
    step.kind = TNextStep::NoSolution;
    step.sentence = "The board as it stands has no solution.";
    return step;
  }
  // The finder is a temporary that refers to `model` and `marks`; both last until Find has
  // returned its step by value.
  return TStepFinder(puzzle, model, TDeductionBoard(model), marks).Find();
}

}  // namespace spandle
