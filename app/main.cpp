// The program's entry: the application and its one window. SPANDLE_SCREENSHOT=file makes the
// program save a picture of its window after start-up and quit (for the documentation).
#include <QApplication>
#include <QTimer>

#include "U_Spandle3.h"
#include "desktop_identity.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  spandle::SetUpApplication();
  spandle::TForm1 form;
  form.show();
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
