// The window's fixed texts: captions, instructions, help and the messages of the window itself.
#pragma once

namespace spandle::texts {

// Holds the wording shown to the user as constants, with no logic of its own. Some are whole
// texts; others are pieces to be joined with a name, a time or another sentence, and their leading
// or trailing spaces and open quotes are part of that. Button captions are quoted again inside the
// help and the Build mode instructions, so rewording one means changing the quotation too. The
// version number likewise stands both in the window caption and in the help's version history.
inline constexpr const char* kFormCaption = "Spandle  Version 3.1";
inline constexpr const char* kLinkLine = "Spandle help: how to play, build and solve puzzles";

// kHelp quotes this caption and the next word for word.
inline constexpr const char* kPermuteCaption = "Solve by trying all permutations";
inline constexpr const char* kRecurseCaption = "Solve by recursive search";
// The two stop captions differ in case, so a comparison with one does not match the other.
inline constexpr const char* kPermuteStop = "Stop";
inline constexpr const char* kRecurseStop = "STOP";
inline constexpr const char* kSaveCaption = "Save current  puzzle";
inline constexpr const char* kLoadLabel = "Click below to load a puzzle";
// The space after the colon is there for a name that follows on the same line; kNameCaption has
// none.
inline constexpr const char* kNameLabelStart = "Current puzzle: ";
// Above the name of a listed puzzle, on a line of its own.
inline constexpr const char* kNameCaption = "Current puzzle:";
inline constexpr const char* kRestartCaption = "Restart current puzzle";
// This and kAvailLabelStart end at the colon without a space, so letters put straight after them
// would touch it.
inline constexpr const char* kLetterLabelStart = "All fill  letters:";
inline constexpr const char* kAvailLabelStart = "Unused letters:";
// Meant for a surplus of cells: with 25 cells to fill and 20 letters, five cells are left over.
inline constexpr const char* kExtraBlacks =
    "This puzzle has fewer letters than cells to fill.  Extra blacked out cells may created by "
    "double clicks or by recursive search.";
inline constexpr const char* kAdvanced =
    "This puzzle has an additional condition that no two identical letters may occur in the same "
    "row, column, or diagonal";
inline constexpr const char* kLettersToUse = "Letters to use";
inline constexpr const char* kConsecBox =
    "No cell may have consecutive alphabet letters in adjacent cells in any direction (up, down, "
    "or diagonal) ";
// The same rule is worded again in kAdvanced, kRuleLines and kHelp; a change to the rule touches
// all four.
inline constexpr const char* kAdvancedBox =
    "Identical letters cannot occupy the same row, column, or diagonal";
// kBuildMemo tells the player to click this button by name.
inline constexpr const char* kBuildDoneCaption = "Build complete";

// Added solver commands.
inline constexpr const char* kCheckCaption = "Check puzzle";
inline constexpr const char* kHintCaption = "Hint";
// Begins with a space because it follows the sentence that gives the hint. The next two do the
// same for several marks and for one mark.
inline constexpr const char* kHintAgain = " Press Hint again to place it.";
inline constexpr const char* kHintMarksAgain = " Press Hint again to take them away.";
inline constexpr const char* kHintMarkAgain = " Press Hint again to take it away.";
inline constexpr const char* kInstantCaption = "Solve instantly";
inline constexpr const char* kStopCaption = "Stop";
inline constexpr const char* kCheckStopped = "The check was stopped before it finished.";
// This and the next text start with two spaces, to be added after a finished sentence.
inline constexpr const char* kOnlySolution = "  It is the only solution.";
inline constexpr const char* kNotOnlySolution = "  It is not the only solution.";
// What Check counts in Play mode: the puzzle's givens, not the letters the player placed.
inline constexpr const char* kCheckSubject = "the puzzle (as given, not your letters)";

// New puzzles, codes, undo and redo.
inline constexpr const char* kNewPuzzleCaption = "New puzzle";
// kHelp quotes this caption, as it does those of the new puzzle, enter code, undo and redo
// commands.
inline constexpr const char* kCopyCodeCaption = "Copy code";
inline constexpr const char* kEnterCodeCaption = "Enter code";
inline constexpr const char* kUndoCaption = "Undo";
inline constexpr const char* kRedoCaption = "Redo";
inline constexpr const char* kEnterCodeBox = "Enter a puzzle code";

// Pencil marks, the game's options, its clock, and the game kept between starts.
inline constexpr const char* kMarkCaption = "Pencil marks";
// The key in brackets is plain text and binds nothing, so it must be kept the same as the
// command's real shortcut. That holds for the other tips that name a key and for the keys in
// kHelp.
inline constexpr const char* kMarkTip =
    "While this is down, a letter typed in a blank cell toggles a small mark instead of going "
    "in; a space clears the cell's marks (Ctrl+M)";
inline constexpr const char* kFillMarksCaption = "Fill marks";
inline constexpr const char* kFillMarksTip =
    "Marks in every blank cell the letters still to place that the rules allow there "
    "(Ctrl+Shift+M)";
inline constexpr const char* kAutoMarksBox = "A letter placed removes the marks it rules out";
inline constexpr const char* kConflictsBox = "Mark letters that break a rule";
inline constexpr const char* kClockStart = "Time: ";
// A time goes after this, then one of the next two pieces: a time of 3:05 can read "Solved in
// 3:05, your best time".
inline constexpr const char* kSolvedIn = "Solved in ";
inline constexpr const char* kNewBest = ", your best time";
// Opens a bracket that no text here closes: the best time and the closing bracket have to be added
// after it.
inline constexpr const char* kBestWas = " (best ";
// Ends in a colon and a space so that the reason can follow directly.
inline constexpr const char* kGameNotResumed =
    "The game left at the last close could not be brought back: ";
inline constexpr const char* kGameSetAside = "It was kept as ";
// The prefix named here has to agree with the one that puzzle codes really start with.
inline constexpr const char* kEnterCodePrompt =
    "Type or paste the code of a puzzle (it begins with SP1-):";
inline constexpr const char* kCodeCopied = "The code of this puzzle is on the clipboard:";

// The "New puzzle" box.
inline constexpr const char* kGenerateCaption = "&Generate";
// The order is columns first: 5 x 4 means five columns and four rows. kSizeBy is the sign between
// the two numbers.
inline constexpr const char* kSizeRow = "&Size (columns x rows):";
inline constexpr const char* kSizeBy = "&x";
inline constexpr const char* kRulesRow = "&Rules:";
// Covers neighbours at a corner too, as kHelp explains: next to a C neither B, C nor D may stand.
inline constexpr const char* kRuleConsec = "Touching cells: no same or consecutive letters";
inline constexpr const char* kRuleLines = "No letter twice in a row, column or diagonal";
inline constexpr const char* kRuleBoth = "Both rules";
inline constexpr const char* kLettersRow = "&Letters:";
inline constexpr const char* kLettersDistinct = "Different letters from A on, each once";
inline constexpr const char* kLettersRepeated = "Letters from A on, each repeated";
// The named puzzle shows the arithmetic: a word of five letters, five copies of each, makes 25
// letters for the 25 cells of a 5 x 5 grid.
inline constexpr const char* kLettersWord = "The letters of a word, repeated (like \"5x5 Fruit\")";
// The surplus cells are the ones kExtraBlacks speaks of, so both texts should describe them alike.
inline constexpr const char* kSurplusBox = "A few extra &blank cells, to be blacked out";
inline constexpr const char* kLevelRow = "&Difficulty:";
inline constexpr const char* kLevel1 = "1  Easy";
inline constexpr const char* kLevel2 = "2  Medium";
inline constexpr const char* kLevel3 = "3  Hard";
// The three tips build on each other: the second and third begin with "Also needs", so each adds
// to the methods of the levels below it and makes little sense if the order changes.
inline constexpr const char* kLevel1Tip =
    "Solved by finding a cell that can hold only one letter, or a letter that fits in only one "
    "cell.";
inline constexpr const char* kLevel2Tip =
    "Also needs pairs and blocks: letters that must share a 2 x 2 block, or a letter whose "
    "places all touch one cell.";
inline constexpr const char* kLevel3Tip =
    "Also needs trying a letter in a cell and seeing that it leads to a contradiction.";
inline constexpr const char* kNumberRow = "Puzzle &number:";
// The promise covers the number together with the other choices; the same number with another size
// or rule is not covered.
inline constexpr const char* kNumberTip =
    "The same number with the same choices makes the same puzzle again.";
inline constexpr const char* kNumberMissing = "Give the puzzle a number.";

// The line breaks are written out, so the text is already cut to short lines. After rewording,
// break the lines again by hand and keep them about as long, or they may wrap a second time where
// they are shown.
inline constexpr const char* kPlayMemo =
    "Enter the  missing letters into the \n"
    "blank cells to find a solution. When \n"
    "they have all been placed the \n"
    "program will analyze the grid and \n"
    "confirm a solution or point out the \n"
    "first error encountered.";

// Broken by hand like kPlayMemo, but with longer lines. The quotation marks enclose the text of
// kBuildDoneCaption.
inline constexpr const char* kBuildMemo =
    "Click items below to define grid size and enter\n"
    "all letters to use.  Enter pre-fiiled letter on the \n"
    "grid and double click cells to be unavailable \n"
    "(blacked out).  Check the rules boxes to define \n"
    "conditions be applied to potential solutionss.\n"
    "Clicked the  \"Build complete\" button to return to \n"
    "Play mode.";

inline constexpr const char* kHelp =
    "Spandle\n"
    "\n"
    "The puzzle at start-up is a small grid with a few cells blacked out and three letters "
    "already in place.  Put the letters A through J into the grid, one letter to a square, so "
    "that no two letters that follow each other in the alphabet touch in any way: not side by "
    "side, not above and below, and not even at a corner.  The same letter may not touch "
    "itself either.  D, G and I are given, so seven letters are left to place.\n"
    "\n"
    "Click a blank cell and type a letter to put it there.  Typing a letter that is already on "
    "the board moves it to the cell you are on.  A space erases a cell.  When every letter is "
    "placed the program checks the whole grid and either says that you solved it or shows the "
    "first conflict it found.\n"
    "\n"
    "Two buttons let the computer do the work.\n"
    "\n"
    "\"Solve by trying all permutations\" writes every arrangement of the letters still to "
    "place into the blank cells, one arrangement after another, until it finds one that "
    "meets the rule.  It is simple and can take a long time.\n"
    "\n"
    "\"Solve by recursive search\" places the letters one at a time, checks the rule after "
    "each letter, and steps back as soon as a letter cannot go anywhere.  This depth-first "
    "search with backtracking is many times faster.\n"
    "\n"
    "While a search runs its button reads \"Stop\"; click it to end the search.\n"
    "\n"
    "\"Check puzzle\" tells at once whether a puzzle has no solution, exactly one, or many.  "
    "\"Hint\" places one correct letter, or points out a letter that cannot stay where it "
    "is.  \"Solve instantly\" shows a solution straight away.\n"
    "\n"
    "\"New puzzle\" makes a puzzle with exactly one solution: choose its size, its rules, its "
    "letters and how hard it is.  Its name tells what it is and its number, so that the same "
    "choices and number make the same puzzle again.  \"Copy code\" puts a short code for the "
    "current puzzle on the clipboard, to share it; \"Enter code\" loads the puzzle of a code.  "
    "\"Undo\" (Ctrl+Z) takes back your last change of the board and \"Redo\" (Ctrl+Shift+Z or "
    "Ctrl+Y) makes it again.\n"
    "\n"
    "Version history\n"
    "\n"
    "Version 2.0 added grid sizes other than 4 x 4, and named puzzles that can be saved in "
    "the library and loaded again from the list.  Use Build mode to make your own.\n"
    "\n"
    "Version 3.0 added puzzles with fewer letters than cells.  There the player must also "
    "find which of the surplus cells to black out (double click a cell to black it out).  "
    "Letters may now repeat, and a puzzle may add the rule that a letter may not appear twice "
    "in one row, column or diagonal.  Such puzzles are solved by the recursive search only.\n"
    "\n"
    "Version 3.1 added a 5 x 5 puzzle made of five copies of each letter of a five-letter "
    "word.  It is in the list as \"5x5 Fruit\".\n";

// Messages of the window's own handlers.
inline constexpr const char* kBuildQuestion =
    "Switch to Build mode will clear existing puzzle.  Continue?";
// Worded so that yes means going on without saving. Turning the question round would reverse what
// the answers mean to whoever handles them.
inline constexpr const char* kUnsavedQuestion =
    "The puzzle you built is not in the library yet.  Leave it unsaved?";
inline constexpr const char* kSaveCaptionBox = "Saving a Puzzle";
inline constexpr const char* kSavePrompt = "Enter a name for save";
inline constexpr const char* kRenameMenu = "Rename...";
inline constexpr const char* kDeleteMenu = "Delete";
inline constexpr const char* kRenameCaptionBox = "Renaming a Puzzle";
inline constexpr const char* kRenamePrompt = "Enter a new name for the puzzle";
// The question before a delete: these around the puzzle's name.
inline constexpr const char* kDeleteQuestionStart = "Delete the puzzle \"";
// Closes the quotation mark opened by the piece before it: with the name 5x5 Fruit the whole
// reads: Delete the puzzle "5x5 Fruit" from the library?
inline constexpr const char* kDeleteQuestionEnd = "\" from the library?";
// The grid's menu, and Edit puzzle.
inline constexpr const char* kEraseMenu = "Erase";
inline constexpr const char* kBlackOutMenu = "Black out";
inline constexpr const char* kMakeBlankMenu = "Make blank";
// The trailing space separates the word from the letter, as in "Mark A".
inline constexpr const char* kMarkMenu = "Mark ";  // before the letter
inline constexpr const char* kEditPuzzleCaption = "Edit puzzle";
// Warns that the player's own letters are not carried over; only the givens are.
inline constexpr const char* kEditPuzzleTip =
    "Opens this puzzle in Build mode, as given and without your letters, to change it (Ctrl+E)";
// Puzzles on paper: Print and Export.
inline constexpr const char* kPrintCaption = "Print...";
inline constexpr const char* kPrintTip = "Prints this puzzle, with a preview first (Ctrl+P)";
inline constexpr const char* kExportCaption = "Export...";
// Names the file formats on offer, so it has to follow any change to them.
inline constexpr const char* kExportTip =
    "Saves this puzzle as a PDF, SVG or PNG page, with or without its solution";
inline constexpr const char* kExportTitle = "Export the puzzle";
inline constexpr const char* kNotPrinted = "The puzzle could not be printed.";
// Speaks of printing and saving at once, so it fits a stop during either Print or Export.
inline constexpr const char* kPaperStopped =
    "Stopped before the puzzle was solved: nothing was printed or saved.";
// An SVG or PNG file holds one page: the puzzle and its solution go to two files, named thus.
inline constexpr const char* kTwoFilesStart = "The puzzle is in \"";
// Closes the quotation mark of the first file name and opens that of the second. No closing piece
// is defined here, so the last quotation mark and the full stop have to be added after the second
// name.
inline constexpr const char* kTwoFilesMiddle = "\" and its solution in \"";
// The final line break puts the location of the page on a line of its own.
inline constexpr const char* kHelpNotOpened =
    "No browser could be started to show the help page.  You will find it at:\n";

}  // namespace spandle::texts
