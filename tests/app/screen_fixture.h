// The offscreen screens the window tests run on (offscreen_screens.json), and showing the
// window on one of them as a window manager would.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "U_Spandle3.h"
#include "string_grid.h"

namespace spandle::testing {

// Desktop: the usual size. Small: 1024 x 768. Scaled: 1600 x 1000 at a scale of 1.5.
// Laptop: 1280 x 800 at 1.75, 731 x 457 logical pixels.
inline const char* const kScreenNames[] = {"Desktop", "Small", "Scaled", "Laptop"};

inline QScreen* ScreenNamed(const QString& name) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == name) return screen;
  return nullptr;
}

// Shows `form` on `screen`, as a window manager would place it there, and waits for it and
// its start-up.
inline bool ShowOn(TForm1& form, QScreen* screen) {
  form.setScreen(screen);
  form.move(screen->geometry().topLeft() + QPoint(20, 20));
  form.show();
  return QTest::qWaitForWindowExposed(&form) &&
         QTest::qWaitFor([&] { return form.StringGrid1->Cell(2, 0) == "D"; }, 5000);
}

}  // namespace spandle::testing
