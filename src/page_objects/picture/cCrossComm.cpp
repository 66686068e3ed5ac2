/*
 * Coordinates picture controls through a sorted pointer list, a capture holder and a token number.
 * AddRef and RemoveRef both find their position with place, which needs the list to stay in
 * address order. ManageGDIToken puts a marker object on the top-level window, so that another link
 * finds it there and starts no second token, and ties the shutdown to that window's destruction.
 */
#include "page_objects/picture/cCrossComm.h"

#include "imaging/service/cGDIPlus.h"
#include "page_objects/picture/ICrossComm.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tavimo {

const char* const cCrossComm::PatchName = "GDI+Safe Patch";

namespace {

// The window at the top of containerHwnd's parents and owners.
QWidget* topLevelOf(QWidget* containerHwnd)
{
    QWidget* top = containerHwnd;
    while (QWidget* parent = top->parentWidget())
        top = parent;
    return top;
}

// Shuts the service down once the event loop runs again after the window is
// gone, so that no control of the window draws with a stopped token.
void shutDownAfter(QWidget& window, std::uint32_t token)
{
    QObject::connect(&window, &QObject::destroyed, QCoreApplication::instance(), [token] {
        QTimer::singleShot(50, QCoreApplication::instance(), [token] {
            // StartOrShutdown needs a variable it can change, and a captured value is const inside
            // the lambda.
            std::uint32_t stopping = token;
            cGDIPlus().StartOrShutdown(stopping, true);
        });
    });
}

} // namespace

void cCrossComm::setCapturedControl(ICrossComm* control)
{
    if (control == captured_)
        return;
    if (captured_ != nullptr)
        captured_->ReleaseMouseCapture();
    captured_ = control;
}

std::size_t cCrossComm::place(ICrossComm* ucPointer, bool& found) const
{
    // std::less orders unrelated pointers consistently, which the built-in comparison does not
    // promise.
    const std::less<ICrossComm*> below;
    std::size_t low = 0;
    std::size_t high = controls_.size();
    while (low < high) {
        // With addresses 10, 20, 30 and a search for 25, middle is 1, then 2, and the loop ends at
        // place 2, just before 30.
        const std::size_t middle = low + (high - low) / 2;
        if (controls_[middle] == ucPointer) {
            found = true;
            return middle;
        }
        if (below(controls_[middle], ucPointer))
            low = middle + 1;
        else
            high = middle;
    }
    found = false;
    return low;
}

void cCrossComm::AddRef(ICrossComm* ucPointer)
{
    if (ucPointer == nullptr)
        return;
    bool found = false;
    const std::size_t at = place(ucPointer, found);
    if (!found)
        controls_.insert(controls_.begin() + static_cast<std::ptrdiff_t>(at), ucPointer);
}

void cCrossComm::RemoveRef(ICrossComm* ucPointer)
{
    bool found = false;
    const std::size_t at = place(ucPointer, found);
    if (found)
        controls_.erase(controls_.begin() + static_cast<std::ptrdiff_t>(at));
    if (ucPointer == captured_)
        captured_ = nullptr;
}

void cCrossComm::ManageGDIToken(QWidget* containerHwnd)
{
    if (containerHwnd == nullptr)
        return;
    QWidget* top = topLevelOf(containerHwnd);
    if (top->findChild<QObject*>(QString::fromLatin1(PatchName), Qt::FindDirectChildrenOnly) != nullptr) {
        token_ = TokenKeptElsewhere;
        return;
    }
    std::uint32_t token = 0;
    // A failed start leaves no marker and no change to token_, so a later call can try again.
    if (!cGDIPlus().StartOrShutdown(token, false) || token == 0)
        return;
    auto* marker = new QObject(top);
    marker->setObjectName(QString::fromLatin1(PatchName));
    shutDownAfter(*top, token);
    token_ = static_cast<std::int32_t>(token);
}

} // namespace tavimo
