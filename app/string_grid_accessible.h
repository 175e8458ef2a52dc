// What assistive technology sees of the puzzle grid: a table of cells, each named after what it
// holds ("A", "blank", "black"; a given letter adds ", given"; a blank cell with pencil marks
// is "blank, marks A, C, F").
#pragma once

#include <QAccessible>
#include <string>

class QObject;
class QString;

namespace spandle {

class TStringGrid;

// The accessible name of a cell holding `text` (the grid's cell text) with the pencil marks
// `marks` (shown on blank cells only).
QString CellAccessibleName(const std::string& text, bool given, const std::string& marks = {});

// The factory that gives every TStringGrid its table interface; installed once.
void InstallStringGridAccessibility();

// Tells assistive technology that a cell's text or the current cell changed, or that the grid
// took another size.
void NotifyCellChanged(TStringGrid* grid, int column, int row);
void NotifyCurrentCell(TStringGrid* grid, int column, int row);
void NotifyGridResized(TStringGrid* grid);

}  // namespace spandle
