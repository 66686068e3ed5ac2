#pragma once

#include <QString>

#include <array>
#include <optional>

namespace tavimo {

// The five kinds of page object, in the order the page keeps their arrays.
enum class ObjectKind { Calendar, Label, LabelClassic, Pic, Shape };

inline constexpr std::array<ObjectKind, 5> AllObjectKinds{
    ObjectKind::Calendar, ObjectKind::Label, ObjectKind::LabelClassic, ObjectKind::Pic, ObjectKind::Shape};

// Object indices are the 16-bit control-array indices: 0 is the hidden
// template of each kind, 1 to LastObjectIndex are the page's objects. Every
// container keyed by an object index (the arrays, the picture paths, the
// special-text store) holds any index of that range, so no index in use is
// ever without its path or text; beyond it nothing is created.
inline constexpr int LastObjectIndex = 32767;

// An object of the page: a kind and an index of 1 or more.
struct ObjectRef {
    ObjectKind kind;
    int index;

    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// "Calendar", "Label", "LabelClassic", "Pic" or "Shape": the selection's
// kind text and the stem of the z-order name.
QString kindWord(ObjectKind kind);
// The kind whose word this is exactly (case counts); none for "Form" and
// anything else.
std::optional<ObjectKind> kindOfWord(const QString& word);

// The object list's name: "Calendar 3", "Custom Text 3", "Text 3",
// "Picture 3", "Shape 3".
QString displayName(ObjectKind kind, int index);
// The z-order and document name: "Calendar3", "Label3", "LabelClassic3",
// "Pic3", "Shape3".
QString zOrderName(ObjectKind kind, int index);

// The object a z-order name stands for: a kind word followed by an index
// written as zOrderName writes it (decimal, no sign, no leading zero) from 1
// to LastObjectIndex. "Pic0" names the hidden template, which no document
// may address, so it is refused like any name that is not an object's.
std::optional<ObjectRef> parseZOrderName(const QString& name);

} // namespace tavimo
