// Byte strings to Qt strings and back.
#include "qt_text.h"

#include "paper/qt_bytes.h"

namespace spandle {

QString ToQ(const std::string& text) { return BytesToQ(text); }

std::string LettersFromQ(const QString& text) { return text.toLatin1().toStdString(); }

QString LettersToQ(const std::string& letters) { return Latin1ToQ(letters); }

std::string TextFromQ(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace spandle
