// TForm1's Print and Export: the current puzzle as given, on a page drawn as every printed
// puzzle is, through the print preview or into a PDF, SVG or PNG file.
#include <QPagedPaintDevice>
#include <cctype>

#include "U_Spandle3.h"
#include "book/book_plan.h"
#include "book/sheet_entry.h"
#include "paper/book_render.h"
#include "paper/export_book.h"
#include "texts.h"

namespace spandle {

namespace {

// A file name offered for the puzzle: its name, less what a file name cannot hold.
std::string SuggestedFileName(const std::string& name) {
  std::string file;
  for (const char c : name) file += (c == '/' || c == '\\' || c == ':') ? '-' : c;
  return (file.empty() ? std::string("puzzle") : file) + ".pdf";
}

std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

void TForm1::PrintBtnClick() {
  TNoControl control;
  const std::vector<TSheetEntry> entries{
      MakeSheetEntry(PuzzleName(), CurrentSearchPuzzle(), control)};
  const std::vector<TSheetPage> pages = PlanBook(entries, TBookOptions{});
  bool drawn = true;
  dialogs_->print([&](QPagedPaintDevice& printer) {
    drawn = PaintBook(printer, pages, entries);
    return drawn;
  });
  if (!drawn) dialogs_->message(texts::kNotPrinted);
}

void TForm1::ExportBtnClick() {
  const std::optional<TExportChoice> choice = dialogs_->exportFile(SuggestedFileName(PuzzleName()));
  if (!choice) return;
  TNoControl control;
  const std::vector<TSheetEntry> entries{
      MakeSheetEntry(PuzzleName(), CurrentSearchPuzzle(), control)};
  TBookOptions options;
  options.solutions = choice->solution;
  options.paper = LocalePaperSize();
  const TExportResult result = ExportBook(choice->path, entries, options);
  if (!result.ok) {
    dialogs_->message(Capitalised(result.message) + ".");
    return;
  }
  std::string said;
  // The solution page of a puzzle without one solution says so; the player is told why.
  if (choice->solution && !entries.front().unique)
    said = Capitalised(entries.front().warning) + "  Its solution page says \"" +
           kNoSingleSolution + "\".";
  if (result.files.size() == 2)
    said += (said.empty() ? "" : "  ") + std::string(texts::kTwoFilesStart) + result.files[0] +
            texts::kTwoFilesMiddle + result.files[1] + "\".";
  if (!said.empty()) dialogs_->message(said);
}

}  // namespace spandle
