// On every screen, however small, each control shows its whole text and can be used: radio
// items and rule boxes lie whole inside their group or panel with their indicators and
// captions, buttons show their captions, and the memos of designed lines break only where
// their lines were written.
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextLayout>
#include <string>

#include "screen_fixture.h"
#include "window_fixture.h"
#include "wrap_check_box.h"

namespace spandle::testing {
namespace {

std::string Describe(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// The rows and columns the glyphs of `text` cover when drawn in `rect` with `flags`: across its
// lines, from the top of the tallest glyph on the first line to the foot of the deepest on the
// last.
QRect Ink(const QFontMetrics& metrics, const QRect& rect, int flags, const QString& text) {
  const QRect lines = metrics.boundingRect(rect, flags, text);
  const QRect glyphs = metrics.tightBoundingRect(QString(text).replace(QChar('\n'), QChar(' ')));
  const int top = lines.top() + metrics.ascent() + glyphs.top();
  const int bottom = lines.top() + lines.height() - metrics.descent() + glyphs.bottom();
  // One line: from its first glyph's ink to its last's; wrapped lines: as wide as the widest.
  if (lines.height() <= metrics.height())
    return {QPoint(lines.left() + glyphs.left(), top),
            QPoint(lines.left() + glyphs.right(), bottom)};
  return {QPoint(lines.left(), top), QPoint(lines.right(), bottom)};
}

// Device pixels below which a font is too small to read.
constexpr double kReadable = 9.0;

void ExpectReadable(const QWidget* widget, const QFont& font, const std::string& what) {
  const QFontMetricsF metrics(font);
  EXPECT_GE(metrics.height() * widget->devicePixelRatioF(), kReadable) << what;
}

void ExpectRadioItemsWhole(TRadioGroup* group, const std::string& where) {
  const std::string name = where + " " + group->objectName().toStdString();
  ASSERT_TRUE(group->isVisible()) << name;
  EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()), group->width()) << name;
  EXPECT_TRUE(group->parentWidget()->rect().contains(group->geometry())) << name;
  const QRect contents = group->contentsRect();
  for (int i = 0; group->Item(i); ++i) {
    auto* item = qobject_cast<QRadioButton*>(group->Item(i));
    ASSERT_NE(item, nullptr);
    const std::string what = name + " item " + item->text().toStdString();
    EXPECT_TRUE(item->isVisible()) << what;
    EXPECT_TRUE(contents.contains(item->geometry()))
        << what << ": " << Describe(item->geometry()) << " outside " << Describe(contents);
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(item->geometry().intersects(group->Item(j)->geometry())) << what;
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    const QRect indicator =
        item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item);
    EXPECT_TRUE(item->rect().contains(indicator))
        << what << ": indicator " << Describe(indicator) << " in " << Describe(item->rect());
    const QRect text = item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
    // The style centres the line box; a tail may reach one faint row below its foot.
    const QRect ink =
        Ink(item->fontMetrics(), text, Qt::AlignLeft | Qt::AlignVCenter, item->text());
    EXPECT_TRUE(item->rect().adjusted(0, 0, 0, 1).contains(ink))
        << what << ": text " << Describe(ink) << " in " << Describe(item->rect());
    ExpectReadable(item, item->font(), what);
  }
}

void ExpectBoxWhole(QCheckBox* checkBox, const std::string& where) {
  auto* box = qobject_cast<TWrapCheckBox*>(checkBox);
  ASSERT_NE(box, nullptr);
  const std::string what = where + " " + box->objectName().toStdString();
  EXPECT_TRUE(box->parentWidget()->contentsRect().contains(box->geometry())) << what;
  EXPECT_TRUE(box->rect().contains(box->IndicatorRect()))
      << what << ": indicator " << Describe(box->IndicatorRect()) << " in "
      << Describe(box->rect());
  const QRect caption = box->CaptionRect();
  const QRect ink =
      Ink(QFontMetrics(box->CaptionFont()), caption, TWrapCheckBox::kCaptionFlags, box->text());
  EXPECT_TRUE(box->rect().contains(ink))
      << what << ": caption " << Describe(ink) << " in " << Describe(box->rect());
  EXPECT_GT(ink.left(), box->IndicatorRect().right()) << what;
  ExpectReadable(box, box->CaptionFont(), what);
}

void ExpectCaptionWhole(QPushButton* button, const std::string& where) {
  const std::string what = where + " " + button->objectName().toStdString();
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const QRect ink = Ink(button->fontMetrics(), button->rect(), Qt::AlignCenter, button->text());
  EXPECT_TRUE(button->rect().contains(ink))
      << what << ": caption " << Describe(ink) << " in " << Describe(button->rect());
}

// Each written line of the memo is one line on the screen, in a font that can be read.
void ExpectLinesAsWritten(QPlainTextEdit* memo, const std::string& where) {
  const std::string what = where + " " + memo->objectName().toStdString();
  auto* layout = qobject_cast<QPlainTextDocumentLayout*>(memo->document()->documentLayout());
  ASSERT_NE(layout, nullptr);
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    layout->ensureBlockLayout(block);
    EXPECT_EQ(block.layout()->lineCount(), 1)
        << what << ": \"" << block.text().toStdString() << "\"";
  }
  ExpectReadable(memo, memo->font(), what);
}

TEST(ControlsOnScreen, EveryControlShowsWholeAndReadableOnEveryScreen) {
  for (const char* name : kScreenNames) {
    QScreen* screen = ScreenNamed(name);
    if (!screen) GTEST_SKIP() << "the offscreen platform has no screen " << name;
    QTemporaryDir dir;
    auto scripted = std::make_unique<TScriptedDialogs>();
    TScriptedDialogs* dialogs = scripted.get();
    TForm1 form(std::move(scripted), dir.path());
    ASSERT_TRUE(ShowOn(form, screen)) << name;
    QTest::qWait(20);
    const std::string play = std::string(name) + " (Play)";
    ExpectRadioItemsWhole(form.ModeGrp, play);
    ExpectLinesAsWritten(form.PlayMemo, play);
    for (QPushButton* button : form.Panel1->findChildren<QPushButton*>())
      if (button->isVisible()) ExpectCaptionWhole(button, play);
    // The help text wraps: nothing to scroll sideways.
    EXPECT_FALSE(form.Memo1->horizontalScrollBar()->isVisible()) << play;

    dialogs->confirmAnswers.push_back(true);
    form.ModeGrp->SetItemIndex(1);
    ASSERT_EQ(form.Mode(), TMode::Build) << name;
    QTest::qWait(20);
    const std::string build = std::string(name) + " (Build)";
    ExpectRadioItemsWhole(form.ColGrp, build);
    ExpectRadioItemsWhole(form.RowGrp, build);
    ExpectBoxWhole(form.ConsecCheckBox, build);
    ExpectBoxWhole(form.AdvancedCheckBox, build);
    ExpectLinesAsWritten(form.BuildMemo, build);
    for (QPushButton* button : form.BuildPanel->findChildren<QPushButton*>())
      ExpectCaptionWhole(button, build);
  }
}

}  // namespace
}  // namespace spandle::testing
