// TForm1's construction, start-up, event plumbing, and the moves of the puzzle between the
// grid and the core: board transfer, analysis, letter labels, name label, verification.
#include "U_Spandle3.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include "install_paths.h"
#include "library/library_file.h"
#include "puzzle/analysis.h"
#include "puzzle/grid_keys.h"
#include "qt_text.h"
#include "radio_group.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {

TForm1::TForm1(std::unique_ptr<TDialogs> dialogs, const QString& libraryDir, QWidget* parent)
    : TForm1(std::move(dialogs),
             libraryDir.isEmpty() ? LocateLibraryFor(QCoreApplication::applicationDirPath())
                                  : PortableLibrary(TextFromQ(libraryDir)),
             QCoreApplication::applicationDirPath(), parent) {}

TForm1::TForm1(std::unique_ptr<TDialogs> dialogs, const TLibraryLocation& library,
               const QString& programDir, QWidget* parent)
    : QWidget(parent),
      dialogs_(std::move(dialogs)),
      library_(library),
      programDir_(programDir),
      // A job's finisher comes back to this thread as a queued call, dropped if the window goes.
      runner_([this](std::function<void()> call) {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
      }),
      ratingRunner_([this](std::function<void()> call) {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
      }) {
  if (!dialogs_) dialogs_ = std::make_unique<TQtDialogs>(this);
  relayoutTimer_ = new QTimer(this);
  relayoutTimer_->setSingleShot(true);
  relayoutTimer_->setInterval(30);
  connect(relayoutTimer_, &QTimer::timeout, this, &TForm1::FitContent);
  CreateControls();
  CreateShortcuts();
  ConnectDesktop();

  clockTimer_ = new QTimer(this);
  clockTimer_->setInterval(250);
  connect(clockTimer_, &QTimer::timeout, this, &TForm1::ClockTick);
  clockTimer_->start();
  LoadOptions();

  searchTimer_ = new QTimer(this);
  searchTimer_->setInterval(50);
  connect(searchTimer_, &QTimer::timeout, this, &TForm1::SearchTick);

  // A selection by keyboard or mouse loads at once; a click on the entry already selected
  // loads it again. Focus arriving in the list only marks an entry as current, which selects
  // nothing and so loads nothing.
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    if (selected.isEmpty()) return;
    listRowChangedByMouse_ = QGuiApplication::mouseButtons() != Qt::NoButton;
    ListBox1Click(ListBox1->row(selected.front()));
  });
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (listRowChangedByMouse_) {
      listRowChangedByMouse_ = false;
      return;
    }
    ListBox1Click(ListBox1->row(item));
  });

  ListBox1->installEventFilter(this);
  CreateListMenu();
  CreateGridMenu();
  // The case text is the puzzle's: what the player writes there is saved with it.
  connect(CaseTextMemo, &QPlainTextEdit::textChanged, this,
          [this] { game_.EditCaseText(TextFromQ(CaseTextMemo->toPlainText())); });

  // The grid draws the game: its cells' texts and marks come from it.
  StringGrid1->CellText = [this](int column, int row) {
    const TBoardrec& board = game_.Board();
    return board.Contains(column, row) ? std::string(1, board[column][row]) : std::string();
  };
  StringGrid1->CellMarks = [this](int column, int row) { return game_.MarksAt({column, row}); };
  StringGrid1->OnKeyPress = [this](char32_t& key) { StringGrid1KeyPress(key); };
  StringGrid1->OnDblClick = [this] { StringGrid1DblClick(); };
  StringGrid1->OnDrawCell = [this](QPainter& painter, int column, int row, const QRectF& rect,
                                   bool focused) {
    StringGrid1DrawCell(painter, column, row, rect, focused);
  };
}

TForm1::~TForm1() {
  closing_ = true;
  runner_.Abandon();
  ratingRunner_.Abandon();
  if (activated_) SaveGameNow();
}

bool TForm1::event(QEvent* event) {
  const QEvent::Type type = event->type();
  // The start-up runs once the window is first shown or active, whichever comes first (without
  // a window manager it may never become active). It may show a box, which must not run
  // inside the event itself.
  if ((type == QEvent::WindowActivate || type == QEvent::Show) && !activated_)
    QTimer::singleShot(0, this, &TForm1::FormActivate);
  // Without a window manager nothing gives the new window the keyboard: it asks for it.
  if (type == QEvent::Show && !activated_)
    QTimer::singleShot(0, this, [this] { activateWindow(); });
  // Once a window manager has framed the window, the frame is known: fit again with it.
  if ((type == QEvent::Show || type == QEvent::Move) && windowHandle() &&
      windowHandle()->frameMargins() != fittedFrame_)
    QTimer::singleShot(0, this, &TForm1::FitToScreen);
  if (type == QEvent::ApplicationPaletteChange) ApplyColours();
  return QWidget::event(event);
}

void TForm1::changeEvent(QEvent* event) {
  // The clock does not count while the window is minimised.
  if (event->type() == QEvent::WindowStateChange) {
    game_.SetPaused(isMinimized());
    ClockTick();
  }
  QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // A built puzzle not in the library yet is only left when the user says so (it stays as the
  // game kept for the next start until another puzzle replaces it).
  if (activated_ && !closing_ && !LeaveBuiltPuzzle()) {
    event->ignore();
    return;
  }
  // A running job is stopped and waited for (it polls the stop request at every pause); its
  // result is dropped.
  closing_ = true;
  runner_.Abandon();
  ratingRunner_.Abandon();
  searchTimer_->stop();
  if (stopButton_) {
    QGuiApplication::restoreOverrideCursor();
    stopButton_ = nullptr;
  }
  // The game as it stands is kept for the next start, and so is the window's size.
  if (activated_) SaveGameNow();
  KeepWindowSize();
  event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (ListMenuEvent(watched, event)) return true;
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == StaticText1)
      StaticText1Click();
    else if (watched == CaseTextMemo->viewport())
      CaseTextMemoClick();
  }
  // Enter in the list loads its current entry: selects it, or loads it again when selected.
  if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    QListWidgetItem* current = ListBox1->currentItem();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current) {
      if (current->isSelected())
        ListBox1Click(ListBox1->row(current));
      else
        current->setSelected(true);
      return true;
    }
  }
  // The link line can be reached by Tab; Enter or Space opens it like a click.
  if (watched == StaticText1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) StaticText1Click();
  }
  // The case text keeps the undo keys for its own edits only: while it has none to take back
  // or make again, they go on to the board's Undo and Redo (a click to see the hint leaves the
  // keyboard here).
  if (watched == CaseTextMemo && event->type() == QEvent::ShortcutOverride) {
    const auto* press = static_cast<QKeyEvent*>(event);
    const QKeyCombination keys(press->modifiers() & ~Qt::KeypadModifier, Qt::Key(press->key()));
    const bool undo = keys == (Qt::CTRL | Qt::Key_Z);
    const bool redo = keys == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z) || keys == (Qt::CTRL | Qt::Key_Y);
    const QTextDocument* text = CaseTextMemo->document();
    if ((undo && !text->isUndoAvailable()) || (redo && !text->isRedoAvailable())) return true;
  }
  // The case text takes typing, Enter included; Alt+Enter shows the hint as a click does.
  if (watched == CaseTextMemo && event->type() == QEvent::KeyPress) {
    const auto* press = static_cast<QKeyEvent*>(event);
    if ((press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) &&
        press->modifiers().testFlag(Qt::AltModifier)) {
      CaseTextMemoClick();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::FormActivate() {
  if (activated_) return;
  activated_ = true;
  PrepareLibrary();
  ListLibrary();
  OpenGameFile();
  if (!ResumeGame()) StartDefaultPuzzle();
  // The keyboard starts in the grid, on its first blank cell, so that a letter typed goes in.
  if (const auto blank = NextEmptyCell(game_.Board(), {GridSize_.X - 1, GridSize_.Y - 1}))
    StringGrid1->SetCurrent(blank->X, blank->Y);
  StringGrid1->setFocus(Qt::OtherFocusReason);
}

void TForm1::StartDefaultPuzzle() {
  SetGridSize(GridSize_);
  BoardToGrid(DefaultPuzzleBoard());
  game_.SetName(kDefaultPuzzleName);
  game_.SetRules({true, false});
  AdvancedCheckBox->setChecked(false);
  ConsecCheckBox->setChecked(true);
  AnalysePuzzle();
  ModeGrpClick();
  StartHistory();
}

void TForm1::ListLibrary() {
  const TListResult list = ListPuzzles(LibraryPath());
  const QSignalBlocker blocker(ListBox1);
  ListBox1->clear();
  for (const std::string& name : list.names) {
    auto* item = new QListWidgetItem(ToQ(name), ListBox1);
    // The name as the file holds it, byte for byte, whatever the text shown makes of it.
    item->setData(kNameBytesRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    item->setSizeHint(QSize(0, Scaled(25)));
  }
  if (!list.message.empty()) dialogs_->message(list.message);
}

void TForm1::GridToBoard(TBoardrec& board) const {
  const TBoardrec& shown = game_.Board();
  for (int c = 0; c < GridSize_.X && c < shown.Cols() && c < board.Cols(); ++c)
    for (int r = 0; r < GridSize_.Y && r < shown.Rows() && r < board.Rows(); ++r)
      board[c][r] = shown[c][r];
}

void TForm1::BoardToGrid(const TBoardrec& board) {
  game_.SetBoard(board);
  RefreshGrid();
}

void TForm1::ClearGrid() {
  game_.Clear();
  RefreshGrid();
}

void TForm1::SetGridSize(TPoint size) {
  game_.Resize(size);
  ShowGridSize(size);
}

void TForm1::ShowGridSize(TPoint size) {
  StringGrid1->SetColCount(size.X);
  StringGrid1->SetRowCount(size.Y);
  const int m = std::max(size.X, size.Y);
  StringGrid1->SetDefaultColWidth(StringGrid1->width() / m);
  StringGrid1->SetDefaultRowHeight(StringGrid1->height() / m);
  RefreshGrid();
  StringGrid1->repaint();
}

void TForm1::RefreshGrid() {
  if (shownStep_ && !StepShown()) ClearStep();
  DropStaleRating();
  StringGrid1->CellsChanged();
}

bool TForm1::AnalysePuzzle() {
  const PuzzleAnalysis& analysis = game_.Analyse(LettersFromQ(Edit1->text()));
  if (!analysis.ok) {
    dialogs_->message(analysis.message);
    return false;
  }
  if (Mode() == TMode::Play) {
    ShowLetterLabels();
    AdvancedLbl->setVisible(game_.Rules().DiagRule);
    ExtraBlacksLbl->setVisible(game_.ExtraBlacks());
  } else {
    LetterLbl->hide();
    AvailLbl->hide();
    ExtraBlacksLbl->hide();
    AdvancedLbl->hide();
  }
  ShowPuzzleName(game_.Name());
  DropStaleRating();
  return true;
}

void TForm1::RecountUnused() {
  game_.RecountUnused();
  ShowLetterLabels();
}

void TForm1::ShowLetterLabels() {
  LetterLbl->setText(LettersToQ(LetterLabelText(game_.FillLetters())));
  LetterLbl->show();
  AvailLbl->setText(LettersToQ(AvailLabelText(game_.UnusedLetters())));
  AvailLbl->show();
}

void TForm1::ShowPuzzleName(const std::string& name) {
  // The caption and the name on lines of their own; the name itself is also shown by Label1 in
  // a size that fits its width (cut short where even the smallest size cannot hold it), and
  // whole in its tooltip.
  NameLbl->setText(QString::fromLatin1(texts::kNameCaption) + QChar('\n') + ToQ(name));
  const QString shown = ToQ(name);
  Label1->setText(shown);
  Label1->setToolTip(shown);
}

bool TForm1::VerifyBoard() {
  const TVerification verification = game_.Verify();
  if (!verification.message.empty()) dialogs_->message(verification.message);
  return verification.valid;
}

}  // namespace spandle
