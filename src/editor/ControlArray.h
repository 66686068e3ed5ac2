#pragma once

#include "platform/gui/PropertyBag.h"
#include "platform/host/AmbientProperties.h"
#include "platform/host/HostControl.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace tavimo {

// A control array of the page: elements by index inside one container, with
// element 0 a hidden template that is never shown, saved or unloaded. A
// loaded element starts as a copy of the template: the template's placement
// and its persisted properties (what writeProperties gives), read into the
// new control; it starts hidden. A control whose persisted properties are
// document values rather than design values (the calendar) takes only the
// placement and starts from its own initial state. Indices are sparse and
// never compacted.
//
// The array owns its elements. Unloading terminates the control and deletes
// it at once, so nothing of it stays behind on the page.
class ControlArray {
public:
    enum class LoadError { None, AlreadyLoaded, OutOfRange };
    enum class TemplateCopy { Properties, PlacementOnly };
    using Factory = std::function<HostControl*(QWidget* container)>;
    // Runs for every element loaded after the template, before Load returns.
    using LoadHandler = std::function<void(HostControl& element, int index)>;

    // Makes the template from its design values and placement (twips).
    ControlArray(QWidget& container, QString name, const AmbientProperties& ambient, Factory make,
                 const PropertyBag& design, const QRectF& placement,
                 TemplateCopy copy = TemplateCopy::Properties);
    ~ControlArray();

    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    const QString& name() const { return name_; }

    // Any loaded element, the template (0) included; nullptr otherwise.
    HostControl* element(int index) const;
    bool isLoaded(int index) const { return element(index) != nullptr; }
    HostControl& templateElement() const { return *element(0); }

    // Loads element index (0 to LastObjectIndex) as a copy of the template,
    // which lays itself out once. With `held`, the new element's layout
    // stays held by it when Load returns, for a caller that goes on setting
    // the element's properties.
    LoadError Load(int index, std::optional<HostControl::LayoutHold>* held = nullptr);
    // Terminates and deletes element index; false for the template and for
    // an index that is not loaded.
    bool Unload(int index);

    // Loaded elements, the template included.
    int Count() const { return static_cast<int>(elements_.size()); }
    // The loaded indices in ascending order, without the template.
    std::vector<int> objectIndices() const;
    // The first index from `from` upward that is not loaded, up to
    // LastObjectIndex; none when every one is taken.
    std::optional<int> firstFreeFrom(int from) const;

    void setLoadHandler(LoadHandler handler) { onLoad_ = std::move(handler); }

private:
    HostControl* make(int index);

    QWidget& container_;
    QString name_;
    AmbientProperties ambient_;
    Factory make_;
    TemplateCopy copy_;
    std::map<int, std::unique_ptr<HostControl>> elements_;
    LoadHandler onLoad_;
};

} // namespace tavimo
