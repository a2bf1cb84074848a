#pragma once
#include <QValidator>

namespace quenta::reports {

// Accepts only text the settings file can hold: printable Windows-1252 characters.
class Win1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace quenta::reports
