/*
 * Maps each kind code to its concrete class through one switch, withKind, and builds the kind
 * test, construction, deep copy and same-kind assignment on it. A new kind therefore needs one
 * more case there. Unknown codes get a value-initialised result: false, a null pointer, or nothing
 * copied.
 */
#include "model/PageObjects.h"

namespace brevora {

namespace {

// Calls f with a default-constructed pointer of the kind's class, or returns fallback.
template <class F>
auto withKind(std::int32_t kind, F&& f) -> decltype(f(static_cast<GraphicTextBox*>(nullptr)))
{
    // The pointer is only a type tag and is never dereferenced; each lambda recovers the class
    // with remove_pointer_t.
    switch (kind) {
    case kGraphicTextBox: return f(static_cast<GraphicTextBox*>(nullptr));
    case kPictureBox: return f(static_cast<PictureBox*>(nullptr));
    case kFormButton: return f(static_cast<FormButton*>(nullptr));
    case kFormCheckBox: return f(static_cast<FormCheckBox*>(nullptr));
    case kTableBox: return f(static_cast<TableBox*>(nullptr));
    case kFormTextField: return f(static_cast<FormTextField*>(nullptr));
    case kFormTextArea: return f(static_cast<FormTextArea*>(nullptr));
    case kFormList: return f(static_cast<FormList*>(nullptr));
    case kGuide: return f(static_cast<Guide*>(nullptr));
    case kMediaBox: return f(static_cast<MediaBox*>(nullptr));
    case kHotSpot: return f(static_cast<HotSpot*>(nullptr));
    case kLineBox: return f(static_cast<LineBox*>(nullptr));
    case kHtmlTextBox: return f(static_cast<HtmlTextBox*>(nullptr));
    // An unknown code returns the result type value-initialised, without calling f.
    default: return decltype(f(static_cast<GraphicTextBox*>(nullptr))){};
    }
}

} // namespace

bool isKnownKind(std::int32_t code)
{
    return withKind(code, [](auto*) { return true; });
}

std::unique_ptr<PageObjectBase> makeObject(std::int32_t kind)
{
    return withKind(kind, [](auto* tag) -> std::unique_ptr<PageObjectBase> {
        using T = std::remove_pointer_t<decltype(tag)>;
        return std::make_unique<T>();
    });
}

std::unique_ptr<PageObjectBase> copyObject(const PageObjectBase& source)
{
    return withKind(source.objType, [&](auto* tag) -> std::unique_ptr<PageObjectBase> {
        using T = std::remove_pointer_t<decltype(tag)>;
        // The reference dynamic_cast throws std::bad_cast if the object's class does not match its
        // objType; otherwise the kind's copy constructor copies every field.
        return std::make_unique<T>(dynamic_cast<const T&>(source));
    });
}

void assignObject(PageObjectBase& target, const PageObjectBase& source)
{
    withKind(source.objType, [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        // Both casts throw std::bad_cast when target is not of the source's kind.
        dynamic_cast<T&>(target) = dynamic_cast<const T&>(source);
        // Returning a value keeps the lambda's result bool, so an unknown kind falls back to false
        // and nothing is assigned.
        return true;
    });
}

void assignCommonFields(PageObjectBase& target, const PageObjectBase& source)
{
    const std::int32_t kind = target.objType;
    // The base copy assignment copies every common field, including objType and objID. Only
    // objType is put back, so target keeps its kind while objID and the master link come from
    // source.
    target.PageObjectBase::operator=(source);
    target.objType = kind;
}

const char* kindTraceName(std::int32_t kind)
{
    switch (kind) {
    case kGraphicTextBox: return "txtOB Read\n\r";
    case kPictureBox: return "picOB Read\n\r";
    case kFormButton: return "buttonOB Read\n\r";
    case kFormCheckBox: return "checkOB Read\n\r";
    case kTableBox: return "tableOB Read\n\r";
    case kFormTextField: return "txtfieldOB Read\n\r";
    case kFormTextArea: return "txtareaOB Read\n\r";
    case kFormList: return "lsitpopOB Read\n\r";
    case kGuide: return "guideOB Read\n\r";
    case kMediaBox: return "mediaOB Read\n\r";
    case kHotSpot: return "imagemapOB Read\n\r";
    case kLineBox: return "lineOB Read\n\r";
    case kHtmlTextBox: return "HTMLboxOB Read\n\r";
    default: return "";
    }
}

} // namespace brevora
