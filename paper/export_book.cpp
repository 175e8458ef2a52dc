// Books to files.
#include "paper/export_book.h"

#include "book/export_target.h"
#include "library/file_access.h"
#include "paper/book_render.h"

namespace spandle {

// Takes the kind of file from the path, plans the pages, draws every file in memory and then
// writes them one after another. Each failure returns at once with a message and with ok still
// false; ok turns true only after the last file is in place.
TExportResult ExportBook(const std::string& path, const std::vector<TSheetEntry>& entries,
                         const TBookOptions& options) {
  TExportResult result;
  const TExportFormat format = ExportFormatOf(path);
  if (format == TExportFormat::Unknown) {
    result.message =
        "cannot tell the kind of file \"" + path + "\" by its name: end it in .pdf, .svg or .png";
    return result;
  }
  if (entries.empty()) {
    result.message = "there is no puzzle to print";
    return result;
  }
  const std::vector<TSheetPage> pages = PlanBook(entries, options);
  // A PDF is one file however long the book, while three planned pages as SVG make three files,
  // with i serving as both file and page index.
  const int count = format == TExportFormat::Pdf ? 1 : static_cast<int>(pages.size());
  // Every file is made before the first is written, so a drawing that fails writes nothing.
  std::vector<QByteArray> files;
  for (int i = 0; i < count; ++i) {
    files.push_back(format == TExportFormat::Pdf   ? PdfBook(pages, entries, options.paper)
                    : format == TExportFormat::Svg ? SvgPage(pages, entries, i, options.paper)
                                                   : PngPage(pages, entries, i, options.paper));
    if (files.back().isEmpty()) {
      result.message = "cannot draw the pages of \"" + path + "\"";
      return result;
    }
  }
  for (int i = 0; i < count; ++i) {
    const std::string file = PageFilePath(path, i, count);
    const QByteArray& bytes = files[static_cast<std::size_t>(i)];
    const std::string why = ReplaceFileContents(
        file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!why.empty()) {
      result.message = "the file \"" + file + "\" " + why + "; nothing was written to it";
      return result;
    }
    // A path is listed only once its file is written: if the third of three fails, the result
    // holds two paths and ok stays false.
    result.files.push_back(file);
  }
  result.ok = true;
  return result;
}

}  // namespace spandle
