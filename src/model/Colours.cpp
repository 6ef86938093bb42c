#include "model/Colours.h"

#include "model/UniqueIds.h"
#include "model/PageObjects.h"

#include <QString>

namespace brevora {

namespace {

const SystemColour kSystem[6] = {
    {"None", -1, kNoColour}, {"Black", 0, 0},          {"White", 1, 0xFFFFFF},
    {"Red", 2, 0x0000FF},    {"Green", 3, 0x008000},   {"Blue", 4, 0xFF0000},
};

QString upper(const std::string& s) { return QString::fromStdString(s).toUpper(); }

std::string trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// The system colour of that name (any case), or nullptr.
const SystemColour* findSystemColour(const std::string& name)
{
    const QString u = upper(name);
    for (const SystemColour& c : kSystem)
        if (u == QString(c.name).toUpper())
            return &c;
    return nullptr;
}

ColorOB* findColourExact(const Document& doc, const std::string& name)
{
    for (ColorOB* c : doc.colours)
        if (c->name == name)
            return c;
    return nullptr;
}

// Copies the looks of the object into the style (text fields for a text box only).
void takeLooks(StyleSheet& s, const PageObjectBase& o)
{
    s.borderWidth = o.brdsize;
    s.fillColor = o.bgclr;
    s.fillColorRefID = o.bgclrRefID;
    s.borderColor = o.brdclr;
    s.borderColorRefID = o.brdclrRefID;
    if (const auto* t = as<TextObj>(&o)) {
        s.fontName = t->fontName;
        s.fontSize = t->fontSize;
        s.bold = t->bold;
        s.italic = t->italic;
        s.underline = t->underline;
        s.textColor = t->textColor;
        s.textColorRefID = t->textColorRefID;
        s.align = t->align;
    }
}

} // namespace

const SystemColour* systemColours() { return kSystem; }

bool isSystemColourName(const std::string& name) { return findSystemColour(name) != nullptr; }

std::int32_t colourRefIDByName(const Document& doc, const std::string& name)
{
    if (const SystemColour* c = findSystemColour(name))
        return c->refID;
    if (ColorOB* c = findColourExact(doc, name))
        return c->refID;
    return 0;
}

StyleSheet* findStyle(const Document& doc, const std::string& name)
{
    const std::string want = trimmed(name);
    for (StyleSheet* s : doc.styles)
        if (trimmed(s->name) == want)
            return s;
    return nullptr;
}

std::int32_t styleRefIDByName(const Document& doc, const std::string& name)
{
    StyleSheet* s = findStyle(doc, name);
    return s ? s->refID : -1;
}

bool addColour(Document& doc, const std::string& name, Colour value, Messenger& ui)
{
    if (name.empty()) {
        ui.message("Save Color",
                   "Color could not be added. There was no name specified for the new color.");
        return false;
    }
    bool taken = isSystemColourName(name);
    for (ColorOB* c : doc.colours)
        taken = taken || upper(c->name) == upper(name);
    if (taken) {
        ui.message("Save Color", "Could not save color because a color with this name already "
                                 "exists. Please try again using a different name");
        return false;
    }
    auto c = std::make_unique<ColorOB>();
    c->refID = uniqueObjectID(doc);
    c->value = value;
    c->name = name;
    doc.colours.append(std::move(c));
    doc.modified = true;
    return true;
}

bool editColour(Document& doc, const std::string& name, Colour value, Messenger& ui)
{
    if (isSystemColourName(name)) {
        ui.message("Edit Color",
                   "System colors Red, Green, Blue, White, Black and None can not be edited.");
        return false;
    }
    ColorOB* c = findColourExact(doc, name);
    if (!c)
        return false;
    c->value = value;
    doc.modified = true;
    return true;
}

bool deleteColour(Document& doc, const std::string& name, Messenger& ui)
{
    const std::int32_t refID = colourRefIDByName(doc, name);
    if (refID == 0)
        ui.message("Brevora", "no RefID found. ref=0 name=" + name);

    bool used = false;
    doc.forEachObject([&](const PageHeaderList&, PageObjectBase& o) { used = used || o.bgclrRefID == refID; });
    if (used) {
        // The replacement list: the system colours, then every other named colour.
        std::vector<std::string> items;
        std::vector<std::pair<Colour, std::int32_t>> values;
        for (const SystemColour& s : kSystem) {
            items.emplace_back(s.name);
            values.emplace_back(s.value, s.refID);
        }
        for (ColorOB* c : doc.colours) {
            if (c->name == name)
                continue;
            items.push_back(c->name);
            values.emplace_back(c->value, c->refID);
        }
        const int pick = ui.choose("Brevora", "Replace color " + name + " with:", items);
        if (pick < 0 || pick >= int(items.size()))
            return false;
        for (PageHeaderList* page : doc.pages) {
            for (PageObjectBase* o : page->objects) {
                if (o->bgclrRefID != refID)
                    continue;
                o->bgclr = values[std::size_t(pick)].first;
                o->bgclrRefID = values[std::size_t(pick)].second;
                page->markEdited();
            }
        }
    }
    if (ColorOB* c = findColourExact(doc, name))
        doc.colours.remove(c);
    doc.modified = true;
    return true;
}

bool addStyleFromObject(Document& doc, const std::string& name, const PageObjectBase& object,
                        Messenger& ui)
{
    auto s = std::make_unique<StyleSheet>();
    s->name = name;
    s->unnamed2 = 0;
    takeLooks(*s, object);
    for (StyleSheet* other : doc.styles) {
        if (other->name == name) {
            ui.message("Save Style Sheet",
                       "Could not save new style sheet because a style sheet with this name "
                       "already exists. Please try again using a different name.");
            return false;
        }
    }
    s->refID = uniqueObjectID(doc);
    doc.styles.append(std::move(s));
    doc.modified = true;
    return true;
}

bool applyStyle(const Document& doc, const std::string& name, PageObjectBase& o)
{
    if (name == "None") {
        o.styleRefID = 0;
        return true;
    }
    const StyleSheet* s = findStyle(doc, name);
    if (!s)
        return false;
    o.styleRefID = s->refID;
    o.brdsize = s->borderWidth;
    o.bgclr = s->fillColor;
    o.bgclrRefID = s->fillColorRefID;
    o.brdclr = s->borderColor;
    o.brdclrRefID = s->borderColorRefID;
    if (auto* t = as<TextObj>(&o)) {
        t->fontName = s->fontName;
        t->fontSize = s->fontSize;
        t->bold = s->bold;
        t->italic = s->italic;
        t->underline = s->underline;
        t->textColor = s->textColor;
        t->textColorRefID = s->textColorRefID;
        t->align = s->align;
    }
    return true;
}

bool redefineStyle(Document& doc, const std::string& name, const PageObjectBase& object)
{
    StyleSheet* s = findStyle(doc, name);
    if (!s)
        return false;
    takeLooks(*s, object);
    doc.modified = true;
    return true;
}

bool deleteStyle(Document& doc, const std::string& name, Messenger& ui)
{
    const std::int32_t refID = styleRefIDByName(doc, name);
    if (refID == 0)
        ui.message("Brevora", "no RefID found. ref=0 name=" + name);
    bool used = false;
    doc.forEachObject([&](const PageHeaderList&, PageObjectBase& o) { used = used || o.styleRefID == refID; });
    if (used) {
        std::vector<std::string> items{"None"};
        std::vector<std::int32_t> refs{0};
        for (StyleSheet* s : doc.styles) {
            if (s->refID == refID)
                continue;
            items.push_back(s->name);
            refs.push_back(s->refID);
        }
        const int pick = ui.choose("Brevora", "Replace style sheet " + name + " with:", items);
        if (pick < 0 || pick >= int(items.size()))
            return false;
        for (PageHeaderList* page : doc.pages) {
            for (PageObjectBase* o : page->objects) {
                if (o->styleRefID != refID)
                    continue;
                if (pick == 0)
                    o->styleRefID = 0;
                else
                    applyStyle(doc, items[std::size_t(pick)], *o);
                page->markEdited();
            }
        }
    }
    if (StyleSheet* s = findStyle(doc, name))
        doc.styles.remove(s);
    doc.modified = true;
    return true;
}

} // namespace brevora
