#pragma once
// Every kind of page object, and the operations that switch on the kind code:
// construction with the kind's defaults and deep copy.
#include "model/FormObjects.h"
#include "model/OtherObjects.h"
#include "model/PicObj.h"
#include "model/TableObj.h"
#include "model/TextObj.h"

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
template <> constexpr std::int32_t kindOf<TextObj>() { return kTextObj; }
template <> constexpr std::int32_t kindOf<PicObj>() { return kPicObj; }
template <> constexpr std::int32_t kindOf<ButtonObj>() { return kButtonObj; }
template <> constexpr std::int32_t kindOf<CheckOpObj>() { return kCheckOpObj; }
template <> constexpr std::int32_t kindOf<TableObj>() { return kTableObj; }
template <> constexpr std::int32_t kindOf<TxtFieldOB>() { return kTxtFieldOB; }
template <> constexpr std::int32_t kindOf<TxtAreaOB>() { return kTxtAreaOB; }
template <> constexpr std::int32_t kindOf<formSelectOB>() { return kFormSelectOB; }
template <> constexpr std::int32_t kindOf<GuideOB>() { return kGuideOB; }
template <> constexpr std::int32_t kindOf<MediaBox>() { return kMediaBox; }
template <> constexpr std::int32_t kindOf<ImageMapOB>() { return kImageMapOB; }
template <> constexpr std::int32_t kindOf<LineObj>() { return kLineObj; }
template <> constexpr std::int32_t kindOf<HTMLboxObj>() { return kHTMLboxObj; }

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
