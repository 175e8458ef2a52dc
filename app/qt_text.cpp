// Byte strings to Qt strings and back.
#include "qt_text.h"

#include <QStringDecoder>

namespace spandle {

QString ToQ(const std::string& text) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (!utf8.hasError()) return decoded;
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string LettersFromQ(const QString& text) { return text.toLatin1().toStdString(); }

QString LettersToQ(const std::string& letters) {
  return QString::fromLatin1(letters.data(), static_cast<qsizetype>(letters.size()));
}

std::string TextFromQ(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace spandle
