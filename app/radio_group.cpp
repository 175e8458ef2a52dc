// The radio group: buttons placed in evenly divided columns and rows, and the change
// notification.
#include "radio_group.h"

#include <QEvent>
#include <QRadioButton>
#include <algorithm>

namespace spandle {

// Each button's id in the group is its place in the list, which is what ItemIndex, SetItemIndex
// and PlaceItems go by. At least one column is kept because PlaceItems divides by it.
TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)), columns_(std::max(1, columns)) {
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setObjectName(title + "Item" + QString::number(i));
    buttons_->addButton(button, i);
  }
  buttons_->setExclusive(true);
  // Moving the selection toggles two buttons, the old one off and the new one on; passing on only
  // the second gives one Changed.
  connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) emit Changed();
  });
  PlaceItems();
}

// An index with no button leaves the selection as it is.
void TRadioGroup::SetItemIndex(int index) {
  if (QAbstractButton* button = buttons_->button(index)) button->setChecked(true);
}

bool TRadioGroup::event(QEvent* event) {
  // The box works out its contents (under the title) as it handles these.
  const bool handled = QGroupBox::event(event);
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish: PlaceItems(); break;
    default: break;
  }
  return handled;
}

void TRadioGroup::PlaceItems() {
  const QList<QAbstractButton*> items = buttons_->buttons();
  if (items.isEmpty()) return;
  const QRect area = contentsRect();
  // Rounded up: 5 items in 2 columns give (5 + 1) / 2 = 3 rows.
  const int rows = (static_cast<int>(items.size()) + columns_ - 1) / columns_;
  for (int i = 0; i < items.size(); ++i) {
    const int column = i % columns_, row = i / columns_;
    // Both edges are worked out from the full width, so neighbours meet and no pixel is lost: 100
    // pixels in 3 columns give edges at 0, 33, 66 and 100.
    const int left = area.left() + area.width() * column / columns_;
    const int top = area.top() + area.height() * row / rows;
    const int right = area.left() + area.width() * (column + 1) / columns_;
    const int bottom = area.top() + area.height() * (row + 1) / rows;
    buttons_->button(i)->setGeometry(left, top, right - left, bottom - top);
  }
}

}  // namespace spandle
