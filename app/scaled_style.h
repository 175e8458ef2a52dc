// TScaledStyle: the desktop's style, with the sizes it keeps of its own (radio and check
// indicators and the gap beside them, scroll bars, the margins of a group box) made smaller
// with the window when the window is scaled below its usual size, so that every control keeps
// its designed proportions. At the usual size and above it is the desktop's style unchanged.
#pragma once

#include <QProxyStyle>

namespace spandle {

class TScaledStyle : public QProxyStyle {
  Q_OBJECT
 public:
  TScaledStyle();

  // `factor`: the window's scale against its usual one; from 1 up the style is left as it is.
  void SetFactor(double factor) { factor_ = factor; }
  double Factor() const { return factor_; }

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget = nullptr) const override;

 private:
  bool Shrinking() const { return factor_ < 1.0; }
  // `pixels` of the style at the window's scale, at least 1.
  int Shrunk(int pixels) const;

  double factor_ = 1.0;
};

}  // namespace spandle
