// TGame: the game being played or built. It owns the puzzle as analysed, the board as it
// stands, the pencil marks, the history behind Undo and Redo, and the clock, and it decides
// what each thing a player does makes of them: a key typed on a cell, a double click, a mark,
// Fill marks, a hint, a solution, Restart, Undo and Redo. The window draws the game and
// forwards input to it; the game shows nothing itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzle/analysis.h"
#include "puzzle/board.h"
#include "puzzle/game_clock.h"
#include "puzzle/grid_keys.h"
#include "puzzle/history.h"
#include "puzzle/marks.h"
#include "puzzle/mode.h"
#include "puzzle/puzzle.h"
#include "puzzle/rules.h"

namespace spandle {

// Texts of the marks and what goes with them.
inline constexpr const char* kMarkRefusedMessage =
    "Pencil marks go in blank cells, and only the puzzle's letters can be marked.";

// What a player's move did, for the window to show.
struct TMove {
  enum Kind {
    Refused,  // nothing changed; show `message`
    Ignored,  // nothing happens
    Changed,  // the board or its marks changed
  } kind = Ignored;
  std::string message;           // for Refused
  std::optional<TPoint> cursor;  // where the cursor goes next
  // The last letter went in and the board was verified: `verification` says how it went (its
  // message names the first conflict); when valid the puzzle is solved.
  bool verified = false;
  TVerification verification;
  bool Solved() const { return verified && verification.valid; }

  static TMove Refuse(std::string why) {
    TMove move;
    move.kind = Refused;
    move.message = std::move(why);
    return move;
  }
  static TMove Change() {
    TMove move;
    move.kind = Changed;
    return move;
  }
};

// The player's options that change what a move does.
struct TGameOptions {
  // A letter placed takes away the marks it rules out in the cells it touches (and in its row,
  // column and diagonals under the row, column and diagonal rule).
  bool autoRemoveMarks = false;
  // Letters that break a rule with another letter are marked on the board as the player types.
  bool showConflicts = false;
};

class TGame {
 public:
  explicit TGame(TGameClock::TSource now = SteadyMilliseconds);

  // ---- The board as it stands: what the grid shows.
  const TBoardrec& Board() const { return board_; }
  TPoint Size() const { return board_.Size(); }
  // A blank board of `size`; the marks go.
  void Resize(TPoint size);
  // Every cell blank; the marks go.
  void Clear();
  // Writes `board` over the cells both boards have (a loaded puzzle, a search's progress or
  // result). The marks stay; they show wherever a cell is blank.
  void SetBoard(const TBoardrec& board);
  // Sets one cell, as a search's progress does.
  void SetCell(TPoint cell, char code);

  // ---- The puzzle, as the last analysis found it.
  // Analyses the board with the letter set `letters`. The puzzle takes the analysis' board,
  // cell lists and letters whether or not it passed; only one that passed in Play mode says
  // whether surplus blank cells may be blacked out.
  const PuzzleAnalysis& Analyse(const std::string& letters);
  const TBoardrec& PuzzleBoard() const { return analysis_.PuzzleBoard; }
  // The puzzle is the board as it stands (after Build complete, after a load).
  void TakeBoardAsPuzzle() { analysis_.PuzzleBoard = board_; }
  const std::string& FillLetters() const { return analysis_.FillLetters; }
  const std::string& PlaceLetters() const { return analysis_.PlaceLetters; }
  const std::string& UnusedLetters() const { return analysis_.UnusedLetters; }
  int EmptyCount() const { return analysis_.EmptyCount; }
  int PrefillCount() const { return analysis_.PrefillCount; }
  const TCellList& PrefillCells() const { return analysis_.PrefillCells; }
  bool IsGiven(TPoint cell) const;
  // The letters not on the board, counted again.
  void RecountUnused();
  // Every letter is on the board (a search placed them).
  void UseAllLetters() { analysis_.UnusedLetters.clear(); }
  // The puzzle to search, share or save: the analysed board, the letter set and the rules.
  TPuzzle Puzzle() const { return {analysis_.PuzzleBoard, analysis_.FillLetters, rules_}; }
  TVerification Verify() const;

  TRules Rules() const { return rules_; }
  void SetRules(TRules rules) { rules_ = rules; }
  void SetConsecRule(bool on) { rules_.ConsecRule = on; }
  void SetDiagRule(bool on) { rules_.DiagRule = on; }

  TMode Mode() const { return mode_; }
  void SetMode(TMode mode);

  // In Play mode, cells may be blacked out only while the puzzle has more blank cells than
  // letters to place.
  bool ExtraBlacks() const { return extraBlacks_; }
  void SetExtraBlacks(bool allowed) { extraBlacks_ = allowed; }
  bool CanBlackOut() const;

  // ---- Build mode: the given cells recorded so far are forgotten (the grid was blanked).
  void ForgetGivenCells();
  // The puzzle goes back to Build mode to be changed: the board becomes the puzzle as analysed
  // (its given letters and its own blacked-out cells, without the player's letters and marks),
  // its given cells stay recorded, and its letters, rules, name and texts stay as they are.
  void EditPuzzle();

  // ---- What is known of the puzzle besides its cells.
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::string& HintText() const { return hint_; }
  void SetHintText(const std::string& hint) { hint_ = hint; }
  // The case text, and whether it is shown (a puzzle without one hides it).
  const std::string& CaseText() const { return text_; }
  bool CaseTextShown() const { return textShown_; }
  void SetCaseText(const std::string& text, bool shown) {
    text_ = text;
    textShown_ = shown;
  }
  void EditCaseText(const std::string& text) { text_ = text; }
  // A puzzle built in Build mode and not saved to the library since: leaving it asks first.
  bool BuiltUnsaved() const { return builtUnsaved_; }
  void SetBuiltUnsaved(bool unsaved) { builtUnsaved_ = unsaved; }

  // ---- The player's moves.
  // A character typed on `cell` (already upper-cased, or any code point). In Play mode it is a
  // letter or a space for the board or, in mark mode, a mark; in Build mode it builds.
  TMove Key(TPoint cell, char32_t key);
  // A double click on `cell`: blacks it out or makes it blank again, where that is allowed.
  TMove ToggleBlack(TPoint cell);
  // What a cell offers the player in Play mode (the grid's menu): the letters of the puzzle
  // that the play rules would take there, each once, in the alphabet's order; and whether
  // there is something to erase (a letter, or a cell the player blacked out).
  std::string LettersFor(TPoint cell) const;
  bool CanErase(TPoint cell) const;
  // A letter, or a space that erases, put on `cell` by the play rules, as typing it does
  // outside mark mode (the grid's menu places letters in mark mode too).
  TMove Place(TPoint cell, char letter);
  // A hint's letter put on `cell`, as if the player had typed it there.
  TMove PlaceHint(TPoint cell, char letter);
  // The board as it stands is verified as after the last letter.
  TMove VerifyNow() const;

  // Mark mode: letters typed in Play mode toggle marks instead of going into the cell.
  bool MarkMode() const { return markMode_; }
  void SetMarkMode(bool on) { markMode_ = on; }
  const TGameOptions& Options() const { return options_; }
  void SetOptions(const TGameOptions& options) { options_ = options; }
  // Every cell's marks go (no step: the puzzle is put back or replaced).
  void ClearMarks() { marks_ = {}; }
  // Toggles the mark `letter` on the blank cell `cell` (one step).
  TMove ToggleMark(TPoint cell, char letter);
  // Puts in every blank cell the letters still to place that the rules allow there (one step).
  TMove FillMarks();
  // Takes away the marks a hint ruled out (one step); marks not on the board are passed over.
  TMove TakeAwayMarks(const std::vector<TMark>& marks);
  const TCellMarks& Marks() const { return marks_; }
  // The letters marked on `cell`, in the alphabet's order; a cell holding a letter or blacked
  // out shows none (its marks come back when it is blank again).
  std::string MarksAt(TPoint cell) const;
  TMarkBits MarkBitsAt(TPoint cell) const;
  // The letters marks can name, each with a fixed place in a cell.
  const std::string& MarkAlphabet() const { return alphabet_; }

  // ---- Conflicts: every cell whose letter breaks a rule with another letter on the board.
  std::vector<TPoint> ConflictCells() const;
  bool InConflict(TPoint cell) const;

  // ---- The history (Play mode only).
  // A new history whose only position is the board as it stands; the clock starts again.
  void StartHistory();
  // Records the board as it stands as one step.
  void RecordStep(TBoardStep step);
  bool CanUndo() const;
  bool CanRedo() const;
  std::optional<TBoardStep> UndoStep() const { return history_.UndoStep(); }
  std::optional<TBoardStep> RedoStep() const { return history_.RedoStep(); }
  // Takes back the last step, or does again the one taken back last; the move's cursor is the
  // first cell that changed, row by row.
  TMove Undo();
  TMove Redo();
  const TBoardHistory& History() const { return history_; }

  // ---- The clock: it runs in Play mode while the game is not solved and not paused (the
  // window is minimised).
  std::int64_t ElapsedMs() const { return clock_.ElapsedMs(); }
  bool ClockRunning() const { return clock_.Running(); }
  void SetPaused(bool paused);
  // Whether the board as it stands is a solution (every letter placed, no rule broken).
  bool Solved() const { return solved_; }

  // ---- Writing and reading the game (the resume file).
  // The game in Play mode as text: the puzzle, what is known of it, the history with its
  // marks, the clock and the options that go with the game.
  std::string ToText() const;
  // Reads a game written by ToText. On failure `message` says why and the game is unchanged.
  bool FromText(const std::string& text, std::string& message);

 private:
  // After every change of the board or its marks: the solved state and the clock follow.
  void Changed();
  void UpdateClock();
  TMove AfterLetterPlaced(TPoint cell);
  TMove PlayKey(TPoint cell, char32_t key);
  // What the play rules make of `letter` (or a space) typed on `cell`.
  TPlayKey PlayRules(TPoint cell, char letter) const;
  bool IsPuzzleBlack(TPoint cell) const {
    return analysis_.PuzzleBoard.Contains(cell.X, cell.Y) &&
           analysis_.PuzzleBoard.at(cell) == kBlack;
  }
  TMove MarkKey(TPoint cell, char32_t key);
  TMove BuildKey(TPoint cell, char32_t key);
  void RemoveRuledOutMarks(TPoint placed, char letter);
  TMove ShowPosition(const TPosition& position);
  bool Blank(TPoint cell) const {
    return board_.Contains(cell.X, cell.Y) && board_.at(cell) == kBlank;
  }

  TBoardrec board_;
  TCellMarks marks_;
  PuzzleAnalysis analysis_;
  std::string alphabet_;
  TRules rules_;
  TMode mode_ = TMode::Play;
  bool extraBlacks_ = false;
  std::string name_;
  std::string hint_;
  std::string text_;
  bool textShown_ = false;
  bool markMode_ = false;
  bool builtUnsaved_ = false;
  TGameOptions options_;
  TBoardHistory history_;
  TGameClock clock_;
  bool paused_ = false;
  bool solved_ = false;
};

}  // namespace spandle
