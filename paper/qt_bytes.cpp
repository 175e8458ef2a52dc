// Byte strings to Qt strings.
#include "paper/qt_bytes.h"

#include <QStringDecoder>

namespace spandle {

// One conversion tries UTF-8 and falls back to Latin-1; the other uses Latin-1 straight away.
QString BytesToQ(const std::string& text) {
  // Stateless makes a sequence cut off at the end an error instead of waiting for more bytes.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (!utf8.hasError()) return decoded;
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString Latin1ToQ(const std::string& letters) {
  return QString::fromLatin1(letters.data(), static_cast<qsizetype>(letters.size()));
}

}  // namespace spandle
