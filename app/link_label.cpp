// What assistive technology is told of a TLinkLabel: a link named by its text.
#include "link_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace spandle {

namespace {
QAccessibleInterface* LinkLabelFactory(const QString&, QObject* object) {
  auto* label = qobject_cast<TLinkLabel*>(object);
  if (!label) return nullptr;
  return new QAccessibleWidget(label, QAccessible::Link, label->text());
}
}  // namespace

void InstallLinkLabelAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(LinkLabelFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace spandle
