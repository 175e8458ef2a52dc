// dlopen of the printing module.
#include "cli/export_module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace spandle::cli {

namespace {

// The folder of the running program, with its final slash.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  const std::string exe(path, static_cast<std::size_t>(n));
  return exe.substr(0, exe.find_last_of('/') + 1);
}

}  // namespace

TExportResult ExportThroughModule(const TExportRequest& request) {
  TExportResult result;
  const std::string folder = ProgramFolder();
  std::string why;
  for (const std::string& place :
       {folder + kExportModuleName, folder + SPANDLE_MODULE_FROM_BIN + "/" + kExportModuleName}) {
    void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      if (why.empty()) why = ::dlerror();
      continue;
    }
    auto entry = reinterpret_cast<TExportEntryPoint>(::dlsym(module, kExportEntryPoint));
    if (!entry) {
      why = ::dlerror();
      continue;
    }
    entry(&request, &result);
    // Qt's threads may still hold the module's code: it stays loaded until the program ends.
    return result;
  }
  result.message =
      "cannot load the printing module (" + why + "); this spandle-solve cannot --export";
  return result;
}

}  // namespace spandle::cli
