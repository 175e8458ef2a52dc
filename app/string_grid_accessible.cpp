// The grid's table interface and its cells, for screen readers.
#include "string_grid_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <map>
#include <string>
#include <utility>

#include "qt_text.h"
#include "string_grid.h"

namespace spandle {
namespace {

// Presents a grid to Qt's accessibility layer as a table with one child interface for a cell.
// GridFactory makes the table when Qt asks for the grid's interface; the table makes a cell's
// interface when it is first requested, registers it with QAccessible and finds it again by its
// id. A cell keeps only its position and reads text, marks and state from the grid at the moment
// it is asked. The Notify functions report changes by child index, counted row by row, so that
// count must agree with child and indexOfChild. A resize ends in modelChange, which drops the
// cells made so far.
class TGridCellAccessible;

// Owns the cell interfaces it hands out, through the ids in cells_. Table methods take the row
// first, while the grid's methods take the column first, so the calls between them swap the two.
class TStringGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TStringGridAccessible(TStringGrid* grid)
      : QAccessibleWidget(grid, QAccessible::Table, QStringLiteral("Puzzle grid")) {}
  // The cells sit in QAccessible's own registry, so destroying the map alone would leave them
  // there.
  ~TStringGridAccessible() override { ForgetCells(); }

  // The cast holds because the constructor accepts nothing but a TStringGrid.
  TStringGrid* Grid() const { return static_cast<TStringGrid*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast to the second base adjusts the pointer; a plain `this` returned as void* would
    // point at the wrong base once the caller casts it back.
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // Cells are counted row by row.
  int childCount() const override { return rowCount() * columnCount(); }
  // Splits the index into row and column: with 5 columns, index 7 is row 1, column 2. Zero columns
  // must be turned away before the division.
  QAccessibleInterface* child(int index) const override {
    const int cols = columnCount();
    if (index < 0 || cols == 0 || index >= childCount()) return nullptr;
    return cellAt(index / cols, index % cols);
  }
  int indexOfChild(const QAccessibleInterface* child) const override;
  // Takes screen coordinates. A point on a grid line counts to the cell left of or above it, since
  // CellAt divides by the width of cell and line together.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint cell = Grid()->CellAt(Grid()->mapFromGlobal(QPoint(x, y)));
    return cell.x() < 0 ? nullptr : cellAt(cell.y(), cell.x());
  }
  // The keyboard focus stays with the grid widget; its current cell stands in as the focused
  // child. In a grid without cells cellAt makes this null.
  QAccessibleInterface* focusChild() const override {
    return Grid()->hasFocus() ? cellAt(Grid()->Row(), Grid()->Col()) : nullptr;
  }

  // The table.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int columnCount() const override { return Grid()->ColCount(); }
  int rowCount() const override { return Grid()->RowCount(); }
  // Indexes start at 0, the spoken numbers at 1: column 0 is "Column 1".
  QString columnDescription(int column) const override {
    return QStringLiteral("Column %1").arg(column + 1);
  }
  QString rowDescription(int row) const override { return QStringLiteral("Row %1").arg(row + 1); }
  // The current cell is the one selected cell.
  int selectedCellCount() const override { return childCount() > 0 ? 1 : 0; }
  // The list has to agree with selectedCellCount, so a grid without cells gives an empty list and
  // not one holding a null.
  QList<QAccessibleInterface*> selectedCells() const override {
    if (childCount() == 0) return {};
    return {cellAt(Grid()->Row(), Grid()->Col())};
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  // False reports that nothing was done: the selection follows the current cell, and assistive
  // technology cannot change it through the table.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // QAccessible calls this while it handles the event sent by NotifyGridResized. The cells are
  // made anew on the next request.
  void modelChange(QAccessibleTableModelChangeEvent*) override { ForgetCells(); }

 private:
  // Deleting by id also frees the interface, so a cell pointer obtained earlier must not be used
  // after this.
  void ForgetCells() {
    for (const auto& [cell, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }
  // Mutable because cellAt is const in Qt's interface and yet fills the map.
  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;  // (row, column)
};

// One cell, which has no QObject or widget behind it. It can outlast a change of the grid, so what
// reads the grid checks grid_ or isValid first.
class TGridCellAccessible final : public QAccessibleInterface,
                                  public QAccessibleTableCellInterface {
 public:
  TGridCellAccessible(TStringGrid* grid, int row, int column)
      : grid_(grid), row_(row), column_(column) {}

  // Checks the upper bounds only: cellAt makes no cell with a negative position.
  bool isValid() const override {
    return grid_ && row_ < grid_->RowCount() && column_ < grid_->ColCount();
  }
  QObject* object() const override { return nullptr; }
  // The native window belongs to the top-level widget and is null until that has been created.
  QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
  // Gives the interface registered for the grid, the same object that indexOfChild compares with
  // itself.
  QAccessibleInterface* parent() const override {
    return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  // Name and value are the same words. The description counts from 1: column_ 2 and row_ 0 give
  // "Column 3, row 1".
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name:
      case QAccessible::Value:
        return CellAccessibleName(grid_->Cell(column_, row_), Given(),
                                  grid_->CellMarks ? grid_->CellMarks(column_, row_) : "");
      case QAccessible::Description:
        return QStringLiteral("Column %1, row %2").arg(column_ + 1).arg(row_ + 1);
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Covers the whole pixels inside the cell, without its grid line, moved to screen coordinates.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect local = grid_->CellRect(column_, row_);
    return QRect(grid_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  // For a cell that is no longer in the grid, the invalid flag is the only one set.
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.focusable = true;
    state.selectable = true;
    const bool current = grid_->Col() == column_ && grid_->Row() == row_;
    state.selected = current;
    // Selected follows the current cell alone; focused also needs the grid to have the keyboard.
    state.focused = current && grid_->hasFocus();
    state.readOnly = Given();
    if (!grid_->isVisible()) state.invisible = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  // The cell in its table.
  bool isSelected() const override {
    return isValid() && grid_->Col() == column_ && grid_->Row() == row_;
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  // Dereferences grid_ unchecked, so callers test isValid first, as text and state do.
  bool Given() const { return grid_->IsGivenCell && grid_->IsGivenCell(column_, row_); }

  // Turns null when the grid is destroyed, which isValid relies on.
  QPointer<TStringGrid> grid_;
  int row_;
  int column_;
};

// The inverse of child: row 1, column 2 of 5 columns gives 7. Null, an interface that is not a
// table cell, or a cell of another grid gives -1.
int TStringGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  auto* interface = const_cast<QAccessibleInterface*>(child);
  auto* cell = interface ? interface->tableCellInterface() : nullptr;
  if (!cell || interface->parent() != this) return -1;
  return cell->rowIndex() * columnCount() + cell->columnIndex();
}

// Repeated requests for a position return the same object until ForgetCells runs, so its id stays
// steady for assistive technology.
QAccessibleInterface* TStringGridAccessible::cellAt(int row, int column) const {
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
  const auto key = std::make_pair(row, column);
  if (auto found = cells_.find(key); found != cells_.end())
    return QAccessible::accessibleInterface(found->second);
  auto* cell = new TGridCellAccessible(Grid(), row, column);
  // Registering hands the object to QAccessible; ForgetCells later deletes it through this id.
  cells_[key] = QAccessible::registerAccessibleInterface(cell);
  return cell;
}

// Null for other objects lets Qt go on looking for an interface elsewhere.
QAccessibleInterface* GridFactory(const QString&, QObject* object) {
  if (auto* grid = qobject_cast<TStringGrid*>(object)) return new TStringGridAccessible(grid);
  return nullptr;
}

// CellsChanged comes here once for each cell, so the early return spares that work while no
// assistive technology is active.
void SendForCell(TStringGrid* grid, int column, int row, QAccessible::Event type) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(grid, type);
  event.setChild(row * grid->ColCount() + column);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

// Only the first character of the text decides. Blank is tested first, then black, so `given`
// matters for letters alone: "A" with given set becomes "A, given".
QString CellAccessibleName(const std::string& text, bool given, const std::string& marks) {
  if (text.empty() || text[0] == ' ') {
    if (marks.empty()) return QStringLiteral("blank");
    QStringList letters;
    for (const char mark : marks) letters << ToQ(std::string(1, mark));
    return QStringLiteral("blank, marks ") + letters.join(QStringLiteral(", "));
  }
  if (text[0] == '.') return QStringLiteral("black");
  const QString letter = ToQ(text.substr(0, 1));
  return given ? letter + QStringLiteral(", given") : letter;
}

// The constructor of every grid calls this; the static's initializer runs on the first call only.
void InstallStringGridAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(GridFactory);
    return true;
  }();
  (void)installed;
}

void NotifyCellChanged(TStringGrid* grid, int column, int row) {
  SendForCell(grid, column, row, QAccessible::NameChanged);
}

// Without the focus check, moving the current cell from code would pull a screen reader away from
// the control the user is in.
void NotifyCurrentCell(TStringGrid* grid, int column, int row) {
  if (grid->hasFocus()) SendForCell(grid, column, row, QAccessible::Focus);
}

// Call it after the new counts are stored, as Resize does, so that whoever reacts to the reset
// reads the new size.
void NotifyGridResized(TStringGrid* grid) {
  if (!QAccessible::isActive()) return;
  QAccessibleTableModelChangeEvent event(grid, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&event);
}

}  // namespace spandle
