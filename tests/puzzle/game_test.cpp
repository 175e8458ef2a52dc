// The game: what a key, a double click, a mark, Fill marks, a hint, Undo and Redo make of the
// board, the clock, conflicts, and the game written as text and read back.
#include <gtest/gtest.h>

#include "puzzle/game.h"
#include "puzzle/grid_keys.h"

namespace spandle {
namespace {

// The start-up puzzle: rows ". D.", ". G ", "   I", "... ", letters A to J.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(DefaultPuzzleBoard(), kDefaultLetters, {true, false}); }

  void Load(const TBoardrec& grid, const std::string& letters, TRules rules) {
    game.SetMode(TMode::Play);
    game.SetRules(rules);
    game.Resize(grid.Size());
    game.SetBoard(grid);
    game.SetExtraBlacks(false);
    ASSERT_TRUE(game.Analyse(letters).ok);
    game.StartHistory();
  }
  std::vector<std::string> Rows() const { return game.Board().RowStrings(); }

  std::int64_t now = 1000;
  TGame game{[this] { return now; }};
};

const std::vector<std::string> kSolution = {".BD.", ".JGA", "HECI", "...F"};

TEST_F(GameTest, TypingPlacesMovesAndRefusesLettersAsThePlayRulesSay) {
  EXPECT_EQ(game.Key({1, 0}, U'b').kind, TMove::Changed);  // upper-cased
  EXPECT_EQ(Rows()[0], ".BD.");
  // B typed again moves it: one step, two cells.
  const TMove moved = game.Key({1, 1}, U'B');
  EXPECT_EQ(moved.kind, TMove::Changed);
  EXPECT_EQ(Rows()[0], ". D.");
  EXPECT_EQ(Rows()[1], ".BG ");
  EXPECT_EQ(moved.cursor, (TPoint{3, 1}));                        // the next blank cell, row by row
  EXPECT_EQ(game.Key({2, 0}, U'A').message, kKeyRefusedMessage);  // a given cell
  EXPECT_EQ(game.Key({1, 0}, U'Z').kind, TMove::Refused);         // not a letter of the puzzle
  EXPECT_EQ(game.Key({1, 0}, U'\u0100').kind, TMove::Refused);    // beyond one byte
  EXPECT_EQ(game.Key({1, 0}, U'D').kind, TMove::Ignored);         // every D is given
  EXPECT_EQ(game.UndoStep(), TBoardStep::Typed);
  game.Undo();
  EXPECT_EQ(Rows()[0], ".BD.");
}

TEST_F(GameTest, TheLastLetterVerifiesTheBoardAndSolvesItOrNamesTheConflict) {
  const std::string letters = "BJAHECF";
  const TPoint cells[] = {{1, 0}, {1, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 3}};
  TMove last;
  for (int i = 0; i < 7; ++i) last = game.Key(cells[i], static_cast<char32_t>(letters[i]));
  EXPECT_TRUE(last.verified);
  EXPECT_TRUE(last.Solved());
  EXPECT_TRUE(game.Solved());
  EXPECT_EQ(Rows(), kSolution);
  // The same letters with two swapped: the verification names the conflict.
  game.Undo();
  game.Key({3, 3}, U' ');
  game.Key({1, 2}, U'F');
  const TMove wrong = game.Key({3, 3}, U'E');
  EXPECT_TRUE(wrong.verified);
  EXPECT_FALSE(wrong.Solved());
  EXPECT_NE(wrong.verification.message.find("conflicts with existing letter"), std::string::npos);
  EXPECT_FALSE(game.Solved());
}

TEST_F(GameTest, BlackingOutNeedsBuildModeOrSurplusBlankCells) {
  EXPECT_EQ(game.ToggleBlack({1, 0}).message, kUseBuildModeMessage);
  // Nine letters for ten blank cells: one must be blacked out, and Play mode lets the player.
  Load(TBoardrec::FromRows({"    ", "    ", "    ", "... "}), "ABCDEFGHI", {true, false});
  EXPECT_TRUE(game.ExtraBlacks());
  EXPECT_EQ(game.ToggleBlack({1, 0}).kind, TMove::Changed);
  EXPECT_EQ(Rows()[0], " .  ");
  EXPECT_EQ(game.UndoStep(), TBoardStep::Blacked);
  game.ToggleBlack({1, 0});
  EXPECT_EQ(game.UndoStep(), TBoardStep::Cleared);
  game.SetMode(TMode::Build);
  EXPECT_FALSE(game.ExtraBlacks());
  EXPECT_TRUE(game.CanBlackOut());
}

TEST_F(GameTest, BuildModeKeysRecordTheGivenCellsAndMakeNoSteps) {
  game.SetMode(TMode::Build);
  game.Clear();
  game.ForgetGivenCells();
  game.Key({0, 0}, U'c');
  game.Key({1, 0}, U'.');
  EXPECT_EQ(Rows()[0], "C.  ");
  EXPECT_EQ(game.PrefillCount(), 1);
  EXPECT_TRUE(game.IsGiven({0, 0}));
  game.Key({0, 0}, U' ');  // the letter stays but is no longer given
  EXPECT_EQ(Rows()[0], "C.  ");
  EXPECT_EQ(game.PrefillCount(), 0);
  EXPECT_FALSE(game.CanUndo());
}

TEST_F(GameTest, MarksToggleInBlankCellsAndAreStepsOfTheirOwn) {
  game.SetMarkMode(true);
  EXPECT_EQ(game.Key({1, 0}, U'a').kind, TMove::Changed);
  game.Key({1, 0}, U'C');
  game.Key({1, 0}, U'J');
  EXPECT_EQ(game.MarksAt({1, 0}), "ACJ");
  EXPECT_EQ(Rows()[0], ". D.");  // no letter went in
  game.Key({1, 0}, U'C');
  EXPECT_EQ(game.MarksAt({1, 0}), "AJ");
  EXPECT_EQ(game.UndoStep(), TBoardStep::Marked);
  game.Undo();
  EXPECT_EQ(game.MarksAt({1, 0}), "ACJ");
  game.Redo();
  EXPECT_EQ(game.MarksAt({1, 0}), "AJ");
  // Only blank cells and the puzzle's letters take marks.
  EXPECT_EQ(game.Key({2, 0}, U'A').message, kMarkRefusedMessage);  // a given letter
  EXPECT_EQ(game.Key({0, 0}, U'A').kind, TMove::Refused);          // blacked out
  EXPECT_EQ(game.Key({1, 0}, U'Z').kind, TMove::Refused);
  // A space clears the cell's marks.
  game.Key({1, 0}, U' ');
  EXPECT_EQ(game.MarksAt({1, 0}), "");
}

TEST_F(GameTest, ALetterHidesTheMarksOfItsCellAndErasingShowsThemAgain) {
  game.SetMarkMode(true);
  game.Key({1, 0}, U'B');
  game.Key({1, 0}, U'J');
  game.SetMarkMode(false);
  game.Key({1, 0}, U'B');
  EXPECT_EQ(game.MarksAt({1, 0}), "");
  game.Key({1, 0}, U' ');
  EXPECT_EQ(game.MarksAt({1, 0}), "BJ");
}

TEST_F(GameTest, MarksNeverReachTheBoardThePuzzleOrTheVerification) {
  game.SetMarkMode(true);
  game.Key({1, 0}, U'B');
  EXPECT_EQ(game.Board(), DefaultPuzzleBoard());
  EXPECT_EQ(game.Puzzle().grid, DefaultPuzzleBoard());
  EXPECT_EQ(game.UnusedLetters(), "ABCEFHJ");
}

// What the grid's menu offers on a cell is exactly what typing there would take.
TEST_F(GameTest, LettersForACellAreTheLettersTypingThereWouldPlace) {
  EXPECT_EQ(game.LettersFor({1, 0}), "ABCEFHJ");  // D, G and I are all given
  EXPECT_EQ(game.LettersFor({2, 0}), "");         // a given cell
  EXPECT_EQ(game.LettersFor({0, 0}), "");         // the puzzle's own blacked-out cell
  EXPECT_EQ(game.LettersFor({9, 9}), "");         // off the board
  game.Key({1, 0}, U'B');
  // B is on the board: offered elsewhere all the same, since typing it there moves it.
  EXPECT_EQ(game.LettersFor({1, 1}), "ABCEFHJ");
  // Letter by letter and cell by cell, the offer agrees with the key on a copy of the game.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      for (char letter = 'A'; letter <= 'Z'; ++letter) {
        TGame typed = game;
        const bool placed = typed.Key({c, r}, static_cast<char32_t>(letter)).kind == TMove::Changed;
        EXPECT_EQ(game.LettersFor({c, r}).find(letter) != std::string::npos, placed)
            << letter << " at " << c << "," << r;
      }
  // Outside Play mode the menu offers no letter.
  game.SetMode(TMode::Build);
  EXPECT_EQ(game.LettersFor({1, 1}), "");
}

TEST_F(GameTest, LettersForNameARepeatedLetterOnce) {
  Load(TBoardrec::FromRows({"A  ", "   ", " ..", "..."}), "AABBC", {false, false});
  EXPECT_EQ(game.LettersFor({1, 0}), "ABC");
  EXPECT_EQ(game.LettersFor({0, 0}), "");
}

TEST_F(GameTest, EraseIsOfferedOnLettersAndOnCellsThePlayerBlackedOut) {
  Load(TBoardrec::FromRows({"D   ", "    ", "    ", "... "}), "ABCDEFGHI", {true, false});
  game.Key({1, 0}, U'B');
  game.ToggleBlack({2, 0});
  EXPECT_TRUE(game.CanErase({0, 0}));   // a given letter, which a space erases too
  EXPECT_TRUE(game.CanErase({1, 0}));   // the player's letter
  EXPECT_TRUE(game.CanErase({2, 0}));   // blacked out by the player
  EXPECT_FALSE(game.CanErase({3, 0}));  // blank
  EXPECT_FALSE(game.CanErase({0, 3}));  // blacked out by the puzzle
  game.Place({2, 0}, ' ');
  EXPECT_EQ(Rows()[0], "DB  ");
  game.SetMode(TMode::Build);
  EXPECT_FALSE(game.CanErase({1, 0}));
}

TEST_F(GameTest, PlaceGoesOnTheBoardInMarkModeToo) {
  game.SetMarkMode(true);
  const TMove move = game.Place({1, 0}, 'B');
  EXPECT_EQ(move.kind, TMove::Changed);
  EXPECT_EQ(move.cursor, (TPoint{1, 1}));
  EXPECT_EQ(Rows()[0], ".BD.");
  EXPECT_EQ(game.MarksAt({1, 0}), "");
  EXPECT_EQ(game.UndoStep(), TBoardStep::Typed);
  EXPECT_EQ(game.Place({2, 0}, 'A').message, kKeyRefusedMessage);
  game.SetMode(TMode::Build);
  EXPECT_EQ(game.Place({1, 1}, 'C').kind, TMove::Ignored);
}

TEST_F(GameTest, EditPuzzleTakesThePuzzleWithoutThePlayersLettersToBuildMode) {
  game.Key({1, 0}, U'B');
  game.SetMarkMode(true);
  game.Key({1, 1}, U'J');
  game.EditPuzzle();
  EXPECT_EQ(game.Mode(), TMode::Build);
  EXPECT_EQ(game.Board(), DefaultPuzzleBoard());
  EXPECT_TRUE(game.Marks().Empty());
  EXPECT_FALSE(game.CanUndo());
  EXPECT_EQ(game.PrefillCount(), 3);
  EXPECT_TRUE(game.IsGiven({2, 0}));
  EXPECT_EQ(game.FillLetters(), kDefaultLetters);
  EXPECT_TRUE(game.Rules().ConsecRule);
  EXPECT_FALSE(game.Rules().DiagRule);
  // Changed in Build mode and taken back to Play mode, it is the puzzle built.
  game.Key({1, 0}, U'a');
  game.SetMode(TMode::Play);
  ASSERT_TRUE(game.Analyse(game.FillLetters()).ok);
  EXPECT_EQ(game.PuzzleBoard().RowStrings()[0], ".AD.");
  EXPECT_EQ(game.PrefillCount(), 4);
}

struct TAutoRemoveCase {
  const char* what;
  TRules rules;
  TPoint placed;
  char letter;
  TPoint marked;
  char mark;
  bool removed;
};
// A case is named by its name in test listings, not by its bytes.
void PrintTo(const TAutoRemoveCase& c, std::ostream* out) { *out << c.what; }

class AutoRemoveTest : public GameTest, public ::testing::WithParamInterface<TAutoRemoveCase> {};

TEST_P(AutoRemoveTest, ALetterTakesAwayTheMarksItRulesOut) {
  const TAutoRemoveCase& c = GetParam();
  Load(TBoardrec::FromRows({"     ", "     ", "     ", "     ", "     "}),
       "ABCDEFGHIJKLMNOPQRSTUVWXY", c.rules);
  game.SetOptions({true});
  game.SetMarkMode(true);
  game.Key(c.marked, static_cast<char32_t>(c.mark));
  game.Key(c.marked, U'A');  // a letter no rule of these cases touches
  game.SetMarkMode(false);
  game.Key(c.placed, static_cast<char32_t>(c.letter));
  const std::string expected = c.removed ? "A" : std::string("A") + c.mark;
  EXPECT_EQ(game.MarksAt(c.marked), expected) << c.what;
  // The letter and the marks it took went in one step.
  game.Undo();
  EXPECT_EQ(game.MarksAt(c.marked).size(), 2u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoRemoveTest,
    ::testing::Values(
        TAutoRemoveCase{"next in code, touching", {true, false}, {2, 2}, 'M', {3, 3}, 'N', true},
        TAutoRemoveCase{
            "next in code, not touching", {true, false}, {0, 0}, 'M', {2, 0}, 'N', false},
        TAutoRemoveCase{
            "same letter, same row, line rule", {false, true}, {0, 0}, 'N', {4, 0}, 'N', true},
        TAutoRemoveCase{
            "same letter, same diagonal", {false, true}, {0, 0}, 'N', {3, 3}, 'N', true},
        TAutoRemoveCase{
            "same letter, off every line", {false, true}, {0, 0}, 'N', {1, 2}, 'N', false}));

TEST_F(GameTest, WithoutTheOptionMarksStayWhenALetterRulesThemOut) {
  game.SetMarkMode(true);
  game.Key({1, 1}, U'C');
  game.SetMarkMode(false);
  game.Key({1, 0}, U'B');
  EXPECT_EQ(game.MarksAt({1, 1}), "C");
}

TEST_F(GameTest, FillMarksPutsTheLettersTheRulesAllowInEveryBlankCellInOneStep) {
  game.Key({1, 0}, U'B');
  EXPECT_EQ(game.FillMarks().kind, TMove::Changed);
  // Beside B, D and G only letters not next to them, still to place: A, C, E, F, H, J less
  // A, C (next to B), C, E (next to D), F, H (next to G).
  EXPECT_EQ(game.MarksAt({1, 1}), "J");
  EXPECT_EQ(game.MarksAt({1, 0}), "");  // holds a letter
  // Each mark fits its cell by the rules; a letter that would conflict is not marked.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      for (const char letter : game.MarksAt({c, r}))
        EXPECT_TRUE(LetterFitsAt(game.Board(), {c, r}, letter, game.Rules()));
  EXPECT_EQ(game.UndoStep(), TBoardStep::FillMarks);
  game.Undo();
  EXPECT_TRUE(game.Marks().Empty());
  EXPECT_EQ(game.FillMarks().kind, TMove::Changed);
  EXPECT_EQ(game.FillMarks().kind, TMove::Ignored);  // nothing left to change
}

TEST_F(GameTest, UndoKeepsAChangeTheHistoryHasNotSeenAndRedoStopsThere) {
  game.Key({1, 0}, U'B');
  // A search wrote a board without a step.
  TBoardrec other = game.Board();
  other[1][1] = 'J';
  game.SetBoard(other);
  EXPECT_EQ(game.Undo().cursor, (TPoint{1, 1}));
  EXPECT_EQ(Rows()[1], ". G ");
  game.Undo();
  EXPECT_EQ(game.Board(), DefaultPuzzleBoard());
  game.Redo();
  game.Key({3, 1}, U'A');
  EXPECT_FALSE(game.CanRedo());
}

TEST_F(GameTest, ConflictCellsAreEveryLetterThatBreaksARuleWithAnother) {
  EXPECT_TRUE(game.ConflictCells().empty());
  game.Key({1, 0}, U'C');  // next to D
  game.Key({3, 2}, U'A');
  const std::vector<TPoint> expected = {{1, 0}, {2, 0}};
  EXPECT_EQ(game.ConflictCells(), expected);
  Load(TBoardrec::FromRows({"A   ", "    ", "    ", "    "}), "AABCDEFGHIJKLMNO", {false, true});
  game.Key({3, 3}, U'A');  // the same diagonal
  EXPECT_EQ(game.ConflictCells(), (std::vector<TPoint>{{0, 0}, {3, 3}}));
}

TEST_F(GameTest, TheClockRunsWhilePlayingAndStopsPausedSolvedOrBuilding) {
  EXPECT_TRUE(game.ClockRunning());
  now += 5000;
  EXPECT_EQ(game.ElapsedMs(), 5000);
  game.SetPaused(true);
  now += 60000;
  EXPECT_EQ(game.ElapsedMs(), 5000);
  game.SetPaused(false);
  now += 1000;
  EXPECT_EQ(game.ElapsedMs(), 6000);
  const std::string letters = "BJAHECF";
  const TPoint cells[] = {{1, 0}, {1, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 3}};
  for (int i = 0; i < 7; ++i) game.Key(cells[i], static_cast<char32_t>(letters[i]));
  EXPECT_TRUE(game.Solved());
  now += 9000;
  EXPECT_EQ(game.ElapsedMs(), 6000);
  game.Undo();  // no longer solved: the clock goes on
  now += 1000;
  EXPECT_EQ(game.ElapsedMs(), 7000);
  game.SetMode(TMode::Build);
  now += 1000;
  EXPECT_EQ(game.ElapsedMs(), 7000);
  game.SetMode(TMode::Play);
  game.StartHistory();
  EXPECT_EQ(game.ElapsedMs(), 0);
}

TEST(GameClock, TextIsMinutesAndSecondsOrHours) {
  EXPECT_EQ(ClockText(0), "0:00");
  EXPECT_EQ(ClockText(65'999), "1:05");
  EXPECT_EQ(ClockText(3'723'000), "1:02:03");
  EXPECT_EQ(ClockText(-5), "0:00");
}

TEST_F(GameTest, TheGameReadBackIsTheGameWritten) {
  game.SetName("Odd | name %\r\nwith lines");
  game.SetHintText("Start with the J.");
  game.SetCaseText("Case\ttext\n\xE9", true);
  game.Key({1, 0}, U'B');
  game.SetMarkMode(true);
  game.Key({1, 1}, U'J');
  game.Key({1, 1}, U'A');
  game.SetMarkMode(false);
  game.Key({3, 1}, U'A');
  game.Undo();
  now += 42'000;

  TGame read([this] { return now; });
  std::string message;
  ASSERT_TRUE(read.FromText(game.ToText(), message)) << message;
  EXPECT_EQ(read.Board(), game.Board());
  EXPECT_EQ(read.Marks(), game.Marks());
  EXPECT_EQ(read.MarksAt({1, 1}), "AJ");
  EXPECT_EQ(read.Puzzle(), game.Puzzle());
  EXPECT_EQ(read.Name(), game.Name());
  EXPECT_EQ(read.HintText(), game.HintText());
  EXPECT_EQ(read.CaseText(), game.CaseText());
  EXPECT_TRUE(read.CaseTextShown());
  EXPECT_EQ(read.UnusedLetters(), game.UnusedLetters());
  EXPECT_EQ(read.PrefillCells(), game.PrefillCells());
  EXPECT_EQ(read.ElapsedMs(), 42'000);
  EXPECT_TRUE(read.ClockRunning());
  EXPECT_EQ(read.History().States(), game.History().States());
  EXPECT_EQ(read.History().CurrentIndex(), game.History().CurrentIndex());
  // Undo and Redo go on where they were.
  EXPECT_EQ(read.RedoStep(), TBoardStep::Typed);
  read.Redo();
  EXPECT_EQ(read.Board().RowStrings()[1], ". GA");
  EXPECT_EQ(read.ToText().find('\r'), std::string::npos);
}

TEST_F(GameTest, ASurplusBlankPuzzleReadBackStillLetsThePlayerBlackOut) {
  Load(TBoardrec::FromRows({"    ", "    ", "    ", "... "}), "ABCDEFGHI", {true, true});
  TGame read;
  std::string message;
  ASSERT_TRUE(read.FromText(game.ToText(), message)) << message;
  EXPECT_TRUE(read.ExtraBlacks());
  EXPECT_TRUE(read.Rules().DiagRule);
}

struct TDamagedCase {
  const char* what;
  std::string from, to;  // the first `from` of the written text becomes `to`
  const char* why;
};
// A case is named by its name in test listings, not by its bytes.
void PrintTo(const TDamagedCase& c, std::ostream* out) { *out << c.what; }

class DamagedGameTest : public GameTest, public ::testing::WithParamInterface<TDamagedCase> {};

TEST_P(DamagedGameTest, IsRefusedWithItsReasonAndChangesNothing) {
  const TDamagedCase& c = GetParam();
  game.Key({1, 0}, U'B');
  std::string text = game.ToText();
  const std::size_t at = text.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.what;
  text.replace(at, c.from.size(), c.to);
  TGame other;
  std::string message;
  EXPECT_FALSE(other.FromText(text, message)) << c.what;
  EXPECT_EQ(message, c.why) << c.what;
  EXPECT_EQ(other.Board().Cols(), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedGameTest,
    ::testing::Values(
        TDamagedCase{"not a game", "[Spandle game]", "[Cube]", "it is not a saved game"},
        TDamagedCase{"newer", "Version=1", "Version=2",
                     "it was saved by a newer version of Spandle"},
        TDamagedCase{"size", "Cols=4", "Cols=6", "its grid size is not one Spandle plays"},
        TDamagedCase{"cut cells", "Puzzle=. D.", "Puzzle=. D", "its puzzle is damaged"},
        TDamagedCase{"bad escape", "Puzzle=", "Puzzle=%G", "its puzzle is damaged"},
        TDamagedCase{"letters lack a given", "Letters=ABCDEFGHIJ", "Letters=ABC",
                     "its puzzle cannot be played"},
        TDamagedCase{"current past the steps", "Current=1", "Current=2", "its history is damaged"},
        TDamagedCase{"a step's board cut", "Step=typed|.BD.", "Step=typed|.BD",
                     "its history is damaged"},
        TDamagedCase{"a step of no kind", "Step=typed", "Step=jumped", "its history is damaged"},
        TDamagedCase{"marks of no cell", "|-\nStep", "|99:1\nStep", "its history is damaged"},
        TDamagedCase{"a line without a key", "Current=", "Current", "a line of it is damaged"}));

TEST_F(GameTest, TheTextOfALongGameStaysSmall) {
  Load(TBoardrec::FromRows({"     ", "     ", "     ", "     ", "     "}),
       "ABCDEFGHIJKLMNOPQRSTUVWXY", {true, false});
  game.FillMarks();
  // Two hundred steps, each a letter typed or erased, with a board full of marks.
  for (int i = 0; i < 200; ++i) {
    const TPoint cell{i / 2 % 5, i / 10 % 5};
    game.Key(cell, i % 2 == 0 ? static_cast<char32_t>('A' + i / 2 % 25) : U' ');
  }
  ASSERT_EQ(game.History().States().size(), 202u);  // the start, Fill marks, 200 moves
  // The marks are written once, and each step after them is its board: some 40 bytes a step.
  EXPECT_LT(game.ToText().size(), 12u * 1024u);
  TGame read;
  std::string message;
  ASSERT_TRUE(read.FromText(game.ToText(), message)) << message;
  EXPECT_EQ(read.History().States(), game.History().States());
}

}  // namespace
}  // namespace spandle
