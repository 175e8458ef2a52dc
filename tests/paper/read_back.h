// Reading printed pages back as a reader would: the text and page count of a PDF through
// poppler's pdftotext and pdfinfo, its pages as grey pixels through pdftoppm.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace spandle::testing {

inline QByteArray RunTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  process.waitForFinished(60000);
  return process.readAllStandardOutput();
}

inline std::string PdfText(const QString& pdf) {
  return RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).toStdString();
}

inline int PdfPageCount(const QString& pdf) {
  const QByteArray info = RunTool(QStringLiteral("pdfinfo"), {pdf});
  const qsizetype at = info.indexOf("Pages:");
  return at < 0 ? -1 : info.mid(at + 6, info.indexOf('\n', at) - at - 6).trimmed().toInt();
}

// One page in grey, one byte a pixel (0 black, 255 white).
struct TGreyPage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  int At(double x, double y) const {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    if (ix < 0 || iy < 0 || ix >= width || iy >= height) return -1;
    return pixels[static_cast<std::size_t>(iy) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(ix)];
  }
};

// Page `page` (from 1) of the PDF at `dotsPerInch`, read from pdftoppm's binary PGM.
inline TGreyPage PdfPageInGrey(const QString& pdf, int page, int dotsPerInch) {
  const QString n = QString::number(page);
  const QByteArray pgm =
      RunTool(QStringLiteral("pdftoppm"),
              {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dotsPerInch),
               QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf});
  TGreyPage grey;
  // "P5\n<width> <height>\n255\n" and the pixels.
  const QList<QByteArray> head = pgm.left(64).split('\n');
  if (head.size() < 3 || head[0] != "P5") return grey;
  const QList<QByteArray> size = head[1].split(' ');
  grey.width = size.value(0).toInt();
  grey.height = size.value(1).toInt();
  const qsizetype start = head[0].size() + head[1].size() + head[2].size() + 3;
  grey.pixels.assign(pgm.begin() + start, pgm.end());
  if (grey.pixels.size() !=
      static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height))
    grey = {};
  return grey;
}

}  // namespace spandle::testing
