/*
 * Loads and saves PreferencesClass as text values in the [Preferences] group of an INI file
 * through QSettings. Each row of one static table holds a stored name, a type tag and an accessor
 * yielding the member's address. Those rows drive reading, writing and the by-name set(), so the
 * three stay in step as long as the table is the only place a value is listed. parseInto is the
 * one route from text back into a member.
 */
#include "settings/PreferencesClass.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <functional>
#include <vector>

namespace brevora {

namespace {

// One row per stored value, in the order they are read and written.
struct Field {
    const char* name;
    // An Int tag means the accessor's address is treated as std::int32_t*, Bool as bool*, String
    // as std::string*; each row's member must really have that type.
    enum Type { Int, Bool, String } type;
    std::function<void*(PreferencesClass&)> at;
};

// Builds an accessor from a member pointer, captured by value. Array slots like docs[2] need
// hand-written lambdas because no member pointer names one element.
template <class M>
std::function<void*(PreferencesClass&)> member(M PreferencesClass::*m)
{
    return [m](PreferencesClass& p) -> void* { return &(p.*m); };
}

const std::vector<Field>& fields()
{
    // Initialised once, on the first call. Two names map to defEncoding: both are saved with the
    // same value, and when a file holds different ones, "defEncoding", read after "defHTMLEncode",
    // decides.
    static const std::vector<Field> table = {
        {"defPageW", Field::Int, member(&PreferencesClass::defPageW)},
        {"defPageH", Field::Int, member(&PreferencesClass::defPageH)},
        {"backups", Field::Bool, member(&PreferencesClass::backups)},
        {"nudge", Field::Int, member(&PreferencesClass::nudge)},
        {"tooltips", Field::Bool, member(&PreferencesClass::tooltips)},
        {"pasteboardW", Field::Int, member(&PreferencesClass::pasteboardW)},
        {"afterDrawPic", Field::Int, member(&PreferencesClass::afterDrawPic)},
        {"defTxtPublish", Field::Int, member(&PreferencesClass::defTxtPublish)},
        {"defFont", Field::String, member(&PreferencesClass::defFont)},
        {"defFontStyle", Field::Int, member(&PreferencesClass::defFontStyle)},
        {"defFontColor", Field::Int, member(&PreferencesClass::defFontColor)},
        {"defHTMLEncode", Field::Int, member(&PreferencesClass::defEncoding)},
        {"defGiffColors", Field::Int, member(&PreferencesClass::defGiffColors)},
        {"defGifPal", Field::Int, member(&PreferencesClass::defGifPal)},
        {"defGifDither", Field::Int, member(&PreferencesClass::defGifDither)},
        {"defGiCompress", Field::Int, member(&PreferencesClass::defGiCompress)},
        {"defJPGQuality", Field::Int, member(&PreferencesClass::defJPGQuality)},
        {"defJPGProgressive", Field::Bool, member(&PreferencesClass::defJPGProgressive)},
        {"biLinear", Field::Bool, member(&PreferencesClass::biLinear)},
        {"defFontSize", Field::Int, member(&PreferencesClass::defFontSize)},
        {"defFontSizeUnit", Field::Int, member(&PreferencesClass::defFontSizeUnit)},
        {"browser1", Field::String, [](PreferencesClass& p) -> void* { return &p.browsers[0]; }},
        {"browser2", Field::String, [](PreferencesClass& p) -> void* { return &p.browsers[1]; }},
        {"browser3", Field::String, [](PreferencesClass& p) -> void* { return &p.browsers[2]; }},
        {"browser4", Field::String, [](PreferencesClass& p) -> void* { return &p.browsers[3]; }},
        {"doc1", Field::String, [](PreferencesClass& p) -> void* { return &p.docs[0]; }},
        {"doc2", Field::String, [](PreferencesClass& p) -> void* { return &p.docs[1]; }},
        {"doc3", Field::String, [](PreferencesClass& p) -> void* { return &p.docs[2]; }},
        {"doc4", Field::String, [](PreferencesClass& p) -> void* { return &p.docs[3]; }},
        {"doc5", Field::String, [](PreferencesClass& p) -> void* { return &p.docs[4]; }},
        {"welcome", Field::Bool, member(&PreferencesClass::welcome)},
        {"defEncoding", Field::Int, member(&PreferencesClass::defEncoding)},
        {"autoAltText", Field::Int, member(&PreferencesClass::autoAltText)},
        {"defExt", Field::String, member(&PreferencesClass::defExt)},
        {"showProperties", Field::Bool, member(&PreferencesClass::showProperties)},
        {"showStyles", Field::Bool, member(&PreferencesClass::showStyles)},
        {"showPageManager", Field::Bool, member(&PreferencesClass::showPageManager)},
        {"ASPXcontrols", Field::Bool, member(&PreferencesClass::ASPXcontrols)},
        {"cssWriteMode", Field::Int, member(&PreferencesClass::cssWriteMode)},
        {"mediaDirectory", Field::String, member(&PreferencesClass::mediaDirectory)},
    };
    return table;
}

// Parses a stored value into the field; false leaves the field as it was.
bool parseInto(const Field& f, PreferencesClass& p, const QString& text)
{
    switch (f.type) {
    case Field::Int: {
        bool ok = false;
        // Surrounding spaces are dropped before a base-10 parse: "75" and " 75 " give 75, while
        // "75%" or an empty value fails and the member stays as it was.
        const int v = text.trimmed().toInt(&ok);
        if (ok)
            *static_cast<std::int32_t*>(f.at(p)) = v;
        return ok;
    }
    case Field::Bool: {
        // Accepts 1, 0, true and false in any case; " FALSE " clears the flag, and "on" fails.
        const QString t = text.trimmed().toLower();
        if (t == "1" || t == "true")
            *static_cast<bool*>(f.at(p)) = true;
        else if (t == "0" || t == "false")
            *static_cast<bool*>(f.at(p)) = false;
        else
            return false;
        return true;
    }
    // Any text fits and is stored untrimmed, spaces included.
    case Field::String:
        *static_cast<std::string*>(f.at(p)) = text.toStdString();
        return true;
    }
    return false;
}

} // namespace

QString PreferencesClass::defaultSettingsPath()
{
    // GenericConfigLocation is shared by many programs, hence the Brevora folder inside it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + "/Brevora/Brevora.conf";
}

PreferencesClass PreferencesClass::load(const QString& settingsPath)
{
    // A fresh object supplies defaults for everything the file does not set.
    PreferencesClass p;
    QSettings s(settingsPath, QSettings::IniFormat);
    p.load(s);
    return p;
}

void PreferencesClass::load(QSettings& s)
{
    s.beginGroup("Preferences");
    for (const Field& f : fields()) {
        const QVariant v = s.value(f.name);
        // Absent keys give an invalid QVariant and are skipped. Text that fails to parse is
        // dropped without notice.
        if (v.isValid())
            parseInto(f, *this, v.toString());
    }
    s.endGroup();
}

bool PreferencesClass::save(const QString& settingsPath) const
{
    // Creates the folder chain first, so a first save on a new account has somewhere to write.
    QDir().mkpath(QFileInfo(settingsPath).absolutePath());
    QSettings s(settingsPath, QSettings::IniFormat);
    save(s);
    // Forces the write now; status() then tells whether it failed, for example in a read-only
    // folder.
    s.sync();
    return s.status() == QSettings::NoError;
}

void PreferencesClass::save(QSettings& s) const
{
    // The row accessors need a mutable object; saving only reads through them.
    auto& self = const_cast<PreferencesClass&>(*this);
    s.beginGroup("Preferences");
    for (const Field& f : fields()) {
        switch (f.type) {
        case Field::Int: s.setValue(f.name, QString::number(*static_cast<std::int32_t*>(f.at(self)))); break;
        // Written as "1" or "0", which parseInto reads back.
        case Field::Bool: s.setValue(f.name, *static_cast<bool*>(f.at(self)) ? "1" : "0"); break;
        case Field::String: s.setValue(f.name, QString::fromStdString(*static_cast<std::string*>(f.at(self)))); break;
        }
    }
    s.endGroup();
}

bool PreferencesClass::set(const std::string& name, const std::string& value)
{
    // Names must match exactly, case included: set("defFontSize", "14") returns true, while
    // set("defFontSize", "large") returns false and keeps the old size.
    for (const Field& f : fields())
        if (name == f.name)
            return parseInto(f, *this, QString::fromStdString(value));
    return false;
}

} // namespace brevora
