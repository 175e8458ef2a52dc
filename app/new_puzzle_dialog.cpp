// The "New puzzle" box: one row per choice, each reachable by its underlined letter, and a
// Generate button that stays usable; a choice the generator cannot make is named under the
// rows instead of closing the box.
#include "new_puzzle_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "qt_text.h"
#include "texts.h"

namespace spandle {

namespace {

// The puzzle number: up to 19 digits, so that every one fits the generator's 64 bits.
constexpr int kNumberDigits = 19;

// Items keep the order they are listed in, and the rest of the dialog works with that index rather
// than the text, so reordering a list changes what a choice means.
QComboBox* Choices(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const char* item : items) box->addItem(QString::fromUtf8(item));
  return box;
}

QLabel* WrappedLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// The offered values go in before the signals are connected, so ShowChoice, which reads every
// field, does not run on a half-filled box. That is why it is called once by hand afterwards.
TNewPuzzleDialog::TNewPuzzleDialog(const TGeneratorSettings& offered, QWidget* parent)
    : QDialog(parent), word_(offered.word) {
  setWindowTitle(QString::fromUtf8(texts::kNewPuzzleCaption));
  setObjectName("NewPuzzleDialog");
  CreateFields();
  LayOut();
  ShowOffered(offered);
  for (QComboBox* box : {ColumnsBox, RowsBox, RulesBox, LettersBox, LevelBox})
    connect(box, &QComboBox::currentIndexChanged, this, &TNewPuzzleDialog::ShowChoice);
  connect(SurplusBox, &QCheckBox::toggled, this, &TNewPuzzleDialog::ShowChoice);
  connect(NumberEdit, &QLineEdit::textChanged, this, &TNewPuzzleDialog::ShowChoice);
  ShowChoice();
  ColumnsBox->setFocus();
}

// Made in the order the Tab key goes through them.
void TNewPuzzleDialog::CreateFields() {
  // The index plus kMinSide is the side, so the list has to start at kMinSide and rise by one up
  // to kMaxSide.
  ColumnsBox = Choices(this, "ColumnsBox", {"3", "4", "5"});
  RowsBox = Choices(this, "RowsBox", {"3", "4", "5"});
  // The indexes of RulesBox and LettersBox are cast to TRuleChoice and TLetterStyle, so both lists
  // have to follow the order of those enums' values.
  RulesBox = Choices(this, "RulesBox", {texts::kRuleConsec, texts::kRuleLines, texts::kRuleBoth});
  LettersBox = Choices(this, "LettersBox",
                       {texts::kLettersDistinct, texts::kLettersRepeated, texts::kLettersWord});
  SurplusBox = new QCheckBox(QString::fromUtf8(texts::kSurplusBox), this);
  SurplusBox->setObjectName("SurplusBox");
  LevelBox = Choices(this, "LevelBox", {texts::kLevel1, texts::kLevel2, texts::kLevel3});
  LevelLbl = WrappedLabel(this, "LevelLbl");
  NumberEdit = new QLineEdit(this);
  NumberEdit->setObjectName("NumberEdit");
  // Typing is held to 19 digits, at most 9,999,999,999,999,999,999, which is below the unsigned
  // 64-bit limit of 18,446,744,073,709,551,615. The field can still be emptied, which ShowChoice
  // reports.
  NumberEdit->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QString("[0-9]{1,%1}").arg(kNumberDigits)), NumberEdit));
  NumberEdit->setToolTip(QString::fromUtf8(texts::kNumberTip));
  ProblemLbl = WrappedLabel(this, "ProblemLbl");
  QPalette palette = ProblemLbl->palette();
  palette.setColor(QPalette::WindowText, QColor(170, 0, 0));
  ProblemLbl->setPalette(palette);
}

void TNewPuzzleDialog::LayOut() {
  auto* size = new QHBoxLayout;
  size->addWidget(ColumnsBox);
  auto* by = new QLabel(QString::fromUtf8(texts::kSizeBy), this);
  by->setBuddy(RowsBox);
  size->addWidget(by);
  size->addWidget(RowsBox);
  size->addStretch();

  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8(texts::kSizeRow), size);
  form->addRow(QString::fromUtf8(texts::kRulesRow), RulesBox);
  form->addRow(QString::fromUtf8(texts::kLettersRow), LettersBox);
  form->addRow(QString(), SurplusBox);
  form->addRow(QString::fromUtf8(texts::kLevelRow), LevelBox);
  form->addRow(QString(), LevelLbl);
  form->addRow(QString::fromUtf8(texts::kNumberRow), NumberEdit);
  // The size row's label leads to the columns.
  if (auto* label = qobject_cast<QLabel*>(form->labelForField(size))) label->setBuddy(ColumnsBox);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  GenerateBtn =
      buttons->addButton(QString::fromUtf8(texts::kGenerateCaption), QDialogButtonBox::AcceptRole);
  GenerateBtn->setObjectName("GenerateBtn");
  GenerateBtn->setDefault(true);
  // accept is virtual, so this connection reaches the override below, which can refuse to close
  // the box.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(ProblemLbl);
  layout->addWidget(buttons);
}

// The inverse of Settings. Sizes and level are clamped to what the boxes list: an offered level of
// 5 becomes 3 and selects index 2. Rules and style are cast unclamped, so they have to be values
// the boxes list.
void TNewPuzzleDialog::ShowOffered(const TGeneratorSettings& offered) {
  ColumnsBox->setCurrentIndex(std::clamp(offered.cols, kMinSide, kMaxSide) - kMinSide);
  RowsBox->setCurrentIndex(std::clamp(offered.rows, kMinSide, kMaxSide) - kMinSide);
  RulesBox->setCurrentIndex(static_cast<int>(offered.rules));
  LettersBox->setCurrentIndex(static_cast<int>(offered.style));
  SurplusBox->setChecked(offered.surplusBlanks);
  LevelBox->setCurrentIndex(std::clamp(offered.level, 1, 3) - 1);
  NumberEdit->setText(QString::number(offered.seed));
}

TGeneratorSettings TNewPuzzleDialog::Settings() const {
  TGeneratorSettings settings;
  settings.cols = ColumnsBox->currentIndex() + kMinSide;
  settings.rows = RowsBox->currentIndex() + kMinSide;
  settings.rules = static_cast<TRuleChoice>(RulesBox->currentIndex());
  settings.style = static_cast<TLetterStyle>(LettersBox->currentIndex());
  settings.surplusBlanks = SurplusBox->isChecked();
  // For the other letter styles the word keeps its default, while word_ stays in the dialog and is
  // used again if Word is chosen later.
  if (settings.style == TLetterStyle::Word) settings.word = word_;
  settings.level = LevelBox->currentIndex() + 1;
  const std::string digits = TextFromQ(NumberEdit->text());
  // With no digits from_chars fails and leaves seed at 0, the same result as a typed 0; ShowChoice
  // therefore tests for empty text before it calls Settings.
  std::uint64_t seed = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), seed);
  settings.seed = seed;
  return settings;
}

void TNewPuzzleDialog::ShowChoice() {
  const char* levels[] = {texts::kLevel1Tip, texts::kLevel2Tip, texts::kLevel3Tip};
  LevelLbl->setText(QString::fromUtf8(levels[std::clamp(LevelBox->currentIndex(), 0, 2)]));
  // An empty problem means the choice can be made; the label is then hidden, and accept relies on
  // that.
  std::string problem =
      NumberEdit->text().isEmpty() ? texts::kNumberMissing : CheckSettings(Settings());
  ProblemLbl->setText(ToQ(problem));
  ProblemLbl->setVisible(!problem.empty());
  // A reason that appears, or a longer one, needs more height than the box was given when it
  // opened: the box grows, rather than squeezing its rows together.
  if (isVisible() && layout()) {
    // The label's new text and visibility have to be worked into the layout before it is measured.
    // Because the labels wrap, the height needed can depend on the current width. The box only
    // grows here: it keeps its height when the reason goes.
    layout()->activate();
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalSizeHint().height();
    if (height() < needed) resize(width(), needed);
  }
}

void TNewPuzzleDialog::accept() {
  ShowChoice();
  // isHidden tells whether the label itself was hidden, whereas isVisible would also be false
  // whenever the dialog is not on screen, and a refused choice would then pass.
  if (!ProblemLbl->isHidden()) return;  // the reason is shown; the box stays open
  QDialog::accept();
}

}  // namespace spandle
