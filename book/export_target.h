// Which kind of file an export writes, told by its name, and the names of the files a book of
// several pages becomes where one file holds one page.
#pragma once

#include <string>

namespace spandle {

enum class TExportFormat { Unknown, Pdf, Svg, Png };

// By the name's extension, in any case: ".pdf", ".svg", ".png".
TExportFormat ExportFormatOf(const std::string& path);

// A PDF holds every page; an SVG or PNG file holds one. Page `index` (from 0) of `pageCount`
// goes to `path` itself when it is the only page, else to the name with "-1", "-2", ... put
// before the extension ("book.svg": "book-1.svg", "book-2.svg").
std::string PageFilePath(const std::string& path, int index, int pageCount);

}  // namespace spandle
