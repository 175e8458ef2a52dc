// Loading the printing module for --export: beside spandle-solve in a build folder, in the
// library folder's spandle/plugins/ when installed.
#pragma once

#include "paper/export_module.h"

namespace spandle::cli {

// The module's answer, or why it could not be loaded.
TExportResult ExportThroughModule(const TExportRequest& request);

}  // namespace spandle::cli
