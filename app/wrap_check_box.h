// TWrapCheckBox: a check box whose caption wraps over several lines, and which toggles on a
// click anywhere on it, caption included.
#pragma once

#include <QCheckBox>

namespace spandle {

class TWrapCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  using QCheckBox::QCheckBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace spandle
