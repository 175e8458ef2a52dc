// TForm1 and the desktop: the window's icon, which library file it uses (shown as a tooltip),
// bringing the shipped puzzles into an installed user's library, and what assistive technology
// is told: the grid's given cells, the names of the list and the letters box, the link line's
// role.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "U_Spandle3.h"
#include "desktop_identity.h"
#include "link_label.h"
#include "puzzle/analysis.h"
#include "qt_text.h"
#include "string_grid.h"

namespace spandle {

void TForm1::ConnectDesktop() {
  setWindowIcon(ProgramIcon());
  const QString where = ToQ(library_.path);
  const QString tip = library_.installed ? QStringLiteral("Your puzzles are kept in %1").arg(where)
                                         : QStringLiteral("Puzzles are kept in %1").arg(where);
  ListBox1->setToolTip(tip);
  Label3->setToolTip(tip);
  InstallLinkLabelAccessibility();
  ListBox1->setAccessibleName(QStringLiteral("Puzzles"));
  ListBox1->setAccessibleDescription(Label3->text());
  Edit1->setAccessibleName(Label2->text());
  StringGrid1->IsGivenCell = [this](int column, int row) { return game_.IsGiven({column, row}); };
}

void TForm1::PrepareLibrary() {
  const TOfferResult offer = OfferShippedPuzzles(library_);
  if (!offer.message.empty()) dialogs_->message(offer.message);
}

}  // namespace spandle
