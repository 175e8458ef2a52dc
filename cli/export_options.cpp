// Reading --export and its page options.
#include "cli/export_options.h"

#include "book/export_target.h"
#include "cli/options.h"

namespace spandle::cli {

int ParseExportOption(const std::vector<std::string>& args, size_t& i, TExportOptions& o,
                      std::string& error) {
  const std::string& a = args[i];
  // Takes no value, so it is compared whole and `i` stays where it is.
  if (a == "--solutions") {
    o.book.solutions = true;
    o.pageOptionsGiven = true;
    return 1;
  }
  std::string value;
  if (OptionNamed(a, "--export")) {
    if (!OptionValue(args, i, "--export", value, error)) return -1;
    // An empty path stands for "not exporting" in CheckExportOptions, so accepting one here would
    // quietly drop the export.
    if (value.empty()) {
      error = "--export needs a file name";
      return -1;
    }
    o.path = value;
    return 1;
  }
  if (OptionNamed(a, "--per-page")) {
    if (!OptionValue(args, i, "--per-page", value, error)) return -1;
    std::uint64_t n = 0;
    // The test against 6 comes before the cast: 4294967297 would otherwise narrow to 1 and pass.
    if (!WholeNumber(value, n) || n > 6 || !ValidPerPage(static_cast<int>(n))) {
      error = "--per-page needs 1, 2, 4 or 6, not \"" + value + "\"";
      return -1;
    }
    o.book.perPage = static_cast<int>(n);
    // Noted apart from the value, because "--per-page 1" equals the default and could not be told
    // from no option at all.
    o.pageOptionsGiven = true;
    return 1;
  }
  if (OptionNamed(a, "--page")) {
    if (!OptionValue(args, i, "--page", value, error)) return -1;
    if (!ReadPaperSize(value, o.book.paper)) {
      error = "--page needs A4 or Letter, not \"" + value + "\"";
      return -1;
    }
    // Tells RunExport not to ask for the locale's paper, even when the size named is the default
    // A4.
    o.paperGiven = true;
    o.pageOptionsGiven = true;
    return 1;
  }
  return 0;
}

std::string CheckExportOptions(const TExportOptions& o, bool reportOptions, bool append) {
  // Without --export the other checks do not apply, so this comes first and --json or --append
  // alone passes.
  if (o.path.empty())
    return o.pageOptionsGiven ? "--per-page, --solutions and --page apply only to --export" : "";
  if (ExportFormatOf(o.path) == TExportFormat::Unknown)
    return "--export needs a file name ending in .pdf, .svg or .png, not \"" + o.path + "\"";
  if (reportOptions) return "--export takes no --json, --code or --method";
  if (append) return "--export and --append do not go together";
  return "";
}

}  // namespace spandle::cli
