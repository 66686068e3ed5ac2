#pragma once

#include <QPointer>

#include <cstdint>
#include <vector>

class QWidget;

namespace tavimo {

class ICrossComm;

// The link shared by the picture controls of one window: a sorted registry of
// the controls, the one control that holds the shared mouse capture (the
// previous holder is told when another takes it), and one imaging-service
// token kept alive for the whole top-level window.
//
// The link owns none of the controls; each control registers itself when it
// gets the link and removes itself before it is destroyed.
class cCrossComm {
public:
    // The token value when another link already keeps the window's token.
    static constexpr std::int32_t TokenKeptElsewhere = -1;

    cCrossComm() = default;
    cCrossComm(const cCrossComm&) = delete;
    cCrossComm& operator=(const cCrossComm&) = delete;

    // nullptr for none. Setting another control first tells the holder
    // (ReleaseMouseCapture), then stores the new one; setting the holder
    // again does nothing.
    ICrossComm* CapturedControl() const { return captured_; }
    void setCapturedControl(ICrossComm* control);

    // 0 none, TokenKeptElsewhere, or a token started by this link.
    std::int32_t gdiToken() const { return token_; }

    // Registers a control once, at its sorted place; nullptr is ignored.
    void AddRef(ICrossComm* ucPointer);
    // Unregisters a control when registered; a captured control loses the
    // capture even when it was not registered (without being told).
    void RemoveRef(ICrossComm* ucPointer);

    // Keeps one imaging-service token alive as long as the top-level window
    // of containerHwnd exists; the service is shut down after that window
    // is gone, outside its events. A window whose token another link keeps
    // gives TokenKeptElsewhere. nullptr does nothing.
    void ManageGDIToken(QWidget* containerHwnd);

    // The registered controls in ascending address order.
    const std::vector<ICrossComm*>& registered() const { return controls_; }

    // The name of the marker object that keeps a window's token.
    static const char* const PatchName;

private:
    // Binary search over the registry: the place of ucPointer when found,
    // else where it would be inserted.
    std::size_t place(ICrossComm* ucPointer, bool& found) const;

    std::vector<ICrossComm*> controls_;
    ICrossComm* captured_ = nullptr;
    std::int32_t token_ = 0;
};

} // namespace tavimo
