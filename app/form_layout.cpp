// The window's controls: kinds, captions, colours, fonts, places, handlers and tab order, in
// tables of one line per control. Places and fonts are in designed pixels, laid out at 144 per
// inch; LayOut scales them to the screen (2/3 at Qt's 96 logical pixels per inch, less where
// the screen is too small for the window).
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "U_Spandle3.h"
#include "desktop_identity.h"
#include "fit_label.h"
#include "letters_validator.h"
#include "link_label.h"
#include "radio_group.h"
#include "scaled_style.h"
#include "screen_fit.h"
#include "string_grid.h"
#include "texts.h"
#include "wrap_check_box.h"

namespace spandle {

namespace {

// The window's client area and the strip of the link line under Panel1, in designed pixels.
constexpr int kDesignWidth = 1811;
constexpr int kPanelHeight = 975;
constexpr int kLinkHeight = 42;
constexpr int kDesignHeight = kPanelHeight + kLinkHeight;
// Room left for a window manager's frame until the real one is known.
const QMargins kFrameReserve(4, 32, 4, 4);
// Where the window's size is kept between starts (once the user has sized it).
constexpr const char* kWindowSizeKey = "Window/Size";
constexpr const char* kWindowMaximizedKey = "Window/Maximized";

constexpr QRgb kCream = 0xFFFFFFDD;         // RGB(255, 255, 221)
constexpr QRgb kHelpCream = 0xFFFFFFEA;     // RGB(255, 255, 234)
constexpr QRgb kSkyBlue = 0xFFA6CAF0;       // RGB(166, 202, 240)
constexpr QRgb kInk = 0xFF000000;           // the text on every fixed background
constexpr QRgb kLockedInk = 0xFF505A64;     // the same, greyed while a job runs
constexpr QRgb kLinkBlue = 0xFF0000FF;      // the link line on a light window
constexpr QRgb kHotLight = 0xFF0066CC;      // the current name on a light window
constexpr QRgb kPaleLinkBlue = 0xFF8AB4FF;  // both on a dark window
constexpr QRgb kNone = 0;

enum class TParent { Window, Panel, Build };

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QString Text(const char* text) { return QString::fromUtf8(text); }

void SetColours(QWidget* widget, QPalette::ColorRole backgroundRole, QRgb background,
                QPalette::ColorRole inkRole, QRgb ink) {
  QPalette palette = widget->palette();
  if (background != kNone) {
    palette.setColor(backgroundRole, QColor::fromRgb(background));
    widget->setAutoFillBackground(backgroundRole == QPalette::Window);
  }
  if (ink != kNone) palette.setColor(inkRole, QColor::fromRgb(ink));
  widget->setPalette(palette);
}

bool IsDark(const QColor& colour) { return colour.lightness() < 128; }

// The smallest font a memo of designed lines shrinks to, in logical pixels.
constexpr int kSmallestLinesFont = 4;

// A memo whose text is a set of designed lines: its font shrinks until the longest line fits
// beside the scroll bar, so that each line breaks where it was written (font metrics differ
// from the design's, and on a small screen the window's scale rounds its fonts up).
void FitLines(QPlainTextEdit* memo) {
  const QStringList lines = memo->toPlainText().split(QChar('\n'));
  const int room = memo->width() - memo->verticalScrollBar()->sizeHint().width() -
                   2 * memo->frameWidth() -
                   2 * static_cast<int>(memo->document()->documentMargin()) - 2;
  QFont font = memo->font();
  for (int pixels = font.pixelSize(); pixels > kSmallestLinesFont; --pixels) {
    font.setPixelSize(pixels);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest <= room) break;
  }
  memo->setFont(font);
}

}  // namespace

void TForm1::Place(QWidget* widget, TDesignRect rect, int fontPixels) {
  placements_.push_back({widget, rect, fontPixels});
}

QWidget* TForm1::ParentOf(int parent) const {
  switch (static_cast<TParent>(parent)) {
    case TParent::Window: return const_cast<TForm1*>(this);
    case TParent::Panel: return Panel1;
    case TParent::Build: return BuildPanel;
  }
  return Panel1;
}

void TForm1::CreateControls() {
  setWindowTitle(Text(texts::kFormCaption));
  Panel1 = Named(new QFrame(this), "Panel1");
  Panel1->setFrameShape(QFrame::StyledPanel);
  Place(Panel1, {0, 0, kDesignWidth, kPanelHeight}, 22);
  BuildPanel = Named(new QFrame(Panel1), "BuildPanel");
  BuildPanel->setFrameShape(QFrame::StyledPanel);
  Place(BuildPanel, {1238, 216, 531, 682}, 0);
  CreateChoices();
  CreateButtons();
  CreateMemos();
  CreateLabels();
  CreateOtherControls();
  SetTabOrder();
  ApplyColours();
  style_ = new TScaledStyle;
  style_->setParent(this);
  FitToScreen();
}

void TForm1::CreateChoices() {
  constexpr auto P = static_cast<int>(TParent::Panel), B = static_cast<int>(TParent::Build);
  struct TGroupRow {
    TRadioGroup* TForm1::*control;
    const char* name;
    const char* title;
    const char* items;  // separated by '|'
    int columns, selected, parent;
    TDesignRect place;
    void (TForm1::*changed)();
  };
  // The rows of the layout tables stay one control a line.
  // clang-format off
  static const TGroupRow groups[] = {
      {&TForm1::ModeGrp, "ModeGrp", "Mode", "Play|Build", 2, 0, P, {816, 1, 256, 66}, &TForm1::ModeGrpClick},
      {&TForm1::ColGrp, "ColGrp", "Columns", "3|4|5", 3, 1, B, {56, 222, 168, 63}, &TForm1::sizeGrpClick},
      {&TForm1::RowGrp, "RowGrp", "Rows", "3|4|5", 3, 1, B, {244, 214, 168, 61}, &TForm1::sizeGrpClick},
  };
  for (const TGroupRow& row : groups) {
    auto* group = Named(new TRadioGroup(Text(row.title), Text(row.items).split(QChar('|')),
                                        row.columns, ParentOf(row.parent)),
                        row.name);
    group->SetItemIndex(row.selected);
    Place(group, row.place, 0);
    connect(group, &TRadioGroup::Changed, this, row.changed);
    this->*row.control = group;
  }

  struct TBoxRow {
    QCheckBox* TForm1::*control;
    const char* name;
    const char* caption;
    bool checked;
    TDesignRect place;
    void (TForm1::*toggled)();
  };
  static const TBoxRow boxes[] = {
      {&TForm1::ConsecCheckBox, "ConsecCheckBox", texts::kConsecBox, true, {60, 361, 461, 77}, &TForm1::ConsecCheckBoxClick},
      {&TForm1::AdvancedCheckBox, "AdvancedCheckBox", texts::kAdvancedBox, false, {52, 441, 461, 77}, &TForm1::AdvancedCheckBoxClick},
  };
  for (const TBoxRow& row : boxes) {
    auto* box = Named(new TWrapCheckBox(Text(row.caption), BuildPanel), row.name);
    box->setChecked(row.checked);
    Place(box, row.place, 0);
    connect(box, &QCheckBox::toggled, this, row.toggled);
    this->*row.control = box;
  }
  // The player's options, beside the marks.
  static const TBoxRow options[] = {
      {&TForm1::AutoMarksCheckBox, "AutoMarksCheckBox", texts::kAutoMarksBox, false, {1238, 220, 531, 36}, &TForm1::AutoMarksCheckBoxClick},
      {&TForm1::ConflictsCheckBox, "ConflictsCheckBox", texts::kConflictsBox, false, {1238, 258, 531, 36}, &TForm1::ConflictsCheckBoxClick},
  };
  for (const TBoxRow& row : options) {
    auto* box = Named(new TWrapCheckBox(Text(row.caption), ParentOf(static_cast<int>(TParent::Panel))), row.name);
    box->setChecked(row.checked);
    Place(box, row.place, 0);
    connect(box, &QCheckBox::toggled, this, row.toggled);
    this->*row.control = box;
  }
}

void TForm1::CreateButtons() {
  constexpr auto P = static_cast<int>(TParent::Panel), B = static_cast<int>(TParent::Build);
  struct TButtonRow {
    QPushButton* TForm1::*control;
    const char* name;
    const char* caption;
    int parent;
    TDesignRect place;
    void (TForm1::*click)();
  };
  static const TButtonRow buttons[] = {
      {&TForm1::PermuteBtn, "PermuteBtn", texts::kPermuteCaption, P, {38, 590, 372, 36}, &TForm1::PermuteBtnClick},
      {&TForm1::RecurseBtn, "RecurseBtn", texts::kRecurseCaption, P, {38, 641, 372, 36}, &TForm1::RecurseBtnClick},
      {&TForm1::SaveBtn, "SaveBtn", texts::kSaveCaption, P, {36, 696, 374, 37}, &TForm1::SaveBtnClick},
      {&TForm1::RestartBtn, "RestartBtn", texts::kRestartCaption, P, {433, 657, 220, 36}, &TForm1::RestartBtnPressed},
      {&TForm1::CheckBtn, "CheckBtn", texts::kCheckCaption, P, {659, 657, 148, 36}, &TForm1::CheckBtnClick},
      {&TForm1::HintBtn, "HintBtn", texts::kHintCaption, P, {1238, 20, 260, 36}, &TForm1::HintBtnClick},
      {&TForm1::InstantBtn, "InstantBtn", texts::kInstantCaption, P, {1238, 71, 260, 36}, &TForm1::InstantBtnClick},
      {&TForm1::UndoBtn, "UndoBtn", texts::kUndoCaption, P, {1238, 122, 127, 36}, &TForm1::UndoBtnClick},
      {&TForm1::RedoBtn, "RedoBtn", texts::kRedoCaption, P, {1371, 122, 127, 36}, &TForm1::RedoBtnClick},
      {&TForm1::NewPuzzleBtn, "NewPuzzleBtn", texts::kNewPuzzleCaption, P, {1510, 20, 259, 36}, &TForm1::NewPuzzleBtnClick},
      {&TForm1::EnterCodeBtn, "EnterCodeBtn", texts::kEnterCodeCaption, P, {1510, 71, 259, 36}, &TForm1::EnterCodeBtnClick},
      {&TForm1::CopyCodeBtn, "CopyCodeBtn", texts::kCopyCodeCaption, P, {1510, 122, 259, 36}, &TForm1::CopyCodeBtnClick},
      {&TForm1::MarkBtn, "MarkBtn", texts::kMarkCaption, P, {1238, 173, 260, 36}, &TForm1::MarkBtnClick},
      {&TForm1::FillMarksBtn, "FillMarksBtn", texts::kFillMarksCaption, P, {1510, 173, 259, 36}, &TForm1::FillMarksBtnClick},
      {&TForm1::EditPuzzleBtn, "EditPuzzleBtn", texts::kEditPuzzleCaption, P, {1238, 347, 260, 36}, &TForm1::EditPuzzleBtnClick},
      {&TForm1::PrintBtn, "PrintBtn", texts::kPrintCaption, P, {1238, 575, 260, 36}, &TForm1::PrintBtnClick},
      {&TForm1::ExportBtn, "ExportBtn", texts::kExportCaption, P, {1510, 575, 259, 36}, &TForm1::ExportBtnClick},
      {&TForm1::BuldDoneBtn, "BuldDoneBtn", texts::kBuildDoneCaption, B, {62, 528, 242, 38}, &TForm1::BuildDoneBtnClick},
      {&TForm1::BuildCheckBtn, "BuildCheckBtn", texts::kCheckCaption, B, {320, 528, 180, 38}, &TForm1::CheckBtnClick},
  };
  for (const TButtonRow& row : buttons) {
    auto* button = Named(new QPushButton(Text(row.caption), ParentOf(row.parent)), row.name);
    Place(button, row.place, 0);
    connect(button, &QPushButton::clicked, this, row.click);
    this->*row.control = button;
  }
  // Undo, Redo and Hint are clicked between letters: a click leaves the keyboard where it was
  // (the grid, at the cell that changed or the next blank one), so that the next letter or space
  // goes there and does not press the button again. Tab still reaches them.
  for (QPushButton* button : {UndoBtn, RedoBtn, HintBtn, MarkBtn, FillMarksBtn})
    button->setFocusPolicy(Qt::TabFocus);
  MarkBtn->setCheckable(true);
  MarkBtn->setToolTip(Text(texts::kMarkTip));
  FillMarksBtn->setToolTip(Text(texts::kFillMarksTip));
  EditPuzzleBtn->setToolTip(Text(texts::kEditPuzzleTip));
  PrintBtn->setToolTip(Text(texts::kPrintTip));
  ExportBtn->setToolTip(Text(texts::kExportTip));
}

void TForm1::CreateMemos() {
  constexpr auto P = static_cast<int>(TParent::Panel), B = static_cast<int>(TParent::Build);
  // Memos: font 0 takes the parent's. Each memo lets Tab move the focus on.
  struct TMemoRow {
    QPlainTextEdit* TForm1::*control;
    const char* name;
    const char* text;
    int parent;
    TDesignRect place;
    QRgb background;
    int font;
    bool readOnly, scrollBar, designedLines, visible;
  };
  static const TMemoRow memos[] = {
      {&TForm1::Memo1, "Memo1", texts::kHelp, P, {28, 10, 742, 564}, kHelpCream, 24, true, true, false, true},
      {&TForm1::CaseTextMemo, "CaseTextMemo", "", P, {433, 696, 344, 241}, kCream, 20, false, false, false, false},
      {&TForm1::PlayMemo, "PlayMemo", texts::kPlayMemo, P, {816, 76, 406, 169}, kCream, 22, true, true, true, true},
      {&TForm1::BuildMemo, "BuildMemo", texts::kBuildMemo, B, {43, 18, 470, 191}, kCream, 22, true, false, true, true},
  };
  for (const TMemoRow& row : memos) {
    auto* memo = Named(new QPlainTextEdit(Text(row.text), ParentOf(row.parent)), row.name);
    memo->setReadOnly(row.readOnly);
    memo->setTabChangesFocus(true);
    if (row.scrollBar) memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text wraps at the memo's width: never anything to scroll sideways.
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setProperty("designedLines", row.designedLines);
    memo->setProperty("background", row.background);
    memo->setVisible(row.visible);
    Place(memo, row.place, row.font);
    this->*row.control = memo;
  }
  CaseTextMemo->viewport()->installEventFilter(this);
  CaseTextMemo->installEventFilter(this);
  // The selection stays shown while the memo has no focus.
  QPalette playPalette = PlayMemo->palette();
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    playPalette.setColor(QPalette::Inactive, role, playPalette.color(QPalette::Active, role));
  PlayMemo->setPalette(playPalette);
}

void TForm1::CreateLabels() {
  constexpr auto P = static_cast<int>(TParent::Panel), B = static_cast<int>(TParent::Build);
  // Labels: font 0 takes the parent's; `fit` shrinks the font until the text fits, down to
  // `smallest` designed pixels.
  struct TLabelRow {
    QLabel* TForm1::*control;
    const char* name;
    const char* text;
    int parent;
    TDesignRect place;
    int font;
    bool wrap, fit;
    int smallest;
    QRgb background;
    bool visible;
  };
  static const TLabelRow labels[] = {
      {&TForm1::Label3, "Label3", texts::kLoadLabel, P, {39, 748, 330, 25}, 0, false, true, 12, kNone, true},
      {&TForm1::StepsLbl, "StepsLbl", "", P, {36, 940, 734, 30}, 0, false, true, 12, kNone, true},
      {&TForm1::NameLbl, "NameLbl", texts::kNameLabelStart, P, {416, 589, 302, 28}, 0, true, false, 0, kNone, true},
      // Label1 shows the name of the current puzzle under NameLbl's heading.
      {&TForm1::Label1, "Label1", kDefaultPuzzleName, P, {416, 620, 354, 34}, 24, false, true, 16, kNone, true},
      {&TForm1::LetterLbl, "LetterLbl", texts::kLetterLabelStart, P, {817, 268, 408, 57}, 0, true, true, 12, kNone, true},
      {&TForm1::AvailLbl, "AvailLbl", texts::kAvailLabelStart, P, {817, 350, 416, 57}, 0, true, true, 12, kNone, true},
      {&TForm1::ExtraBlacksLbl, "ExtraBlacksLbl", texts::kExtraBlacks, P, {809, 425, 405, 95}, 22, true, true, 12, kCream, false},
      {&TForm1::AdvancedLbl, "AdvancedLbl", texts::kAdvanced, P, {817, 536, 405, 95}, 22, true, true, 12, kCream, false},
      {&TForm1::Label2, "Label2", texts::kLettersToUse, B, {54, 278, 131, 25}, 0, false, true, 12, kNone, true},
      {&TForm1::ClockLbl, "ClockLbl", texts::kClockStart, P, {1238, 302, 531, 30}, 0, false, true, 12, kNone, true},
      {&TForm1::HintLbl, "HintLbl", "", P, {1238, 395, 531, 165}, 0, true, false, 0, kNone, true},
  };
  // clang-format on
  for (const TLabelRow& row : labels) {
    QLabel* label = row.fit ? new TFitLabel(Text(row.text), ParentOf(row.parent))
                            : new QLabel(Text(row.text), ParentOf(row.parent));
    Named(label, row.name);
    label->setWordWrap(row.wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setProperty("background", row.background);
    label->setProperty("smallestFont", row.smallest);
    label->setVisible(row.visible);
    Place(label, row.place, row.font);
    this->*row.control = label;
  }
}

void TForm1::CreateOtherControls() {
  StaticText1 = Named(new TLinkLabel(Text(texts::kLinkLine), this), "StaticText1");
  StaticText1->setAlignment(Qt::AlignCenter);
  StaticText1->setAutoFillBackground(true);
  StaticText1->setCursor(Qt::PointingHandCursor);
  StaticText1->installEventFilter(this);
  Place(StaticText1, {0, kPanelHeight, kDesignWidth, kLinkHeight}, 22);

  ListBox1 = Named(new QListWidget(Panel1), "ListBox1");
  Place(ListBox1, {36, 772, 374, 165}, 0);

  StringGrid1 = Named(new TStringGrid(Panel1), "StringGrid1");
  Place(StringGrid1, {830, 645, 291, 289}, 40);

  Edit1 = Named(new QLineEdit(Text(kDefaultLetters), BuildPanel), "Edit1");
  Edit1->setValidator(new TLettersValidator(Edit1));
  Place(Edit1, {54, 306, 435, 33}, 0);
  BuildPanel->hide();
}

int TForm1::Scaled(int designPixels) const { return static_cast<int>(designPixels * scale_ + 0.5); }

void TForm1::LayOut(double scale) {
  scale_ = scale;
  QFont windowFont("Arial");
  windowFont.setPixelSize(Scaled(24));
  setFont(windowFont);
  // The window may be made larger (or maximised) and smaller down to the smallest scale; the
  // content is drawn at the largest scale that fits it, centred.
  setMinimumSize(static_cast<int>(kDesignWidth * kSmallestScale + 0.5),
                 static_cast<int>(kDesignHeight * kSmallestScale + 0.5));
  const QPoint offset(std::max(0, (width() - Scaled(kDesignWidth)) / 2),
                      std::max(0, (height() - Scaled(kDesignHeight)) / 2));
  // The style's own sizes follow the window below its usual scale (2/3 at 96 dpi); set again, it
  // makes every control measure itself anew.
  style_->SetFactor(scale / (2.0 / 3.0));
  for (QWidget* control : findChildren<QWidget*>()) control->setStyle(style_);
  for (const TPlacement& placed : placements_) {
    const TDesignRect& r = placed.rect;
    const QPoint shift = placed.widget->parentWidget() == this ? offset : QPoint();
    placed.widget->setGeometry(Scaled(r.left) + shift.x(), Scaled(r.top) + shift.y(),
                               Scaled(r.width), Scaled(r.height));
    if (placed.fontPixels > 0) {
      QFont font("Arial");
      font.setPixelSize(Scaled(placed.fontPixels));
      font.setBold(placed.widget == StaticText1);
      font.setUnderline(placed.widget == StaticText1);
      placed.widget->setFont(font);
    }
    if (auto* label = qobject_cast<TFitLabel*>(placed.widget))
      label->SetMinimumPixelSize(Scaled(label->property("smallestFont").toInt()));
  }
  // The memos' margins inside their frames: 4 pixels at the usual scale.
  for (QPlainTextEdit* memo : {Memo1, CaseTextMemo, PlayMemo, BuildMemo})
    memo->document()->setDocumentMargin(std::max(1, Scaled(6)));
  for (QPlainTextEdit* memo : {PlayMemo, BuildMemo})
    if (memo->property("designedLines").toBool()) FitLines(memo);
  for (int row = 0; row < ListBox1->count(); ++row)
    ListBox1->item(row)->setSizeHint(QSize(0, Scaled(25)));
  // The cells follow the grid's size; before the start-up sizes them they are 56 pixels.
  const int cells = std::max(StringGrid1->ColCount(), StringGrid1->RowCount());
  StringGrid1->SetDefaultColWidth(activated_ ? StringGrid1->width() / cells : Scaled(56));
  StringGrid1->SetDefaultRowHeight(activated_ ? StringGrid1->height() / cells : Scaled(56));
}

void TForm1::FitToScreen() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    LayOut(2.0 / 3.0);
    return;
  }
  // The frame is known once a window manager has framed the window; until then room is kept.
  QMargins frame = kFrameReserve;
  if (windowHandle() && isVisible()) frame = windowHandle()->frameMargins();
  const QRect area = screen->availableGeometry();
  const QSize design(kDesignWidth, kDesignHeight);
  double scale = FitScale(design, area, frame, screen->logicalDotsPerInch() / 144.0);
  QSize size(static_cast<int>(kDesignWidth * scale + 0.5),
             static_cast<int>(kDesignHeight * scale + 0.5));
  // The size the user gave the window last time, where it still fits this screen.
  const auto settings = OptionSettings();
  const QSize kept = settings->value(kWindowSizeKey).toSize();
  if (kept.isValid() && SizeFits(kept, frame, area) && kept.width() >= minimumWidth() &&
      kept.height() >= minimumHeight()) {
    size = kept;
    scale = ScaleForSize(design, kept);
  }
  {
    const QScopedValueRollback<bool> fitting(fitting_, true);
    if (isMaximized())
      size = this->size();
    else
      resize(size);
    if (placements_.empty() || scale != scale_ || size != laidOutSize_)
      LayOut(ScaleForSize(design, size));
    laidOutSize_ = size;
  }
  fittedFrame_ = frame;
  if (!isMaximized()) {
    const QSize frameSize(width() + frame.left() + frame.right(),
                          height() + frame.top() + frame.bottom());
    move(FramePosition(frameSize, area));
  }
  if (!activated_ && settings->value(kWindowMaximizedKey, false).toBool())
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitting_ || placements_.empty()) return;
  // Made larger, smaller or maximised by the user: the content follows once the size settles.
  userSized_ = true;
  relayoutTimer_->start();
}

void TForm1::FitContent() {
  if (size() == laidOutSize_) return;
  const QScopedValueRollback<bool> fitting(fitting_, true);
  LayOut(ScaleForSize({kDesignWidth, kDesignHeight}, size()));
  laidOutSize_ = size();
}

void TForm1::KeepWindowSize() {
  if (!userSized_) return;
  const auto settings = OptionSettings();
  settings->setValue(kWindowMaximizedKey, isMaximized());
  if (!isMaximized()) settings->setValue(kWindowSizeKey, size());
}

void TForm1::ApplyColours() {
  // Whatever the desktop's theme, text on a designed background is black.
  for (QPlainTextEdit* memo : {Memo1, CaseTextMemo, PlayMemo, BuildMemo})
    SetColours(memo, QPalette::Base, memo->property("background").toUInt(), QPalette::Text, kInk);
  for (QLabel* label : {ExtraBlacksLbl, AdvancedLbl})
    SetColours(label, QPalette::Window, label->property("background").toUInt(),
               QPalette::WindowText, kInk);
  SetColours(BuildPanel, QPalette::Window, kSkyBlue, QPalette::WindowText, kInk);
  SetColours(BuildPanel, QPalette::Window, kSkyBlue, QPalette::ButtonText, kInk);
  {
    // Locked during a job, the panel's controls are greyed, still readable on the sky blue.
    QPalette locked = BuildPanel->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
      locked.setColor(QPalette::Disabled, role, QColor::fromRgb(kLockedInk));
    BuildPanel->setPalette(locked);
  }
  // Text in a designed colour on the theme's background: a paler blue where that is dark.
  const bool dark = IsDark(QGuiApplication::palette().color(QPalette::Window));
  SetColours(StaticText1, QPalette::Window, kNone, QPalette::WindowText,
             dark ? kPaleLinkBlue : kLinkBlue);
  SetColours(Label1, QPalette::Window, kNone, QPalette::WindowText,
             dark ? kPaleLinkBlue : kHotLight);
  StringGrid1->UseDesignedColours();
}

void TForm1::SetTabOrder() {
  QWidget* const order[] = {StaticText1,       PermuteBtn,    Memo1,
                            StringGrid1,       RecurseBtn,    InstantBtn,
                            HintBtn,           UndoBtn,       RedoBtn,
                            NewPuzzleBtn,      EnterCodeBtn,  CopyCodeBtn,
                            MarkBtn,           FillMarksBtn,  AutoMarksCheckBox,
                            ConflictsCheckBox, EditPuzzleBtn, PrintBtn,
                            ExportBtn,         RestartBtn,    CheckBtn,
                            ModeGrp,           ColGrp,        RowGrp,
                            BuldDoneBtn,       BuildCheckBtn, Edit1,
                            AdvancedCheckBox,  BuildMemo,     ConsecCheckBox,
                            SaveBtn,           ListBox1,      PlayMemo,
                            CaseTextMemo};
  for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
  StaticText1->setFocusPolicy(Qt::TabFocus);
}

}  // namespace spandle
