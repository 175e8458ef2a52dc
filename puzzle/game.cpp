// The game's board, puzzle, moves, marks, history and clock.
#include "puzzle/game.h"

#include <algorithm>

#include "puzzle/grid_keys.h"
#include "puzzle/letter_codes.h"

namespace spandle {

// Turns a player's input into changes of board and marks. Key sends a character to PlayKey,
// MarkKey or BuildKey by mode; a letter that goes in prunes marks, is recorded as a step and ends
// in AfterLetterPlaced, which recounts the letters and verifies a finished board. Changed then
// works out solved_, and from that whether the clock runs. Undo and Redo bring back whole
// positions, board and marks together, through ShowPosition. Analyse comes before play, because
// the letters, given cells and mark alphabet are its results, and StartHistory sets the position
// that Undo can go back to.
TGame::TGame(TGameClock::TSource now) : clock_(std::move(now)) {}

void TGame::Resize(TPoint size) {
  board_ = TBoardrec(size.X, size.Y);
  marks_ = {};
  Changed();
}

void TGame::Clear() { Resize(board_.Size()); }

// The size stays as it is, so Resize must come first for a board of another size. UnusedLetters is
// not recounted here or in SetCell: solved_ is judged by the last count until RecountUnused or
// UseAllLetters brings it up to date.
void TGame::SetBoard(const TBoardrec& board) {
  for (int r = 0; r < board_.Rows() && r < board.Rows(); ++r)
    for (int c = 0; c < board_.Cols() && c < board.Cols(); ++c) board_[c][r] = board[c][r];
  Changed();
}

void TGame::SetCell(TPoint cell, char code) {
  if (!board_.Contains(cell.X, cell.Y)) return;
  board_.at(cell) = code;
  Changed();
}

const PuzzleAnalysis& TGame::Analyse(const std::string& letters) {
  analysis_ = AnalysePuzzle(board_, letters);
  // Bit i of a cell's marks stands for alphabet_[i], so marks kept across a change of alphabet
  // would name other letters.
  alphabet_ = spandle::MarkAlphabet(analysis_.FillLetters);
  // In Play mode a passing analysis can only switch extraBlacks_ on; a failed one leaves it alone
  // in every mode.
  if (analysis_.ok) {
    if (mode_ != TMode::Play)
      extraBlacks_ = false;
    else if (analysis_.NeedsExtraBlacks())
      extraBlacks_ = true;
  }
  Changed();
  return analysis_;
}

bool TGame::IsGiven(TPoint cell) const {
  return IsPrefillCell(analysis_.PrefillCells, analysis_.PrefillCount, cell.X, cell.Y);
}

void TGame::RecountUnused() {
  analysis_.UnusedLetters = spandle::RecountUnused(board_, analysis_.FillLetters);
  Changed();
}

TVerification TGame::Verify() const { return VerifyBoard(board_, analysis_.UnusedLetters, rules_); }

void TGame::SetMode(TMode mode) {
  mode_ = mode;
  if (mode_ == TMode::Build) extraBlacks_ = false;
  Changed();
}

bool TGame::CanBlackOut() const {
  return mode_ == TMode::Build || (mode_ == TMode::Play && extraBlacks_);
}

void TGame::ForgetGivenCells() {
  analysis_.PrefillCount = 0;
  analysis_.PrefillCells.clear();
}

void TGame::EditPuzzle() {
  board_ = analysis_.PuzzleBoard;
  marks_ = {};
  // Keeps the list in step with the count that IsGiven reads.
  analysis_.PrefillCells.resize(static_cast<std::size_t>(analysis_.PrefillCount));
  // SetMode comes last because its call to Changed must see the restored board.
  SetMode(TMode::Build);
}

TMove TGame::Key(TPoint cell, char32_t key) {
  key = UpperCasedKey(key);
  if (!board_.Contains(cell.X, cell.Y)) return {};
  if (mode_ == TMode::Play) return markMode_ ? MarkKey(cell, key) : PlayKey(cell, key);
  if (mode_ == TMode::Build) return BuildKey(cell, key);
  return {};
}

TPlayKey TGame::PlayRules(TPoint cell, char letter) const {
  return spandle::PlayKey(board_, cell, letter,
                          {analysis_.FillLetters, analysis_.PlaceLetters, analysis_.UnusedLetters,
                           analysis_.PrefillCells, analysis_.PrefillCount, analysis_.PuzzleBoard});
}

std::string TGame::LettersFor(TPoint cell) const {
  std::string letters;
  if (mode_ != TMode::Play || !board_.Contains(cell.X, cell.Y)) return letters;
  std::string distinct = analysis_.FillLetters;
  // Comparing as unsigned char puts codes above 0x7F after ASCII whether or not char is signed.
  // The sort also brings duplicates together, which std::unique needs: "CABA" becomes "AABC", then
  // "ABC".
  std::sort(distinct.begin(), distinct.end(), [](char a, char b) {
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
  });
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  for (const char letter : distinct)
    if (letter != kBlank && PlayRules(cell, letter).kind == TPlayKey::Written) letters += letter;
  return letters;
}

bool TGame::CanErase(TPoint cell) const {
  if (mode_ != TMode::Play || !board_.Contains(cell.X, cell.Y)) return false;
  const char code = board_.at(cell);
  // The puzzle's own blacked-out cells are not the player's to erase.
  if (code == kBlack) return !IsPuzzleBlack(cell);
  return code != kBlank;
}

TMove TGame::Place(TPoint cell, char letter) {
  if (mode_ != TMode::Play || !board_.Contains(cell.X, cell.Y)) return {};
  return PlayKey(cell, static_cast<unsigned char>(letter));
}

TMove TGame::PlayKey(TPoint cell, char32_t key) {
  // A cell holds one byte: a character beyond that is as unusable as any other.
  const bool singleByte = key <= 0xFF;
  // The cast keeps only the low byte, so 0x141 would turn into 0x41, the letter A; singleByte is
  // tested before the result is used.
  const char letter = static_cast<char>(key);
  const TPlayKey play =
      singleByte ? PlayRules(cell, letter) : TPlayKey{TPlayKey::Refused, std::nullopt};
  if (play.kind == TPlayKey::Refused) return TMove::Refuse(kKeyRefusedMessage);
  if (play.kind == TPlayKey::Ignored) return {};
  if (play.blanked) board_.at(*play.blanked) = kBlank;
  board_.at(cell) = letter;
  // Marks are pruned before the step is recorded, so that the letter and the marks it took away
  // are undone together.
  if (letter != kBlank) RemoveRuledOutMarks(cell, letter);
  // Changed, called from here, still sees the old UnusedLetters; AfterLetterPlaced recounts them
  // and has solved_ worked out again.
  RecordStep(letter == kBlank ? TBoardStep::Erased : TBoardStep::Typed);
  return AfterLetterPlaced(cell);
}

TMove TGame::MarkKey(TPoint cell, char32_t key) {
  if (key == kBlank) {
    // A space clears the marks of a blank cell; on a letter it erases as ever.
    if (!Blank(cell) || marks_.at(cell) == 0) return PlayKey(cell, key);
    marks_.at(cell) = 0;
    RecordStep(TBoardStep::Marked);
    return TMove::Change();
  }
  if (key > 0xFF) return TMove::Refuse(kMarkRefusedMessage);
  return ToggleMark(cell, static_cast<char>(key));
}

TMove TGame::ToggleMark(TPoint cell, char letter) {
  if (mode_ != TMode::Play) return {};
  const TMarkBits bit = MarkBit(alphabet_, letter);
  if (!Blank(cell) || bit == 0) return TMove::Refuse(kMarkRefusedMessage);
  // Exclusive or flips this one bit, so typing the same letter twice restores the cell's marks.
  marks_.at(cell) ^= bit;
  RecordStep(TBoardStep::Marked);
  return TMove::Change();
}

TMove TGame::FillMarks() {
  if (mode_ != TMode::Play) return {};
  // Works on a copy, so that a fill that alters nothing can be noticed and adds no step to the
  // history. In blank cells the player's own marks are replaced, not added to; other cells keep
  // their hidden ones.
  TCellMarks filled = marks_;
  for (int c = 0; c < board_.Cols(); ++c)
    for (int r = 0; r < board_.Rows(); ++r) {
      const TPoint cell{c, r};
      if (!Blank(cell)) continue;
      TMarkBits bits = 0;
      // With the alphabet "ABC", unused letters "AC" and both fitting here, bits 0 and 2 are set,
      // giving 5.
      for (std::size_t i = 0; i < alphabet_.size(); ++i)
        if (LetterIn(alphabet_[i], analysis_.UnusedLetters) &&
            LetterFitsAt(board_, cell, alphabet_[i], rules_))
          bits |= TMarkBits{1} << i;
      filled.at(cell) = bits;
    }
  if (filled == marks_) return {};
  marks_ = filled;
  RecordStep(TBoardStep::FillMarks);
  return TMove::Change();
}

TMove TGame::TakeAwayMarks(const std::vector<TMark>& marks) {
  if (mode_ != TMode::Play) return {};
  TCellMarks left = marks_;
  // A letter whose bit is 0 does no harm: the complement of 0 has every bit set and so keeps all
  // marks.
  for (const TMark& mark : marks)
    if (Blank(mark.cell)) left.at(mark.cell) &= ~MarkBit(alphabet_, mark.letter);
  if (left == marks_) return {};
  marks_ = left;
  RecordStep(TBoardStep::Hint);
  return TMove::Change();
}

void TGame::RemoveRuledOutMarks(TPoint placed, char letter) {
  if (!options_.autoRemoveMarks) return;
  // The letter alone on a board: what it rules out, and nothing that other letters do.
  TBoardrec alone(board_.Cols(), board_.Rows());
  alone.at(placed) = letter;
  // Cells that hold a letter are pruned too, so their hidden marks are already right when the cell
  // becomes blank again.
  for (int c = 0; c < board_.Cols(); ++c)
    for (int r = 0; r < board_.Rows(); ++r) {
      const TPoint cell{c, r};
      if (cell == placed) continue;
      TMarkBits& bits = marks_.at(cell);
      for (std::size_t i = 0; i < alphabet_.size(); ++i)
        if ((bits & (TMarkBits{1} << i)) && !LetterFitsAt(alone, cell, alphabet_[i], rules_))
          bits &= ~(TMarkBits{1} << i);
    }
}

TMove TGame::BuildKey(TPoint cell, char32_t key) {
  if (key > 0xFF) return {};
  const char current = board_.at(cell);
  const auto written = spandle::BuildKey(static_cast<char>(key), cell, current,
                                         analysis_.PrefillCells, analysis_.PrefillCount);
  if (written) board_.at(cell) = *written;
  Changed();
  // The cell's colour may change even when its letter stays (it is no longer a given one).
  return TMove::Change();
}

TMove TGame::AfterLetterPlaced(TPoint cell) {
  // The recount has to come first: both the test for letters left and Verify read UnusedLetters.
  RecountUnused();
  TMove move = TMove::Change();
  move.cursor = NextEmptyCell(board_, cell);
  // Either end counts as finished: no next empty cell, or no letter left to place even though
  // blank cells remain.
  if (!move.cursor || analysis_.UnusedLetters.empty()) {
    move.verified = true;
    move.verification = Verify();
  }
  return move;
}

TMove TGame::ToggleBlack(TPoint cell) {
  if (!CanBlackOut()) return TMove::Refuse(kUseBuildModeMessage);
  if (!board_.Contains(cell.X, cell.Y)) return {};
  const char toggled = ToggledBlack(board_.at(cell));
  board_.at(cell) = toggled;
  RecordStep(toggled == kBlack ? TBoardStep::Blacked : TBoardStep::Cleared);
  // RecordStep does nothing in Build mode, so the solved state and the clock are brought up to
  // date here as well.
  Changed();
  return TMove::Change();
}

// Neither the mode nor the play rules are checked, so the caller must pass a letter that belongs
// in this cell.
TMove TGame::PlaceHint(TPoint cell, char letter) {
  if (!board_.Contains(cell.X, cell.Y)) return {};
  board_.at(cell) = letter;
  RemoveRuledOutMarks(cell, letter);
  RecordStep(TBoardStep::Hint);
  return AfterLetterPlaced(cell);
}

// The move's kind stays Ignored because nothing changes; callers have to look at verified to see
// the result.
TMove TGame::VerifyNow() const {
  TMove move;
  move.verified = true;
  move.verification = Verify();
  return move;
}

std::string TGame::MarksAt(TPoint cell) const { return MarkedLetters(alphabet_, MarkBitsAt(cell)); }

TMarkBits TGame::MarkBitsAt(TPoint cell) const { return Blank(cell) ? marks_.at(cell) : 0; }

bool TGame::InConflict(TPoint cell) const {
  if (!board_.Contains(cell.X, cell.Y)) return false;
  const char letter = board_.at(cell);
  return IsLetterCode(letter) && !LetterFitsAt(board_, cell, letter, rules_);
}

std::vector<TPoint> TGame::ConflictCells() const {
  std::vector<TPoint> cells;
  for (int c = 0; c < board_.Cols(); ++c)
    for (int r = 0; r < board_.Rows(); ++r)
      if (InConflict({c, r})) cells.push_back({c, r});
  return cells;
}

// Called once the board and marks are final for the new game, as this position is the earliest one
// Undo can reach.
void TGame::StartHistory() {
  history_.Reset({board_, marks_});
  clock_.Reset(0);
  Changed();
}

void TGame::RecordStep(TBoardStep step) {
  if (mode_ != TMode::Play) return;
  history_.Push({board_, marks_}, step);
  Changed();
}

bool TGame::CanUndo() const { return mode_ == TMode::Play && history_.CanUndo(); }

bool TGame::CanRedo() const { return mode_ == TMode::Play && history_.CanRedo(); }

TMove TGame::Undo() {
  if (!CanUndo()) return {};
  // A change the history has not seen (a search that put the puzzle back and then failed) is
  // kept as a step first, so that Undo never loses it.
  const TPosition now{board_, marks_};
  // The pushed position becomes the current one, so the Undo below returns to the position
  // recorded before it.
  if (!(now == history_.Current())) history_.Push(now, TBoardStep::Restart);
  const auto position = history_.Undo();
  return position ? ShowPosition(*position) : TMove{};
}

TMove TGame::Redo() {
  if (!CanRedo()) return {};
  const TPosition now{board_, marks_};
  // The board has moved on since the history last looked: there is nothing to redo.
  if (!(now == history_.Current())) {
    history_.Push(now, TBoardStep::Restart);
    return {};
  }
  const auto position = history_.Redo();
  return position ? ShowPosition(*position) : TMove{};
}

TMove TGame::ShowPosition(const TPosition& position) {
  if (position.board.Size() != board_.Size()) return {};
  // The cursor search compares old with new, so it must run before board_ and marks_ are
  // overwritten.
  TMove move = TMove::Change();
  // The cursor goes to the first cell that changes, row by row.
  for (int r = 0; r < board_.Rows() && !move.cursor; ++r)
    for (int c = 0; c < board_.Cols() && !move.cursor; ++c)
      if (board_[c][r] != position.board[c][r] || marks_.at({c, r}) != position.marks.at({c, r}))
        move.cursor = TPoint{c, r};
  board_ = position.board;
  marks_ = position.marks;
  RecountUnused();
  return move;
}

void TGame::SetPaused(bool paused) {
  paused_ = paused;
  UpdateClock();
}

void TGame::Changed() {
  // Verify runs only when no cell is blank or no letter is left, which spares most moves the full
  // check. A 0 x 0 board has no blank cell either, so the column test keeps it from counting as
  // solved.
  bool blankLeft = false;
  for (int c = 0; c < board_.Cols(); ++c)
    for (int r = 0; r < board_.Rows(); ++r) blankLeft = blankLeft || board_[c][r] == kBlank;
  solved_ = mode_ == TMode::Play && board_.Cols() > 0 && analysis_.ok &&
            (!blankLeft || analysis_.UnusedLetters.empty()) && Verify().valid;
  UpdateClock();
}

// The running state is worked out afresh from all its conditions, so calling this repeatedly or in
// any order gives the same answer.
void TGame::UpdateClock() {
  clock_.Run(mode_ == TMode::Play && !solved_ && !paused_ && board_.Cols() > 0);
}

}  // namespace spandle
