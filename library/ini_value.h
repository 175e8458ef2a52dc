// How a value is put into the file so that the ini reader gives back exactly that value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spandle {

// The reader trims blanks around a one-line value, ends it at a line break and takes a value
// starting with "<<<" as the start of a multi-line block; such values do not fit one line.
bool FitsOneLine(std::string_view value);

// The entry's lines: "Key=value" when the value fits one line, else the multi-line block
// "Key=<<<TAG", the value's lines, "TAG", with a tag that none of the value's lines can end.
// `value` must hold no carriage return and no NUL; its line breaks are "\n".
std::vector<std::string> EntryLines(std::string_view key, std::string_view value);

}  // namespace spandle
