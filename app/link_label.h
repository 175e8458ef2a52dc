// TLinkLabel: a label that opens an address when clicked. Its own class, so that assistive
// technology can be told it is a link, not static text.
#pragma once

#include <QLabel>

namespace spandle {

class TLinkLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
};

// Gives every TLinkLabel the accessible role of a link; installed once.
void InstallLinkLabelAccessibility();

}  // namespace spandle
