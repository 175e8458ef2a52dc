// The memory bound of the counting schemes, and the message of a count that passes it.
#pragma once

#include <cstddef>
#include <string>

namespace spandle {

// The bound of a count whose options give none: half of the machine's physical memory (1 GB
// when it cannot be told), or half of what an address-space or data-size limit of the process
// leaves when that is less; `source` says which, for the message of a count that reaches it.
struct TCountMemoryBound {
  size_t bytes = 0;
  const char* source = "";
};
TCountMemoryBound DefaultCountMemoryBound();
size_t DefaultCountMemoryLimit();  // DefaultCountMemoryBound().bytes

// "The count needs N MB of memory; its limit is M MB" and, when given, ", " + what set the
// limit, then "."; a size under a megabyte is told in KB.
std::string MemoryMessage(size_t needed, size_t limit, const std::string& source = "");

}  // namespace spandle
