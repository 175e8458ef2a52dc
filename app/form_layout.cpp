// The window's controls: kinds, captions, colours, fonts, places and tab order. The design is
// laid out at 144 pixels per inch; Qt's logical pixels are at 96, so every figure is scaled by 2/3.
#include <algorithm>

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QScreen>
#include <QValidator>

#include "U_Spandle3.h"
#include "letters_validator.h"
#include "radio_group.h"
#include "string_grid.h"
#include "texts.h"
#include "wrap_check_box.h"

namespace spandle {

namespace {

int S(int designPixels) { return (designPixels * 2 + 1) / 3; }

void Place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(S(left), S(top), S(width), S(height));
}

QFont ArialFont(int designPixels) {
  QFont font("Arial");
  font.setPixelSize(S(designPixels));
  return font;
}

void SetBackground(QWidget* widget, QColor colour, QPalette::ColorRole role = QPalette::Window) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, bool wrap) {
  auto* label = Named(new QLabel(QString::fromUtf8(text), parent), name);
  label->setWordWrap(wrap);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, const char* text, QColor background,
                         int designFont) {
  auto* memo = Named(new QPlainTextEdit(QString::fromUtf8(text), parent), name);
  SetBackground(memo, background, QPalette::Base);
  memo->setFont(ArialFont(designFont));
  return memo;
}

// A memo whose text is a set of designed lines: its font shrinks until the longest line fits,
// so that each line breaks where it was written (font metrics differ from the design's).
void FitLines(QPlainTextEdit* memo) {
  const QStringList lines = memo->toPlainText().split(QChar('\n'));
  const int room = memo->width() - memo->verticalScrollBar()->sizeHint().width() -
                   2 * memo->frameWidth() -
                   2 * static_cast<int>(memo->document()->documentMargin()) - 2;
  QFont font = memo->font();
  for (int pixels = font.pixelSize(); pixels > 8; --pixels) {
    font.setPixelSize(pixels);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest <= room) break;
  }
  memo->setFont(font);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  return Named(new QPushButton(QString::fromUtf8(caption), parent), name);
}

const QColor kCream(255, 255, 221);
const QColor kSkyBlue(166, 202, 240);

}  // namespace

void TForm1::CreateControls() {
  setWindowTitle(QString::fromUtf8(texts::kFormCaption));
  setFont(ArialFont(24));
  setFixedSize(S(1811), S(1017));
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }

  Panel1 = Named(new QFrame(this), "Panel1");
  Panel1->setGeometry(0, 0, S(1811), S(975));
  Panel1->setFont(ArialFont(22));
  Panel1->setFrameShape(QFrame::StyledPanel);

  StaticText1 = Named(new QLabel(QString::fromUtf8(texts::kLinkLine), this), "StaticText1");
  StaticText1->setGeometry(0, S(975), S(1811), S(42));
  StaticText1->setAlignment(Qt::AlignCenter);
  {
    QFont font = ArialFont(22);
    font.setBold(true);
    font.setUnderline(true);
    StaticText1->setFont(font);
    QPalette palette = StaticText1->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    StaticText1->setPalette(palette);
    StaticText1->setAutoFillBackground(true);
  }
  StaticText1->setCursor(Qt::PointingHandCursor);
  StaticText1->installEventFilter(this);

  QWidget* p = Panel1;
  Memo1 = MakeMemo(p, "Memo1", texts::kHelp, QColor(255, 255, 234), 24);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Place(Memo1, 28, 10, 742, 564);

  PermuteBtn = MakeButton(p, "PermuteBtn", texts::kPermuteCaption);
  Place(PermuteBtn, 38, 590, 372, 36);
  RecurseBtn = MakeButton(p, "RecurseBtn", texts::kRecurseCaption);
  Place(RecurseBtn, 38, 641, 372, 36);
  SaveBtn = MakeButton(p, "SaveBtn", texts::kSaveCaption);
  Place(SaveBtn, 36, 696, 374, 37);
  Label3 = MakeLabel(p, "Label3", texts::kLoadLabel, false);
  Place(Label3, 39, 748, 330, 25);
  ListBox1 = Named(new QListWidget(p), "ListBox1");
  Place(ListBox1, 36, 772, 374, 165);
  StepsLbl = MakeLabel(p, "StepsLbl", "", false);
  Place(StepsLbl, 36, 940, 734, 30);

  NameLbl = MakeLabel(p, "NameLbl", texts::kNameLabelStart, true);
  Place(NameLbl, 416, 589, 302, 28);
  // Label1 shows the name of the current puzzle under NameLbl's heading.
  Label1 = MakeLabel(p, "Label1", kDefaultPuzzleName, true);
  Place(Label1, 416, 620, 354, 34);
  Label1->setFont(ArialFont(24));
  {
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 102, 204));
    Label1->setPalette(palette);
  }

  RestartBtn = MakeButton(p, "RestartBtn", texts::kRestartCaption);
  Place(RestartBtn, 433, 657, 220, 36);
  CheckBtn = MakeButton(p, "CheckBtn", texts::kCheckCaption);
  Place(CheckBtn, 659, 657, 148, 36);
  CaseTextMemo = MakeMemo(p, "CaseTextMemo", "", kCream, 20);
  Place(CaseTextMemo, 433, 696, 344, 241);
  CaseTextMemo->hide();
  CaseTextMemo->viewport()->installEventFilter(this);

  ModeGrp = Named(new TRadioGroup("Mode", {"Play", "Build"}, 2, p), "ModeGrp");
  Place(ModeGrp, 816, 1, 256, 66);
  ModeGrp->SetItemIndex(0);

  PlayMemo = MakeMemo(p, "PlayMemo", texts::kPlayMemo, kCream, 22);
  PlayMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  {
    // The selection stays shown while the memo has no focus.
    QPalette palette = PlayMemo->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    PlayMemo->setPalette(palette);
  }
  Place(PlayMemo, 816, 76, 406, 169);
  FitLines(PlayMemo);

  LetterLbl = MakeLabel(p, "LetterLbl", texts::kLetterLabelStart, true);
  Place(LetterLbl, 817, 268, 408, 57);
  AvailLbl = MakeLabel(p, "AvailLbl", texts::kAvailLabelStart, true);
  Place(AvailLbl, 817, 350, 416, 57);
  ExtraBlacksLbl = MakeLabel(p, "ExtraBlacksLbl", texts::kExtraBlacks, true);
  SetBackground(ExtraBlacksLbl, kCream);
  ExtraBlacksLbl->setFont(ArialFont(22));
  Place(ExtraBlacksLbl, 809, 425, 405, 95);
  ExtraBlacksLbl->hide();
  AdvancedLbl = MakeLabel(p, "AdvancedLbl", texts::kAdvanced, true);
  SetBackground(AdvancedLbl, kCream);
  AdvancedLbl->setFont(ArialFont(22));
  Place(AdvancedLbl, 817, 536, 405, 95);
  AdvancedLbl->hide();

  StringGrid1 = Named(new TStringGrid(p), "StringGrid1");
  Place(StringGrid1, 830, 645, 291, 289);
  StringGrid1->setFont(ArialFont(40));
  StringGrid1->SetDefaultColWidth(S(56));
  StringGrid1->SetDefaultRowHeight(S(56));

  HintBtn = MakeButton(p, "HintBtn", texts::kHintCaption);
  Place(HintBtn, 1238, 20, 260, 36);
  InstantBtn = MakeButton(p, "InstantBtn", texts::kInstantCaption);
  Place(InstantBtn, 1238, 71, 260, 36);

  BuildPanel = Named(new QFrame(p), "BuildPanel");
  Place(BuildPanel, 1238, 216, 531, 682);
  SetBackground(BuildPanel, kSkyBlue);
  BuildPanel->setFrameShape(QFrame::StyledPanel);
  BuildPanel->hide();

  QWidget* b = BuildPanel;
  BuildMemo = MakeMemo(b, "BuildMemo", texts::kBuildMemo, kCream, 22);
  BuildMemo->setReadOnly(true);
  Place(BuildMemo, 43, 18, 470, 191);
  FitLines(BuildMemo);
  ColGrp = Named(new TRadioGroup("Columns", {"3", "4", "5"}, 3, b), "ColGrp");
  Place(ColGrp, 56, 222, 168, 63);
  ColGrp->SetItemIndex(1);
  RowGrp = Named(new TRadioGroup("Rows", {"3", "4", "5"}, 3, b), "RowGrp");
  Place(RowGrp, 244, 214, 168, 61);
  RowGrp->SetItemIndex(1);
  Label2 = MakeLabel(b, "Label2", texts::kLettersToUse, false);
  Place(Label2, 54, 278, 131, 25);
  Edit1 = Named(new QLineEdit(QString::fromUtf8(kDefaultLetters), b), "Edit1");
  Edit1->setValidator(new TLettersValidator(Edit1));
  Place(Edit1, 54, 306, 435, 33);
  ConsecCheckBox = Named(new TWrapCheckBox(QString::fromUtf8(texts::kConsecBox), b), "ConsecCheckBox");
  Place(ConsecCheckBox, 60, 361, 461, 77);
  ConsecCheckBox->setChecked(true);
  AdvancedCheckBox =
      Named(new TWrapCheckBox(QString::fromUtf8(texts::kAdvancedBox), b), "AdvancedCheckBox");
  Place(AdvancedCheckBox, 52, 441, 461, 77);
  BuldDoneBtn = MakeButton(b, "BuldDoneBtn", texts::kBuildDoneCaption);
  Place(BuldDoneBtn, 62, 528, 242, 38);
  BuildCheckBtn = MakeButton(b, "BuildCheckBtn", texts::kCheckCaption);
  Place(BuildCheckBtn, 320, 528, 180, 38);

  SetTabOrder();
}

void TForm1::SetTabOrder() {
  const QWidget* order[] = {StaticText1, PermuteBtn, Memo1,    StringGrid1, RecurseBtn,
                            InstantBtn,  HintBtn,    RestartBtn, CheckBtn,  ModeGrp,
                            ColGrp,      RowGrp,     BuldDoneBtn, BuildCheckBtn, Edit1,
                            AdvancedCheckBox, BuildMemo, ConsecCheckBox, SaveBtn, ListBox1,
                            PlayMemo,    CaseTextMemo};
  for (size_t i = 0; i + 1 < std::size(order); ++i)
    QWidget::setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
  StaticText1->setFocusPolicy(Qt::TabFocus);
}

}  // namespace spandle
