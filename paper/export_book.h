// Writing a book of puzzles to a file, or to one file per page: the kind by the file's name
// (.pdf, .svg, .png), each file made whole in memory and put in place by a rename.
#pragma once

#include <string>
#include <vector>

#include "book/book_plan.h"
#include "book/sheet_entry.h"

namespace spandle {

struct TExportResult {
  bool ok = false;
  std::string message;             // why nothing (or not everything) was written
  std::vector<std::string> files;  // the files written, in page order
};

// A PDF file holds the whole book; an SVG or PNG file one page, the pages of a longer book going
// to files numbered as PageFilePath says.
TExportResult ExportBook(const std::string& path, const std::vector<TSheetEntry>& entries,
                         const TBookOptions& options);

}  // namespace spandle
