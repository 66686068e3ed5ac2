#pragma once

namespace tavimo {

class cCrossComm;

// What a picture control offers the link that its window's picture controls
// share (cCrossComm): the link itself, and the notice that another control
// has taken the shared mouse capture.
class ICrossComm {
public:
    virtual ~ICrossComm() = default;

    // The control's link object; nullptr when it has none.
    virtual cCrossComm* CrossTalkClass() = 0;
    // The control no longer holds the shared capture: it stops tracking the
    // cursor and raises its MouseExit event. It may be destroyed by that
    // event's handler.
    virtual void ReleaseMouseCapture() = 0;

protected:
    ICrossComm() = default;
    ICrossComm(const ICrossComm&) = default;
    ICrossComm& operator=(const ICrossComm&) = default;
};

} // namespace tavimo
