#pragma once

#include "editor/ControlArray.h"

namespace tavimo {

// A control array of one control class, addressed as the page addresses its
// objects: ZuImage(3) is element 3, or nullptr when it is not loaded.
template <typename Control> class ObjectArray : public ControlArray {
public:
    ObjectArray(QWidget& container, QString name, const AmbientProperties& ambient, const PropertyBag& design,
                const QRectF& placement, TemplateCopy copy = TemplateCopy::Properties)
        : ControlArray(container, std::move(name), ambient, make, design, placement, copy)
    {
    }

    Control* operator()(int index) const { return static_cast<Control*>(element(index)); }
    Control& Template() const { return static_cast<Control&>(templateElement()); }

private:
    static HostControl* make(QWidget* container) { return new Control(container); }
};

} // namespace tavimo
