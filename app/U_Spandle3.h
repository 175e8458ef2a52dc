// TForm1: the Spandle window. Its controls, the puzzle it holds, and the handlers that move
// the puzzle between the controls and the core (analysis, rules, searches, library).
#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs.h"
#include "generator/generator.h"
#include "library/game_file.h"
#include "library/library_file.h"
#include "library/library_location.h"
#include "library/puzzle_code.h"
#include "puzzle/board.h"
#include "puzzle/game.h"
#include "puzzle/mode.h"
#include "puzzle/rules.h"
#include "solvers/deduction/next_step.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/jobs/count_progress.h"
#include "solvers/jobs/job_runner.h"
#include "solvers/search/search_result.h"
#include "solvers/search/searches.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace spandle {

class TRadioGroup;
class TScaledStyle;
class TStringGrid;
struct TSheetEntry;

// The data role under which each entry of ListBox1 keeps its section name as the file's bytes.
inline constexpr int kNameBytesRole = Qt::UserRole + 1;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // `dialogs`: the boxes to talk through (the real Qt boxes when null). `libraryDir`: the
  // folder that holds the library file (the executable's folder when empty).
  explicit TForm1(std::unique_ptr<TDialogs> dialogs = nullptr, const QString& libraryDir = {},
                  QWidget* parent = nullptr);
  // The window of the program whose executable is in `programDir`, using `library`.
  TForm1(std::unique_ptr<TDialogs> dialogs, const TLibraryLocation& library,
         const QString& programDir, QWidget* parent = nullptr);
  ~TForm1() override;

  // The start-up; runs once, at the window's first activation.
  void FormActivate();
  // The start-up, then the puzzle of `code` made the current one, as "Enter code" does; a code
  // that cannot be read is refused with the reason, and the usual start stands.
  void StartWithCode(const std::string& code);

  // The controls, named as the program knows them.
  QFrame* Panel1 = nullptr;
  QLabel* StaticText1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* PermuteBtn = nullptr;
  QPushButton* RecurseBtn = nullptr;
  QPushButton* SaveBtn = nullptr;
  QLabel* Label3 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QLabel* NameLbl = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* RestartBtn = nullptr;
  QPlainTextEdit* CaseTextMemo = nullptr;
  TRadioGroup* ModeGrp = nullptr;
  QPlainTextEdit* PlayMemo = nullptr;
  QLabel* LetterLbl = nullptr;
  QLabel* AvailLbl = nullptr;
  QLabel* ExtraBlacksLbl = nullptr;
  QLabel* AdvancedLbl = nullptr;
  TStringGrid* StringGrid1 = nullptr;
  QFrame* BuildPanel = nullptr;
  QPlainTextEdit* BuildMemo = nullptr;
  TRadioGroup* ColGrp = nullptr;
  TRadioGroup* RowGrp = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QCheckBox* ConsecCheckBox = nullptr;
  QCheckBox* AdvancedCheckBox = nullptr;
  QPushButton* BuldDoneBtn = nullptr;
  QLabel* StepsLbl = nullptr;
  QLabel* HintLbl = nullptr;  // the next step's reason, after a first press of Hint
  // The exact solver's commands.
  QPushButton* CheckBtn = nullptr;
  QPushButton* BuildCheckBtn = nullptr;
  QPushButton* HintBtn = nullptr;
  QPushButton* InstantBtn = nullptr;
  // New puzzles, codes, and undo and redo in Play mode.
  QPushButton* NewPuzzleBtn = nullptr;
  QPushButton* CopyCodeBtn = nullptr;
  QPushButton* EnterCodeBtn = nullptr;
  QPushButton* UndoBtn = nullptr;
  QPushButton* RedoBtn = nullptr;
  // Pencil marks, the game's options and its clock.
  QPushButton* MarkBtn = nullptr;
  QPushButton* FillMarksBtn = nullptr;
  QCheckBox* AutoMarksCheckBox = nullptr;
  QCheckBox* ConflictsCheckBox = nullptr;
  QLabel* ClockLbl = nullptr;
  // The puzzle list's context menu: "Rename..." and "Delete".
  QMenu* ListMenu = nullptr;
  QAction* RenameAction = nullptr;
  QAction* DeleteAction = nullptr;
  // The grid's menu: the letters a cell takes, Erase, Black out, the pencil marks.
  QMenu* GridMenu = nullptr;
  // Opens the current puzzle in Build mode.
  QPushButton* EditPuzzleBtn = nullptr;
  // The current puzzle on paper: printed, or saved as a PDF, SVG or PNG page.
  QPushButton* PrintBtn = nullptr;
  QPushButton* ExportBtn = nullptr;

  // The game the window shows, and what it holds, for those who look on (the tests).
  const TGame& Game() const { return game_; }
  TMode Mode() const { return game_.Mode(); }
  const TBoardrec& PuzzleBoard() const { return game_.PuzzleBoard(); }
  const std::string& FillLetters() const { return game_.FillLetters(); }
  const std::string& UnusedLetters() const { return game_.UnusedLetters(); }
  const std::string& PuzzleName() const { return game_.Name(); }
  int PrefillCount() const { return game_.PrefillCount(); }
  const TCellList& PrefillCells() const { return game_.PrefillCells(); }
  TRules Rules() const { return game_.Rules(); }
  TPoint GridSize() const { return GridSize_; }
  // Where the game in progress is kept, and whether this window keeps it (a second window
  // open at once does not).
  const std::string& GameFile() const { return gameFile_; }
  bool KeepsGame() const;
  // Writes the game in progress now and waits until it is on disk.
  void SaveGameNow();
  bool SearchRunning() const { return runner_.Running(); }
  // The level of a puzzle just built is being found.
  bool RatingRunning() const { return ratingRunner_.Running(); }
  // How many puzzle numbers "New puzzle" tries, from the one chosen (the tests try fewer).
  void SetNewPuzzleSeeds(int seeds) { newPuzzleSeeds_ = seeds; }
  // How the job thread is started, for the tests that make it fail.
  void SetJobSpawner(TJobRunner::TSpawner spawn) { runner_.SetSpawner(std::move(spawn)); }
  std::string LibraryPath() const { return library_.path; }
  const TLibraryLocation& Library() const { return library_; }
  // The grid's content as a board of GridSize.
  const TBoardrec& GridBoard() const { return game_.Board(); }

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Layout (form_layout.cpp). Controls are placed in designed pixels (144 per inch) and
  // scaled to the screen by LayOut.
  struct TDesignRect {
    int left, top, width, height;
  };
  struct TPlacement {
    QWidget* widget;
    TDesignRect rect;
    int fontPixels;  // 0: the parent's font
  };
  void CreateControls();
  void CreateChoices();
  void CreateButtons();
  void CreateMemos();
  void CreateLabels();
  void CreateOtherControls();
  void SetTabOrder();
  // Keyboard shortcuts for the window's commands (form_shortcuts.cpp).
  void CreateShortcuts();
  // Icon, the library file named in tooltips, the grid's given cells for assistive
  // technology (form_desktop.cpp).
  void ConnectDesktop();
  // Brings the shipped puzzles into an installed user's library before it is listed.
  void PrepareLibrary();
  void Place(QWidget* widget, TDesignRect rect, int fontPixels);
  QWidget* ParentOf(int parent) const;
  int Scaled(int designPixels) const;
  void LayOut(double scale);
  // Chooses the scale at which the window and its frame fit the screen, and centres it there.
  void FitToScreen();
  // The content takes the window's size as the user made it; the size is kept at the close.
  void FitContent();
  void KeepWindowSize();
  // Fixed text colours on the fixed backgrounds, whatever the desktop's theme.
  void ApplyColours();

  // Grid and board transfer, analysis and labels (U_Spandle3.cpp).
  void GridToBoard(TBoardrec& board) const;
  void BoardToGrid(const TBoardrec& board);
  void ClearGrid();
  void SetGridSize(TPoint size);
  // The grid control takes the game's size without changing the game.
  void ShowGridSize(TPoint size);
  // The grid shows the game as it now stands.
  void RefreshGrid();
  bool AnalysePuzzle();
  void RecountUnused();
  void ShowLetterLabels();
  void ShowPuzzleName(const std::string& name);
  bool VerifyBoard();
  void ListLibrary();

  // Modes (form_modes.cpp).
  // The mode radio group's item for a mode, and back: Play and Build are its two items.
  void SelectModeItem(TMode mode);
  TMode SelectedModeItem() const;
  void ModeGrpClick();
  // Build mode's panel in front, the Play mode labels hidden.
  void ShowBuildPanel();
  void sizeGrpClick();
  void BuildDoneBtnClick();
  // Puts the current puzzle back into the grid; returns the analysis' verdict.
  bool RestartBtnClick();
  // Puts the current puzzle back for a command that begins so (`playing`: begun in Play mode)
  // and returns the analysis' verdict. From Build mode the puzzle comes back with a history of
  // its own; in Play mode the board put back is a step of the history when `asStep`, or when
  // the command ends there (its analysis failed), and otherwise the command's own result is.
  bool PutPuzzleBack(bool playing, bool asStep);
  // The Restart button: in Play mode a step of the history; from Build mode the puzzle comes
  // back with a history of its own.
  void RestartBtnPressed();
  void AdvancedCheckBoxClick();
  void ConsecCheckBoxClick();
  void CaseTextMemoClick();
  void StaticText1Click();

  // Grid editing (form_grid.cpp).
  void StringGrid1KeyPress(char32_t& key);
  // After a move of the game: the grid, the labels, the cursor, the verification of a finished
  // board, the history buttons, the save.
  void AfterLetterPlaced(const TMove& move);
  bool MoveToNextEmpty(const TMove& move);
  // The player solved the puzzle: the message, the time and the best time.
  void ShowSolved();
  void StringGrid1DblClick();
  void StringGrid1DrawCell(QPainter& painter, int column, int row, const QRectF& rect,
                           bool focused);
  // The grid's menu (form_grid_menu.cpp): opened on the current cell at `globalPos`; its
  // choices go through the game as the keys and the double click do.
  void CreateGridMenu();
  void OpenGridMenu(const QPoint& globalPos);
  void GridMenuMove(const TMove& move);
  // Edit puzzle (form_edit_puzzle.cpp): the current puzzle in Build mode, to be changed.
  void EditPuzzleBtnClick();

  // Library (form_library.cpp).
  void SaveBtnClick();
  void ListBox1Click(int row);
  // Makes `puzzle` the current one, as a load from the list does, with a new history.
  void LoadAsCurrent(const TLibraryPuzzle& puzzle);
  // Before the built puzzle gives way to another (or the window closes): true when it is
  // saved, or the user chooses to leave it unsaved.
  bool LeaveBuiltPuzzle();
  // A puzzle that arrives from a code or the generator is played, whatever the mode before:
  // the mode group, the panels and the buttons show Play mode.
  void ShowPlayMode();
  // Renaming and deleting a listed puzzle (form_library_menu.cpp).
  void CreateListMenu();
  // The list's right click, Menu key and Shift+F10 (the menu), and its Delete key; true when
  // the event is used up.
  bool ListMenuEvent(QObject* watched, QEvent* event);
  void OpenListMenu(int row, const QPoint& globalPos);
  void RenameListedPuzzle(int row);
  void DeleteListedPuzzle(int row);
  // The list shows the file again, its current entry at `row` (or the last), none selected.
  void RelistAt(int row);

  // Searches (form_search.cpp).
  void PermuteBtnClick();
  void RecurseBtnClick();
  // Long jobs (form_search.cpp): `work` runs on the job thread; `finished` runs on this thread
  // with its result when it has returned (and not when it failed: the failure is shown).
  // `owner` is the command whose button stops the job; `stopButton` shows the stop caption.
  template <class R>
  void StartJob(QPushButton* stopButton, const void* owner, std::function<R(TSearchControl&)> work,
                std::function<void(R)> finished);
  // The one answer for a job command's click: true when the click is used up, by stopping
  // the command's own job or because another job runs.
  bool StopOrRefuse(const QPushButton* owner);
  void BeginJob(QPushButton* stopButton);
  // Puts the window back as it was before the job; false when nothing more is to be done
  // (the window closes, or the job failed and its message has been shown).
  bool EndJob(std::int64_t steps, const std::string& failure);
  void LockForSearch(bool locked);
  void SearchTick();

  // The exact solver's commands (form_solver.cpp).
  void CheckBtnClick();
  void HintBtnClick();
  // Hint in two presses (form_step.cpp): the next step's reason first, then its letter; the
  // letter at once on its own key.
  void HintLetterNow();
  void ShowStep(const TNextStep& step);
  bool StepShown() const;
  void ClearStep();
  void DrawStepCell(QPainter& painter, int column, int row, const QRectF& rect);
  // The level of a puzzle just built, found on a job of its own and shown in the Hint box
  // (form_rating.cpp); it goes once the puzzle changes.
  void RateBuiltPuzzle();
  void DropStaleRating();
  void InstantBtnClick();
  TPuzzle CurrentSearchPuzzle() const;

  // New puzzles (form_new_puzzle.cpp) and puzzle codes (form_codes.cpp).
  void NewPuzzleBtnClick();
  void CopyCodeBtnClick();
  void EnterCodeBtnClick();
  // Makes the puzzle of a code read from `typed` the current one.
  void OpenCodedPuzzle(const TCodeReading& reading, const std::string& typed);

  // Undo and redo in Play mode (form_history.cpp).
  // A new history whose only board is the grid as it stands.
  void StartHistory();
  // Records the grid as it stands as one step of the history (in Play mode only).
  void RecordStep(TBoardStep step);
  void UndoBtnClick();
  void RedoBtnClick();
  void UpdateHistoryButtons();

  // Print and Export (form_paper.cpp).
  void PrintBtnClick();
  void ExportBtnClick();
  // Solves and rates the current puzzle for its page on a job, as Check does, then hands the
  // page's entry to `use`; a stopped job is said and uses nothing.
  void StartSheetJob(QPushButton* button, std::function<void(const TSheetEntry&)> use);
  void ExportSheet(const TExportChoice& choice, const TSheetEntry& entry);

  // Pencil marks and the game's options (form_marks.cpp).
  void MarkBtnClick();
  void FillMarksBtnClick();
  void AutoMarksCheckBoxClick();
  void ConflictsCheckBoxClick();
  void LoadOptions();
  void DrawMarks(QPainter& painter, int column, int row, const QRectF& rect);

  // The clock (form_clock.cpp).
  void ClockTick();

  // Keeping the game between starts (form_resume.cpp).
  void OpenGameFile();
  // The built-in puzzle, as the program shows it at a start with no game to bring back.
  void StartDefaultPuzzle();
  // Brings back the game left at the last close; false when there is none to bring back.
  bool ResumeGame();
  // The game changed: it is saved soon, with whatever changes follow within kGameSaveDelayMs.
  void GameChanged();
  // Hands the game as it stands to the saver.
  void PutGame();

  std::unique_ptr<TDialogs> dialogs_;
  std::vector<TPlacement> placements_;
  double scale_ = 2.0 / 3.0;
  // The style of every control, its own sizes following scale_ below the usual scale. Made
  // after the controls, so that it outlives them.
  TScaledStyle* style_ = nullptr;
  QMargins fittedFrame_;
  QSize laidOutSize_;       // the window size the content was last laid out for
  bool fitting_ = false;    // the program itself is sizing the window
  bool userSized_ = false;  // the user has sized the window since the start
  QTimer* relayoutTimer_ = nullptr;
  TLibraryLocation library_;
  QString programDir_;
  bool activated_ = false;
  bool closing_ = false;
  bool listRowChangedByMouse_ = false;
  int listMenuRow_ = -1;  // the entry the list's menu was opened on

  // The game: the puzzle, the board, the marks, the history and the clock.
  TGame game_;
  TPoint GridSize_ = kInitialGridSize;
  QTimer* clockTimer_ = nullptr;
  QString solvedText_;  // what the clock shows once the player solved the puzzle
  // The game in progress, kept in a file while this window holds its lock.
  std::string gameFile_;
  std::unique_ptr<TGameFileLock> gameLock_;
  std::unique_ptr<TGameSaver> gameSaver_;
  // Changes close together are written once: the game's text is made when this fires.
  QTimer* gameSaveTimer_ = nullptr;

  // The running job.
  TJobRunner runner_;
  QTimer* searchTimer_ = nullptr;
  QPushButton* stopButton_ = nullptr;
  QPointer<QWidget> focusBeforeJob_;  // where the keyboard was when the job began
  bool showsProgressBoard_ = false;
  // A running check's progress; once shown it takes the Steps label's place of the steps.
  std::shared_ptr<TCountProgressBox> countProgress_;
  bool countProgressShown_ = false;

  // The step Hint shows, and the board it was found for: it holds while the board does.
  std::optional<TNextStep> shownStep_;
  TBoardrec stepBoard_;
  TCellMarks stepMarks_;
  // Rates a puzzle just built while the window stays free; the puzzle its rating shows for.
  TJobRunner ratingRunner_;
  std::optional<TPuzzle> ratedPuzzle_;

  // The last choice of the "New puzzle" box.
  TGeneratorSettings newPuzzleSettings_;
  int newPuzzleSeeds_ = kNewPuzzleSeeds;
};

// The steps a job's result counts, for the Steps label; -1 for a job that counts none.
inline std::int64_t JobSteps(const TSearchResult& result) { return result.steps; }
inline std::int64_t JobSteps(const TCountResult& result) { return result.nodes; }
inline std::int64_t JobSteps(const THintResult&) { return -1; }
inline std::int64_t JobSteps(const TNextStep&) { return -1; }
inline std::int64_t JobSteps(const TGeneratedPuzzle& made) { return made.checks; }

template <class R>
void TForm1::StartJob(QPushButton* stopButton, const void* owner,
                      std::function<R(TSearchControl&)> work, std::function<void(R)> finished) {
  const bool started = runner_.Start<R>(
      owner, std::move(work), [this, finished = std::move(finished)](TJobResult<R> result) {
        if (EndJob(result.Failed() ? 0 : JobSteps(result.value), result.message))
          finished(std::move(result.value));
      });
  if (started) BeginJob(stopButton);
}

}  // namespace spandle
