// The letters box's filter: each character typed is one letter of the set, upper-cased where
// it has a capital, and only characters that can be letters get in.
#pragma once

#include <QValidator>

namespace spandle {

class TLettersValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

}  // namespace spandle
