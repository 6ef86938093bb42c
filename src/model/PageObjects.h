#pragma once
// Every kind of page object, and the operations that switch on the kind code:
// construction with the kind's defaults and deep copy.
#include "model/FormObjects.h"
#include "model/OtherObjects.h"
#include "model/PictureBox.h"
#include "model/TableBox.h"
#include "model/GraphicTextBox.h"

#include <memory>

namespace brevora {

// A new object of the kind with its constructed defaults; nullptr for an unknown code.
std::unique_ptr<PageObjectBase> makeObject(std::int32_t kind);

// A deep copy of every field of the object's kind (tables with all their cells).
std::unique_ptr<PageObjectBase> copyObject(const PageObjectBase& source);

// Copies every field of the kind from source to target, which must be of the same kind.
// `objID` is copied too; callers that keep their own ID restore it.
void assignObject(PageObjectBase& target, const PageObjectBase& source);

// Copies the common fields every kind shares (position, size, colours, border, links,
// extended attributes, flags ...) from source to target, which may be of another kind.
// The fields of the target's own kind stay.
void assignCommonFields(PageObjectBase& target, const PageObjectBase& source);

// The name shown in the reader's trace ("txtOB Read\n\r" ...), empty for unknown codes.
const char* kindTraceName(std::int32_t kind);

// Typed views: nullptr when the object is of another kind.
template <class T>
T* as(PageObjectBase* o);
template <class T>
const T* as(const PageObjectBase* o);

template <class T>
constexpr std::int32_t kindOf();
template <> constexpr std::int32_t kindOf<GraphicTextBox>() { return kGraphicTextBox; }
template <> constexpr std::int32_t kindOf<PictureBox>() { return kPictureBox; }
template <> constexpr std::int32_t kindOf<FormButton>() { return kFormButton; }
template <> constexpr std::int32_t kindOf<FormCheckBox>() { return kFormCheckBox; }
template <> constexpr std::int32_t kindOf<TableBox>() { return kTableBox; }
template <> constexpr std::int32_t kindOf<FormTextField>() { return kFormTextField; }
template <> constexpr std::int32_t kindOf<FormTextArea>() { return kFormTextArea; }
template <> constexpr std::int32_t kindOf<FormList>() { return kFormList; }
template <> constexpr std::int32_t kindOf<Guide>() { return kGuide; }
template <> constexpr std::int32_t kindOf<MediaBox>() { return kMediaBox; }
template <> constexpr std::int32_t kindOf<HotSpot>() { return kHotSpot; }
template <> constexpr std::int32_t kindOf<LineBox>() { return kLineBox; }
template <> constexpr std::int32_t kindOf<HtmlTextBox>() { return kHtmlTextBox; }

template <class T>
T* as(PageObjectBase* o)
{
    return (o && o->objType == kindOf<T>()) ? dynamic_cast<T*>(o) : nullptr;
}

template <class T>
const T* as(const PageObjectBase* o)
{
    return (o && o->objType == kindOf<T>()) ? dynamic_cast<const T*>(o) : nullptr;
}

} // namespace brevora
