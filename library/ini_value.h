// How a value is put into the file so that the ini reader gives back exactly that value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spandle {

// A value fits one line unless it holds a line break or a NUL, or starts with "<<<" (blanks
// before it aside), which a later line could turn into a block. Blanks at either end fit, and
// the reader trims them away.
bool FitsOneLine(std::string_view value);

// What the reader gives back for `value` written by EntryLines: the value itself, or for a
// one-line value, the value without blanks at either end.
std::string ValueAsRead(std::string_view value);

// The entry's lines: "Key=value" when the value fits one line, else the multi-line block
// "Key=<<<TAG", the value's lines, "TAG", with a tag that none of the value's lines can end.
// `value` must hold no carriage return and no NUL; its line breaks are "\n".
std::vector<std::string> EntryLines(std::string_view key, std::string_view value);

}  // namespace spandle
