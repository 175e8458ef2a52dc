// The printing module: draws the book asked for with Qt, with no display needed.
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "paper/book_render.h"
#include "paper/export_module.h"

namespace {

// Qt's notes on its own set-up (a missing runtime folder, ...) are not the program's to say;
// only what stops Qt reaches standard error.
void QtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "spandle-solve: %s\n", text.toLocal8Bit().constData());
}

// Qt draws text only within an application object; without a platform named, it takes the
// offscreen one, which needs no display.
std::unique_ptr<QGuiApplication> PaintingApplication() {
  qInstallMessageHandler(QtMessage);
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || *platform == '\0') setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "spandle-solve";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void spandle_export_book(
    const spandle::TExportRequest* request, spandle::TExportResult* result) {
  const auto application = PaintingApplication();
  spandle::TBookOptions options = request->options;
  if (request->localePaper) options.paper = spandle::LocalePaperSize();
  *result = spandle::ExportBook(request->path, request->entries, options);
}
