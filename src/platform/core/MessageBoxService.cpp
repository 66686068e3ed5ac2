/*
 * Maps each button set to its answers in button order, and picks the default answer from that list
 * by position.
 */
#include "platform/core/MessageBoxService.h"

#include <array>

namespace tavimo {

std::span<const MessageAnswer> answersOf(MessageButtons buttons)
{
    using A = MessageAnswer;
    // The arrays are static because the returned span only points at them; local arrays would be
    // gone once the function returns.
    static constexpr std::array ok{A::Ok};
    static constexpr std::array okCancel{A::Ok, A::Cancel};
    static constexpr std::array abortRetryIgnore{A::Abort, A::Retry, A::Ignore};
    static constexpr std::array yesNoCancel{A::Yes, A::No, A::Cancel};
    static constexpr std::array yesNo{A::Yes, A::No};
    static constexpr std::array retryCancel{A::Retry, A::Cancel};
    switch (buttons) {
    case MessageButtons::Ok:
        return ok;
    case MessageButtons::OkCancel:
        return okCancel;
    case MessageButtons::AbortRetryIgnore:
        return abortRetryIgnore;
    case MessageButtons::YesNoCancel:
        return yesNoCancel;
    case MessageButtons::YesNo:
        return yesNo;
    case MessageButtons::RetryCancel:
        return retryCancel;
    }
    // Reached only by a value outside the enumeration.
    return ok;
}

MessageAnswer defaultAnswer(const MessageBoxRequest& request)
{
    const std::span<const MessageAnswer> answers = answersOf(request.buttons);
    // For YesNo with Third, position 2 is not below size 2, so the answer is Yes.
    const auto position = static_cast<std::size_t>(request.defaultButton);
    return position < answers.size() ? answers[position] : answers.front();
}

} // namespace tavimo
