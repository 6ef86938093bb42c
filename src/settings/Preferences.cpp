/*
 * Keeps the Preferences struct in an INI file through QSettings, under one [Preferences] group. A
 * single table pairs each stored value name with a type tag and an accessor that returns the
 * member's address. load, save and set() all walk that table, so one row makes a value both
 * persistent and settable by name. Every value is stored as text and read back through parseInto.
 */
#include "settings/Preferences.h"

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
    // The tag picks the pointer type the untyped address is cast to, so an Int row must reach a
    // std::int32_t, a Bool row a bool and a String row a std::string.
    enum Type { Int, Bool, String } type;
    std::function<void*(Preferences&)> at;
};

// Turns a member pointer into a row accessor. A single array element such as browsers[0] cannot be
// named this way, so those rows use their own lambdas.
template <class M>
std::function<void*(Preferences&)> member(M Preferences::*m)
{
    return [m](Preferences& p) -> void* { return &(p.*m); };
}

const std::vector<Field>& fields()
{
    // Built once, on first use. "defHTMLEncode" and "defEncoding" both reach defEncoding: save
    // writes the same number under both names, and on load the later row, "defEncoding", wins when
    // the file holds two different values.
    static const std::vector<Field> table = {
        {"defPageW", Field::Int, member(&Preferences::defPageW)},
        {"defPageH", Field::Int, member(&Preferences::defPageH)},
        {"backups", Field::Bool, member(&Preferences::backups)},
        {"nudge", Field::Int, member(&Preferences::nudge)},
        {"tooltips", Field::Bool, member(&Preferences::tooltips)},
        {"pasteboardW", Field::Int, member(&Preferences::pasteboardW)},
        {"afterDrawPic", Field::Int, member(&Preferences::afterDrawPic)},
        {"defTxtPublish", Field::Int, member(&Preferences::defTxtPublish)},
        {"defFont", Field::String, member(&Preferences::defFont)},
        {"defFontStyle", Field::Int, member(&Preferences::defFontStyle)},
        {"defFontColor", Field::Int, member(&Preferences::defFontColor)},
        {"defHTMLEncode", Field::Int, member(&Preferences::defEncoding)},
        {"defGiffColors", Field::Int, member(&Preferences::defGiffColors)},
        {"defGifPal", Field::Int, member(&Preferences::defGifPal)},
        {"defGifDither", Field::Int, member(&Preferences::defGifDither)},
        {"defGiCompress", Field::Int, member(&Preferences::defGiCompress)},
        {"defJPGQuality", Field::Int, member(&Preferences::defJPGQuality)},
        {"defJPGProgressive", Field::Bool, member(&Preferences::defJPGProgressive)},
        {"biLinear", Field::Bool, member(&Preferences::biLinear)},
        {"defFontSize", Field::Int, member(&Preferences::defFontSize)},
        {"defFontSizeUnit", Field::Int, member(&Preferences::defFontSizeUnit)},
        {"browser1", Field::String, [](Preferences& p) -> void* { return &p.browsers[0]; }},
        {"browser2", Field::String, [](Preferences& p) -> void* { return &p.browsers[1]; }},
        {"browser3", Field::String, [](Preferences& p) -> void* { return &p.browsers[2]; }},
        {"browser4", Field::String, [](Preferences& p) -> void* { return &p.browsers[3]; }},
        {"doc1", Field::String, [](Preferences& p) -> void* { return &p.docs[0]; }},
        {"doc2", Field::String, [](Preferences& p) -> void* { return &p.docs[1]; }},
        {"doc3", Field::String, [](Preferences& p) -> void* { return &p.docs[2]; }},
        {"doc4", Field::String, [](Preferences& p) -> void* { return &p.docs[3]; }},
        {"doc5", Field::String, [](Preferences& p) -> void* { return &p.docs[4]; }},
        {"welcome", Field::Bool, member(&Preferences::welcome)},
        {"defEncoding", Field::Int, member(&Preferences::defEncoding)},
        {"autoAltText", Field::Int, member(&Preferences::autoAltText)},
        {"defExt", Field::String, member(&Preferences::defExt)},
        {"showProperties", Field::Bool, member(&Preferences::showProperties)},
        {"showStyles", Field::Bool, member(&Preferences::showStyles)},
        {"showPageManager", Field::Bool, member(&Preferences::showPageManager)},
        {"ASPXcontrols", Field::Bool, member(&Preferences::ASPXcontrols)},
        {"cssWriteMode", Field::Int, member(&Preferences::cssWriteMode)},
        {"mediaDirectory", Field::String, member(&Preferences::mediaDirectory)},
        {"buildJobs", Field::Int, member(&Preferences::buildJobs)},
    };
    return table;
}

// Parses a stored value into the field; false leaves the field as it was.
bool parseInto(const Field& f, Preferences& p, const QString& text)
{
    switch (f.type) {
    case Field::Int: {
        bool ok = false;
        // Trimmed, then parsed in base 10: " 12 " gives 12, while "12px" or "" fails and leaves
        // the field unchanged.
        const int v = text.trimmed().toInt(&ok);
        if (ok)
            *static_cast<std::int32_t*>(f.at(p)) = v;
        return ok;
    }
    case Field::Bool: {
        // Case and outer spaces are ignored, so " True " is true; "yes" is refused.
        const QString t = text.trimmed().toLower();
        if (t == "1" || t == "true")
            *static_cast<bool*>(f.at(p)) = true;
        else if (t == "0" || t == "false")
            *static_cast<bool*>(f.at(p)) = false;
        else
            return false;
        return true;
    }
    // Kept as is, untrimmed; empty text is accepted.
    case Field::String:
        *static_cast<std::string*>(f.at(p)) = text.toStdString();
        return true;
    }
    return false;
}

} // namespace

QString Preferences::defaultSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + "/Brevora/Brevora.conf";
}

Preferences Preferences::load(const QString& settingsPath)
{
    Preferences p;
    // Starts from defaults, so values the file lacks or cannot parse keep them, and a missing file
    // yields plain defaults.
    QSettings s(settingsPath, QSettings::IniFormat);
    p.load(s);
    return p;
}

void Preferences::load(QSettings& s)
{
    s.beginGroup("Preferences");
    for (const Field& f : fields()) {
        const QVariant v = s.value(f.name);
        // Only keys present in the file are read. A value that parseInto refuses is skipped
        // silently and the member keeps what it held.
        if (v.isValid())
            parseInto(f, *this, v.toString());
    }
    s.endGroup();
}

bool Preferences::save(const QString& settingsPath) const
{
    // Makes the parent folder first, so a first save can create the file.
    QDir().mkpath(QFileInfo(settingsPath).absolutePath());
    QSettings s(settingsPath, QSettings::IniFormat);
    save(s);
    // Flushes now, so status() reports whether the write reached the file.
    s.sync();
    return s.status() == QSettings::NoError;
}

void Preferences::save(QSettings& s) const
{
    // The accessors take a non-const object; this loop only reads through them.
    auto& self = const_cast<Preferences&>(*this);
    s.beginGroup("Preferences");
    for (const Field& f : fields()) {
        switch (f.type) {
        case Field::Int: s.setValue(f.name, QString::number(*static_cast<std::int32_t*>(f.at(self)))); break;
        case Field::Bool: s.setValue(f.name, *static_cast<bool*>(f.at(self)) ? "1" : "0"); break;
        case Field::String: s.setValue(f.name, QString::fromStdString(*static_cast<std::string*>(f.at(self)))); break;
        }
    }
    s.endGroup();
}

bool Preferences::set(const std::string& name, const std::string& value)
{
    // Exact, case-sensitive name match: set("nudge", "5") sets 5 and returns true, set("nudge",
    // "five") returns false and leaves the value, and set("Nudge", "5") finds no row.
    for (const Field& f : fields())
        if (name == f.name)
            return parseInto(f, *this, QString::fromStdString(value));
    return false;
}

} // namespace brevora
