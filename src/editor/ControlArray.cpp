/*
 * Creates, copies and deletes the controls of one array, held in a map from index to owned
 * control. The constructor makes element 0 first; Load copies that template into each new element,
 * and Unload refuses to remove it, so templateElement can dereference it unchecked. The map's
 * ascending order is what objectIndices and firstFreeFrom rely on.
 */
#include "editor/ControlArray.h"

#include "editor/ObjectKind.h"
#include "platform/host/HostControl.h"

#include <algorithm>

namespace tavimo {

ControlArray::ControlArray(QWidget& container, QString name, const AmbientProperties& ambient, Factory make,
                           const PropertyBag& design, const QRectF& placement, TemplateCopy copy)
    : container_(container), name_(std::move(name)), ambient_(ambient), make_(std::move(make)), copy_(copy)
{
    // The parameter make hides the method of that name and has already been moved from, so the
    // call needs "this->".
    HostControl* first = this->make(0);
    // Properties before the placement, so that the placement is what the
    // control keeps (a control that sizes itself may not yet know it does not).
    if (copy_ == TemplateCopy::PlacementOnly)
        first->initNew();
    else
        first->readProperties(design);
    first->Move(float(placement.left()), float(placement.top()), float(placement.width()),
                float(placement.height()));
}

ControlArray::~ControlArray()
{
    // Every control is terminated while all of them still exist; the map deletes them only after
    // this loop.
    for (auto& [index, control] : elements_)
        control->terminate();
}

HostControl* ControlArray::make(int index)
{
    HostControl* control = make_(&container_);
    control->hide();
    AmbientProperties ambient = ambient_;
    ambient.displayName = name_ + u'(' + QString::number(index) + u')';
    control->setAmbient(ambient);
    // The map takes ownership here. The index must be free, as Load checks beforehand: emplace
    // would not replace an existing element, and the new control would be deleted while its
    // pointer is returned.
    elements_.emplace(index, std::unique_ptr<HostControl>(control));
    return control;
}

HostControl* ControlArray::element(int index) const
{
    const auto found = elements_.find(index);
    return found == elements_.end() ? nullptr : found->second.get();
}

ControlArray::LoadError ControlArray::Load(int index, std::optional<HostControl::LayoutHold>* held)
{
    if (index < 0 || index > LastObjectIndex)
        return LoadError::OutOfRange;
    if (isLoaded(index))
        return LoadError::AlreadyLoaded;
    HostControl& original = templateElement();
    HostControl* copy = make(index);
    // The hold starts before any property or placement is set, so that the copy lays itself out
    // once. It lives in the caller's optional when one is given, otherwise in ownHold.
    std::optional<HostControl::LayoutHold> ownHold;
    (held != nullptr ? *held : ownHold).emplace(*copy);
    if (copy_ == TemplateCopy::PlacementOnly) {
        copy->initNew();
    } else {
        PropertyBag persisted;
        original.writeProperties(persisted);
        copy->readProperties(persisted);
    }
    copy->Move(original.Left(), original.Top(), original.Width(), original.Height());
    // Ends only the local hold, before the load handler runs. With a caller's hold, the handler
    // sees the element while its layout is still held.
    ownHold.reset();
    if (onLoad_)
        onLoad_(*copy, index);
    return LoadError::None;
}

bool ControlArray::Unload(int index)
{
    const auto found = elements_.find(index);
    if (index == 0 || found == elements_.end())
        return false;
    // Off the array before the control goes, so that nothing it sets off on
    // its way out finds it loaded.
    std::unique_ptr<HostControl> control = std::move(found->second);
    elements_.erase(found);
    control->terminate();
    return true;
}

std::vector<int> ControlArray::objectIndices() const
{
    std::vector<int> indices;
    indices.reserve(elements_.size());
    for (const auto& [index, control] : elements_)
        if (index != 0)
            indices.push_back(index);
    return indices;
}

std::optional<int> ControlArray::firstFreeFrom(int from) const
{
    // With 0, 1, 2 and 5 loaded and from = 1, the walk passes 1 and 2 and stops at 5, which is not
    // 3, so the answer is 3. A negative start counts as 0, which the template always occupies.
    int candidate = std::max(from, 0);
    for (auto it = elements_.lower_bound(candidate); it != elements_.end() && it->first == candidate; ++it)
        ++candidate;
    if (candidate > LastObjectIndex)
        return std::nullopt;
    return candidate;
}

} // namespace tavimo
