// The printing module that spandle-solve loads for --export, so that the program itself needs
// no Qt: what it is asked to do, and the name of its one entry point.
#pragma once

#include <string>
#include <vector>

#include "book/book_plan.h"
#include "book/sheet_entry.h"
#include "paper/export_book.h"

namespace spandle {

struct TExportRequest {
  std::string path;
  std::vector<TSheetEntry> entries;
  TBookOptions options;
  bool localePaper = true;  // options.paper is the locale's rather than the one given
};

// The module's file name, and its entry point: void (const TExportRequest*, TExportResult*).
inline constexpr const char* kExportModuleName = "spandle-export.so";
inline constexpr const char* kExportEntryPoint = "spandle_export_book";
using TExportEntryPoint = void (*)(const TExportRequest* request, TExportResult* result);

}  // namespace spandle
