#pragma once

#include <QString>
#include <span>

namespace tavimo {

enum class MessageIcon { None, Error, Question, Warning, Information };

// Button sets, each in the order the buttons stand on the box.
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

enum class DefaultButton { First, Second, Third };

enum class MessageAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageBoxRequest {
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    DefaultButton defaultButton = DefaultButton::First;
    QString title;
    // Lines may be broken by "\r\n", as the windows build their texts.
    QString text;
};

// A modal message box: shows the text and answers the button chosen.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MessageAnswer show(const MessageBoxRequest& request) = 0;
};

// The answers of a button set, in the order of its buttons.
std::span<const MessageAnswer> answersOf(MessageButtons buttons);

// The answer of the request's default button; a default past the last button
// is the first button.
MessageAnswer defaultAnswer(const MessageBoxRequest& request);

} // namespace tavimo
