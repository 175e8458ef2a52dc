// Exports to SVG and PNG, one page a file, and exports that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "paper/book_render.h"
#include "paper/export_book.h"

namespace spandle {
namespace {

// The entry carries the puzzle's grid and its solution, so a test can hold the first page against
// one and the second page against the other.
TSheetEntry DefaultEntry() {
  TNoControl control;
  return MakeSheetEntry("Default", {DefaultPuzzleBoard(), kDefaultLetters, {true, false}}, control);
}

// Each comparison adds 1 or 0. The default puzzle's grid gives 6: two in the first row, one in the
// second and three in the last.
int Blacks(const TBoardrec& board) {
  int blacks = 0;
  for (int c = 0; c < board.Cols(); ++c)
    for (int r = 0; r < board.Rows(); ++r) blacks += board[c][r] == kBlack;
  return blacks;
}

// The rectangles of an SVG file, read as XML; -1 when it is not well-formed.
int Rectangles(const QString& path) {
  QFile file(path);
  // A missing file gives -1 too, which can never equal a count of black cells, so the comparisons
  // below also prove that the file exists.
  if (!file.open(QIODevice::ReadOnly)) return -1;
  QXmlStreamReader xml(&file);
  int rectangles = 0;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("rect"))
      ++rectangles;
  // A parse error ends the loop as the end of the file does, so it is looked at only here, and the
  // count up to the error is dropped.
  return xml.hasError() ? -1 : rectangles;
}

TEST(ExportFiles, AnSvgPageHoldsOneRectanglePerBlackCell) {
  QTemporaryDir dir;
  const TSheetEntry entry = DefaultEntry();
  const TExportResult result =
      ExportBook(dir.filePath("default.svg").toStdString(), {entry}, {1, true, TPaperSize::A4});
  ASSERT_TRUE(result.ok) << result.message;
  // The puzzle's page and its solution's, each a file of its own.
  ASSERT_EQ(result.files.size(), 2u);
  // The page number goes between the name and its ending.
  EXPECT_EQ(result.files[0], dir.filePath("default-1.svg").toStdString());
  EXPECT_EQ(Rectangles(dir.filePath("default-1.svg")), Blacks(entry.puzzle.grid));
  EXPECT_EQ(Rectangles(dir.filePath("default-2.svg")), Blacks(entry.solution));
  // With two pages, no file is written under the name that was asked for.
  EXPECT_FALSE(QFile::exists(dir.filePath("default.svg")));
}

TEST(ExportFiles, APngPageIsAnImageOfThePaperAtItsResolution) {
  QTemporaryDir dir;
  const QString png = dir.filePath("default.png");
  // Without solutions the one puzzle makes a single page, and its file keeps the given name with
  // no number added.
  const TExportResult result =
      ExportBook(png.toStdString(), {DefaultEntry()}, {1, false, TPaperSize::Letter});
  ASSERT_TRUE(result.ok) << result.message;
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(1275, 1650));  // 8.5 x 11 inches at 150 dots an inch
}

TEST(ExportFiles, AFileThatCannotBeWrittenIsSaidAndLeftAsItWas) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("kept.pdf");
  {
    // The inner block closes the file, so its bytes are on disk before it is made read-only and
    // exported to.
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  ::chmod(pdf.toLocal8Bit().constData(), 0444);
  struct TCase {
    std::string path, said;
  } cases[] = {
      {pdf.toStdString(), "is read-only"},
      {dir.filePath("no/such/folder/book.pdf").toStdString(), "cannot be written"},
      {dir.filePath("book.txt").toStdString(), "end it in .pdf, .svg or .png"},
  };
  for (const TCase& c : cases) {
    const TExportResult result = ExportBook(c.path, {DefaultEntry()}, {});
    EXPECT_FALSE(result.ok) << c.path;
    EXPECT_NE(result.message.find(c.said), std::string::npos) << result.message;
    EXPECT_TRUE(result.files.empty());
  }
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "old");
  // The failed exports leave no partial page and no book.txt beside the old file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.pdf"});
  // A book of no puzzles fails even where the path could be written.
  EXPECT_FALSE(ExportBook(dir.filePath("none.pdf").toStdString(), {}, {}).ok);
}

}  // namespace
}  // namespace spandle
