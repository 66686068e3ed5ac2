/*
 * Shows a message request as a modal box and translates the clicked button back into an answer.
 * The request's button set drives both directions: qtButton() maps its answers to add the buttons,
 * and the same mapping finds the answer afterwards.
 */
#include "platform/host/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace tavimo {
namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The mapping has to stay one to one, since show() searches it backwards and takes the first
// match.
QMessageBox::StandardButton qtButton(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Abort:
        return QMessageBox::Abort;
    case MessageAnswer::Retry:
        return QMessageBox::Retry;
    case MessageAnswer::Ignore:
        return QMessageBox::Ignore;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

} // namespace

MessageAnswer QtMessageBox::show(const MessageBoxRequest& request)
{
    QString text = request.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(qtIcon(request.icon), request.title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const std::span<const MessageAnswer> answers = answersOf(request.buttons);
    for (MessageAnswer answer : answers)
        box.addButton(qtButton(answer));
    // The default button is looked up among those already in the box, so it is set after the loop.
    box.setDefaultButton(qtButton(defaultAnswer(request)));
    box.exec();
    // Closing the box without a button gives the answer of its escape
    // button, which QMessageBox chose from the set; failing that, the last.
    const QMessageBox::StandardButton chosen = box.standardButton(box.clickedButton());
    for (MessageAnswer answer : answers) {
        if (qtButton(answer) == chosen)
            return answer;
    }
    // Reached when no button was clicked, as standardButton() then gives NoButton, which matches
    // no answer. back() needs a set that is not empty.
    return answers.back();
}

} // namespace tavimo
