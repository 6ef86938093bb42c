#include "model/PageObjects.h"

namespace brevora {

namespace {

// Calls f with a default-constructed pointer of the kind's class, or returns fallback.
template <class F>
auto withKind(std::int32_t kind, F&& f) -> decltype(f(static_cast<TextObj*>(nullptr)))
{
    switch (kind) {
    case kTextObj: return f(static_cast<TextObj*>(nullptr));
    case kPicObj: return f(static_cast<PicObj*>(nullptr));
    case kButtonObj: return f(static_cast<ButtonObj*>(nullptr));
    case kCheckOpObj: return f(static_cast<CheckOpObj*>(nullptr));
    case kTableObj: return f(static_cast<TableObj*>(nullptr));
    case kTxtFieldOB: return f(static_cast<TxtFieldOB*>(nullptr));
    case kTxtAreaOB: return f(static_cast<TxtAreaOB*>(nullptr));
    case kFormSelectOB: return f(static_cast<formSelectOB*>(nullptr));
    case kGuideOB: return f(static_cast<GuideOB*>(nullptr));
    case kMediaBox: return f(static_cast<MediaBox*>(nullptr));
    case kImageMapOB: return f(static_cast<ImageMapOB*>(nullptr));
    case kLineObj: return f(static_cast<LineObj*>(nullptr));
    case kHTMLboxObj: return f(static_cast<HTMLboxObj*>(nullptr));
    default: return decltype(f(static_cast<TextObj*>(nullptr))){};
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
        return std::make_unique<T>(dynamic_cast<const T&>(source));
    });
}

void assignObject(PageObjectBase& target, const PageObjectBase& source)
{
    withKind(source.objType, [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        dynamic_cast<T&>(target) = dynamic_cast<const T&>(source);
        return true;
    });
}

void assignCommonFields(PageObjectBase& target, const PageObjectBase& source)
{
    const std::int32_t kind = target.objType;
    target.PageObjectBase::operator=(source);
    target.objType = kind;
}

const char* kindTraceName(std::int32_t kind)
{
    switch (kind) {
    case kTextObj: return "txtOB Read\n\r";
    case kPicObj: return "picOB Read\n\r";
    case kButtonObj: return "buttonOB Read\n\r";
    case kCheckOpObj: return "checkOB Read\n\r";
    case kTableObj: return "tableOB Read\n\r";
    case kTxtFieldOB: return "txtfieldOB Read\n\r";
    case kTxtAreaOB: return "txtareaOB Read\n\r";
    case kFormSelectOB: return "lsitpopOB Read\n\r";
    case kGuideOB: return "guideOB Read\n\r";
    case kMediaBox: return "mediaOB Read\n\r";
    case kImageMapOB: return "imagemapOB Read\n\r";
    case kLineObj: return "lineOB Read\n\r";
    case kHTMLboxObj: return "HTMLboxOB Read\n\r";
    default: return "";
    }
}

} // namespace brevora
