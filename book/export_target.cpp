// Export file names.
#include "book/export_target.h"

#include <cctype>

namespace spandle {

namespace {

// Where the extension begins (the last full stop of the file's own name), or npos.
std::string::size_type ExtensionStart(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  // A full stop before the last slash belongs to a folder: in "out.d/book" the stop is at 3 and
  // the slash at 5, so there is no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return std::string::npos;
  return dot;
}

}  // namespace

TExportFormat ExportFormatOf(const std::string& path) {
  const auto dot = ExtensionStart(path);
  if (dot == std::string::npos) return TExportFormat::Unknown;
  std::string extension;
  // Copying starts at the stop itself, which is why the names compared below begin with one.
  for (std::size_t i = dot; i < path.size(); ++i)
    extension += static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
  if (extension == ".pdf") return TExportFormat::Pdf;
  if (extension == ".svg") return TExportFormat::Svg;
  if (extension == ".png") return TExportFormat::Png;
  return TExportFormat::Unknown;
}

std::string PageFilePath(const std::string& path, int index, int pageCount) {
  if (pageCount <= 1) return path;
  auto dot = ExtensionStart(path);
  // Without an extension the number goes at the very end: index 1 of "book" gives "book-2".
  if (dot == std::string::npos) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(index + 1) + path.substr(dot);
}

}  // namespace spandle
