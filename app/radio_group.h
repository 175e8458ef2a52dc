// TRadioGroup: a titled box of exclusive radio buttons in columns, with one selected index.
// Changed() fires whenever the selection actually changes, by the user or by the program.
// The buttons divide the box's contents evenly: as many columns as asked, and as many rows of
// equal height as the items need, whatever the box's size.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace spandle {

class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  TRadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent);

  int ItemIndex() const { return buttons_->checkedId(); }
  // Selecting the item already selected fires nothing.
  void SetItemIndex(int index);
  QAbstractButton* Item(int index) const { return buttons_->button(index); }

 signals:
  void Changed();

 protected:
  bool event(QEvent* event) override;

 private:
  // Places each button in its share of the contents.
  void PlaceItems();

  QButtonGroup* buttons_;
  int columns_;
};

}  // namespace spandle
