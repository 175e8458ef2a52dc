// Compiled against the library layer: no layer of the core links Qt, so Qt's headers are absent.
#include <QString>
