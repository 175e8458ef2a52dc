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

// A page's entry made on a job, and whether the job was stopped before the entry was whole.
struct TSheetJob {
  TSheetEntry entry;
  bool stopped = false;
};
std::int64_t JobSteps(const TSheetJob&) { return -1; }

}  // namespace

void TForm1::StartSheetJob(QPushButton* button, std::function<void(const TSheetEntry&)> use) {
  const std::string name = PuzzleName();
  const TPuzzle puzzle = CurrentSearchPuzzle();
  showsProgressBoard_ = false;
  StartJob<TSheetJob>(
      button, button,
      [name, puzzle](TSearchControl& control) {
        TSheetJob job{MakeSheetEntry(name, puzzle, control)};
        job.stopped = control.StopRequested();
        return job;
      },
      [this, use = std::move(use)](TSheetJob job) {
        if (job.stopped)
          dialogs_->message(texts::kPaperStopped);
        else
          use(job.entry);
      });
}

void TForm1::PrintBtnClick() {
  if (StopOrRefuse(PrintBtn)) return;
  StartSheetJob(PrintBtn, [this](const TSheetEntry& entry) {
    const std::vector<TSheetEntry> entries{entry};
    const std::vector<TSheetPage> pages = PlanBook(entries, TBookOptions{});
    bool drawn = true;
    dialogs_->print([&](QPagedPaintDevice& printer) {
      drawn = PaintBook(printer, pages, entries);
      return drawn;
    });
    if (!drawn) dialogs_->message(texts::kNotPrinted);
  });
}

void TForm1::ExportBtnClick() {
  if (StopOrRefuse(ExportBtn)) return;
  const std::optional<TExportChoice> choice = dialogs_->exportFile(SuggestedFileName(PuzzleName()));
  if (!choice) return;
  StartSheetJob(ExportBtn,
                [this, choice = *choice](const TSheetEntry& entry) { ExportSheet(choice, entry); });
}

void TForm1::ExportSheet(const TExportChoice& choice, const TSheetEntry& entry) {
  const std::vector<TSheetEntry> entries{entry};
  TBookOptions options;
  options.solutions = choice.solution;
  options.paper = LocalePaperSize();
  const TExportResult result = ExportBook(choice.path, entries, options);
  if (!result.ok) {
    dialogs_->message(Capitalised(result.message) + ".");
    return;
  }
  std::string said;
  // The solution page of a puzzle without one solution says so; the player is told why.
  if (choice.solution && !entry.unique)
    said = Capitalised(entry.warning) + "  Its solution page says \"" + kNoSingleSolution + "\".";
  if (result.files.size() == 2)
    said += (said.empty() ? "" : "  ") + std::string(texts::kTwoFilesStart) + result.files[0] +
            texts::kTwoFilesMiddle + result.files[1] + "\".";
  if (!said.empty()) dialogs_->message(said);
}

}  // namespace spandle
