// The section index of a library file, and the reading of one section from it.
#include "library/ini_index.h"

#include <new>

#include "library/ini_scan.h"
#include "library/name_match.h"

namespace spandle {

namespace {

// FNV-1a over the name with A..Z folded, as names are matched.
size_t FoldedHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : name) {
    const char folded = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    hash = (hash ^ static_cast<unsigned char>(folded)) * 1099511628211ULL;
  }
  return static_cast<size_t>(hash);
}

}  // namespace

TIniIndex::TIniIndex(std::string text) : text_(std::move(text)) {
  ScanIniText(text_, [this](const TIniItemView& item) {
    if (item.kind != TIniItemView::Kind::Heading) return true;
    if (!sections_.empty()) sections_.back().end = item.begin;
    sections_.push_back({item.name, item.begin, text_.size(), item.first, 0});
    return true;
  });
  if (sections_.size() >= 0x7FFFFFFF) throw std::bad_alloc();  // no table for so many
  size_t size = 16;
  while (size < 2 * sections_.size()) size *= 2;
  table_.assign(size, 0);
  for (size_t i = 0; i < sections_.size(); ++i) {
    const size_t slot = Slot(sections_[i].name);
    if (table_[slot] == 0) table_[slot] = static_cast<std::uint32_t>(i + 1);
    sections_[i].first = table_[slot] - 1;
  }
}

size_t TIniIndex::Slot(std::string_view name) const {
  const size_t mask = table_.size() - 1;
  for (size_t slot = FoldedHash(name) & mask;; slot = (slot + 1) & mask)
    if (table_[slot] == 0 || SameIniName(sections_[table_[slot] - 1].name, name)) return slot;
}

size_t TIniIndex::FirstOfName(size_t index) const { return sections_.at(index).first; }

std::optional<TIniSection> TIniIndex::Find(std::string_view name) const {
  const std::uint32_t found = table_[Slot(name)];
  if (found == 0) return std::nullopt;
  const TSpan& span = sections_[found - 1];
  // The section's lines read alone as they read in the whole text: a block that the whole scan
  // found ends before the next heading, and the text before the heading adds nothing to it.
  const std::string_view lines = std::string_view(text_).substr(span.begin, span.end - span.begin);
  TIniSection section{std::string(span.name), span.firstLine, 0, {}};
  ScanIniText(lines, [&](const TIniItemView& item) {
    if (item.kind == TIniItemView::Kind::Key) section.entries.emplace_back(item.name, item.value);
    return true;
  });
  section.endLine = span.firstLine + CountIniLines(lines);
  return section;
}

}  // namespace spandle
