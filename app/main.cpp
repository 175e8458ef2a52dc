// The program's entry: the application and its one window. SPANDLE_SCREENSHOT=file makes the
// program save a picture of its window after start-up and quit (for the documentation).
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "U_Spandle3.h"
#include "command_line.h"
#include "desktop_identity.h"

int main(int argc, char* argv[]) {
  // The command line is read before the window's application exists, so that --help and
  // --version answer without a display.
  spandle::TCommandLine line;
  {
    QCoreApplication reader(argc, argv);
    line = spandle::ReadCommandLine(QCoreApplication::arguments());
  }
  if (line.exit) {
    std::fputs(line.out.c_str(), stdout);
    std::fputs(line.err.c_str(), stderr);
    return line.status;
  }
  QApplication app(argc, argv);
  spandle::SetUpApplication();
  spandle::TForm1 form =
      line.library.empty()
          ? spandle::TForm1()
          : spandle::TForm1(nullptr, spandle::TLibraryLocation{false, line.library, "", ""},
                            QCoreApplication::applicationDirPath());
  form.show();
  if (!line.code.empty())
    QTimer::singleShot(0, &form, [&form, code = line.code] { form.StartWithCode(code); });
  const QString shot = qEnvironmentVariable("SPANDLE_SCREENSHOT");
  if (!shot.isEmpty()) {
    QTimer::singleShot(1500, &form, [&form, shot] {
      form.FormActivate();
      form.grab().save(shot);
      QApplication::quit();
    });
  }
  return app.exec();
}
