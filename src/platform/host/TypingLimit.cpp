/*
 * Limits typing through a validator, which a QLineEdit consults for the user's edits but does not
 * let block setText().
 */
#include "platform/host/TypingLimit.h"

#include <QLineEdit>
#include <QValidator>

namespace tavimo {

namespace {

class LengthLimit final : public QValidator {
public:
    LengthLimit(int maxLength, QObject* parent) : QValidator(parent), maxLength_(maxLength) { }

    State validate(QString& input, int& /*position*/) const override
    {
        return input.size() <= maxLength_ ? Acceptable : Invalid;
    }

private:
    int maxLength_;
};

} // namespace

// setValidator does not take ownership; the box as parent deletes the validator.
void limitTyping(QLineEdit& box, int maxLength) { box.setValidator(new LengthLimit(maxLength, &box)); }

} // namespace tavimo
