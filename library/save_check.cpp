// Comparison of the reader's view of a library file before and after a save, a delete
// or a rename.
#include "library/save_check.h"

#include <algorithm>
#include <deque>
#include <span>

#include "library/ini_scan.h"
#include "library/ini_value.h"
#include "library/name_match.h"

namespace spandle {
namespace {

// What the reader makes of a text, as views into it: every key in file order, those before
// any heading first, and the sections as runs of them. Lighter than TIniReader's copies,
// which a check of a large library would make twice.
class TReadView {
 public:
  struct TKey {
    std::string_view name, value;
    bool operator==(const TKey&) const = default;
  };
  struct TSection {
    std::string_view name;
    size_t from = 0, to = 0;  // its keys
  };

  explicit TReadView(std::string_view text) {
    // Room for a key on every line at once, rather than the copies of a growing list.
    keys_.reserve(CountIniLines(text));
    ScanIniText(text, [this](const TIniItemView& item) {
      if (item.kind == TIniItemView::Kind::Heading) {
        if (!sections_.empty())
          sections_.back().to = keys_.size();
        else
          loose_ = keys_.size();
        sections_.push_back({item.name, keys_.size(), keys_.size()});
        return true;
      }
      std::string_view value = item.value;
      // A block's value lives in the scan's buffer only while the item is handed over.
      if (item.last != item.first) value = blocks_.emplace_back(value);
      keys_.push_back({item.name, value});
      return true;
    });
    if (!sections_.empty())
      sections_.back().to = keys_.size();
    else
      loose_ = keys_.size();
  }

  const std::vector<TSection>& Sections() const { return sections_; }
  std::span<const TKey> Keys(const TSection& s) const {
    return std::span(keys_).subspan(s.from, s.to - s.from);
  }
  std::span<const TKey> Loose() const { return std::span(keys_).first(loose_); }
  // The index of the first section named `name`, matched as names are; Sections().size()
  // when none is.
  size_t Find(std::string_view name) const {
    size_t i = 0;
    while (i < sections_.size() && !SameIniName(sections_[i].name, name)) ++i;
    return i;
  }

 private:
  std::vector<TKey> keys_;
  size_t loose_ = 0;
  std::vector<TSection> sections_;
  std::deque<std::string> blocks_;
};

bool SameKeys(std::span<const TReadView::TKey> a, std::span<const TReadView::TKey> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool SameSection(const TReadView& a, const TReadView::TSection& x, const TReadView& b,
                 const TReadView::TSection& y) {
  return x.name == y.name && SameKeys(a.Keys(x), b.Keys(y));
}

}  // namespace

bool ReadsAsSaved(const std::string& oldText, const std::string& newText,
                  const std::string& section, const TKeyValues& written) {
  const TReadView before(oldText), after(newText);
  const auto& was = before.Sections();
  const auto& is = after.Sections();
  const size_t targetIndex = before.Find(section);
  const bool existed = targetIndex < was.size();
  if (is.size() != was.size() + (existed ? 0 : 1)) return false;
  if (!SameKeys(before.Loose(), after.Loose())) return false;

  auto isWritten = [&](std::string_view key) {
    return std::any_of(written.begin(), written.end(),
                       [&](const auto& entry) { return SameIniName(entry.first, key); });
  };
  for (size_t i = 0; i < is.size(); ++i)
    if (i != targetIndex && !SameSection(before, was[i], after, is[i])) return false;
  const TReadView::TSection& saved = is[targetIndex];
  if (saved.name != (existed ? was[targetIndex].name : std::string_view(section))) return false;
  std::vector<TReadView::TKey> kept, now;
  if (existed)
    for (const auto& key : before.Keys(was[targetIndex]))
      if (!isWritten(key.name)) kept.push_back(key);
  for (const auto& key : after.Keys(saved))
    if (!isWritten(key.name)) now.push_back(key);
  if (kept != now) return false;
  const auto keys = after.Keys(saved);
  for (const auto& entry : written) {
    const auto first = std::find_if(
        keys.begin(), keys.end(), [&](const auto& k) { return SameIniName(k.name, entry.first); });
    if (first == keys.end() || first->value != ValueAsRead(entry.second)) return false;
  }
  return true;
}

bool ReadsAsAppended(const std::string& oldText, const std::string& newText,
                     const std::vector<std::pair<std::string, TKeyValues>>& added) {
  const TReadView before(oldText), after(newText);
  const auto& was = before.Sections();
  const auto& is = after.Sections();
  if (!SameKeys(before.Loose(), after.Loose()) || is.size() != was.size() + added.size())
    return false;
  for (size_t i = 0; i < was.size(); ++i)
    if (!SameSection(before, was[i], after, is[i])) return false;
  for (size_t i = 0; i < added.size(); ++i) {
    const TReadView::TSection& saved = is[was.size() + i];
    const auto& [name, written] = added[i];
    const auto keys = after.Keys(saved);
    if (saved.name != name || keys.size() != written.size()) return false;
    for (size_t k = 0; k < written.size(); ++k)
      if (!SameIniName(keys[k].name, written[k].first) ||
          keys[k].value != ValueAsRead(written[k].second))
        return false;
  }
  return true;
}

bool ReadsAsEdited(const std::string& oldText, const std::string& newText, size_t index,
                   const std::optional<std::string>& newName) {
  const TReadView before(oldText), after(newText);
  const auto& was = before.Sections();
  const auto& is = after.Sections();
  if (index >= was.size()) return false;
  if (!SameKeys(before.Loose(), after.Loose()) || is.size() != was.size() - (newName ? 0 : 1))
    return false;
  for (size_t i = 0, j = 0; i < was.size(); ++i) {
    if (i == index && !newName) continue;  // the deleted section
    const TReadView::TSection& now = is[j++];
    if (i == index) {
      if (now.name != *newName || !SameKeys(before.Keys(was[i]), after.Keys(now))) return false;
    } else if (!SameSection(before, was[i], after, now)) {
      return false;
    }
  }
  return true;
}

}  // namespace spandle
