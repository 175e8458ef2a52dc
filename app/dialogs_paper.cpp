// The real boxes for puzzles on paper: the export's file box and the print preview.
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "dialogs.h"
#include "qt_text.h"
#include "texts.h"

namespace spandle {

namespace {
// Each kind of file twice: the puzzle alone, and with its solution on a page of its own.
constexpr const char* kKinds[][2] = {
    {"PDF (*.pdf)", "PDF with the solution (*.pdf)"},
    {"SVG (*.svg)", "SVG with the solution (*.svg)"},
    {"PNG (*.png)", "PNG with the solution (*.png)"},
};
}  // namespace

std::optional<TExportChoice> TQtDialogs::exportFile(const std::string& suggested) {
  QStringList filters;
  for (const auto& kind : kKinds)
    filters << QString::fromLatin1(kind[0]) << QString::fromLatin1(kind[1]);
  QString chosenFilter = filters.front();
  const QString path =
      QFileDialog::getSaveFileName(parent_, ToQ(texts::kExportTitle), ToQ(suggested),
                                   filters.join(QStringLiteral(";;")), &chosenFilter);
  if (path.isEmpty()) return std::nullopt;
  TExportChoice choice;
  choice.path = TextFromQ(path);
  choice.solution = filters.indexOf(chosenFilter) % 2 == 1;
  // A name typed without an extension takes the kind chosen.
  if (QFileInfo(path).suffix().isEmpty()) {
    const QString extension = chosenFilter.section(QStringLiteral("*"), 1).chopped(1);
    choice.path += TextFromQ(extension);
  }
  return choice;
}

bool TQtDialogs::print(const std::function<bool(QPagedPaintDevice& printer)>& paint) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  QPrintPreviewDialog preview(&printer, parent_);
  bool painted = true;
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&](QPrinter* chosen) { painted = paint(*chosen) && painted; });
  return preview.exec() == QDialog::Accepted && painted;
}

}  // namespace spandle
