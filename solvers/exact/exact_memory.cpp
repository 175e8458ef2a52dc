// The memory bound of a count when none is given: half the machine's memory, or less when the
// process runs under an address-space or data-size limit, and the message that names it.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "solvers/exact/exact_memory.h"

namespace spandle {
namespace {

// The process's address space (field 1 of /proc/self/statm) or data (field 6), in bytes;
// 0 when it cannot be told.
size_t HeldBytes(int field) {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long values[6] = {};
  const int read = std::fscanf(statm, "%lu %lu %lu %lu %lu %lu", &values[0], &values[1], &values[2],
                               &values[3], &values[4], &values[5]);
  std::fclose(statm);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (read < field || pageSize <= 0) return 0;
  return static_cast<size_t>(values[field - 1]) * static_cast<size_t>(pageSize);
}

// Half of what the limit `resource` leaves beside what the process holds of it already.
void TakeLimit(int resource, int heldField, const char* source, TCountMemoryBound& bound) {
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  const size_t cap = static_cast<size_t>(limit.rlim_cur);
  const size_t held = HeldBytes(heldField);
  const size_t left = cap > held ? (cap - held) / 2 : 0;
  if (left < bound.bytes) bound = {left > 0 ? left : 1, source};
}

std::string Size(size_t bytes) {
  // Below a megabyte the figure is told in kilobytes, so that a small limit is not rounded up.
  constexpr size_t kMb = size_t{1} << 20, kKb = size_t{1} << 10;
  if (bytes < kMb) return std::to_string((bytes + kKb - 1) / kKb) + " KB";
  return std::to_string((bytes + kMb - 1) / kMb) + " MB";
}

}  // namespace

TCountMemoryBound DefaultCountMemoryBound() {
  TCountMemoryBound bound{size_t{1} << 30, "half of the machine's memory"};
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0)
    bound.bytes = static_cast<size_t>(pages) / 2 * static_cast<size_t>(pageSize);
  TakeLimit(RLIMIT_AS, 1, "half of what the address-space limit (ulimit -v) leaves", bound);
  TakeLimit(RLIMIT_DATA, 6, "half of what the data-size limit (ulimit -d) leaves", bound);
  return bound;
}

size_t DefaultCountMemoryLimit() { return DefaultCountMemoryBound().bytes; }

std::string MemoryMessage(size_t needed, size_t limit, const std::string& source) {
  return "The count needs " + Size(needed) + " of memory; its limit is " + Size(limit) +
         (source.empty() ? "" : ", " + source) + ".";
}

}  // namespace spandle
