/*
 * Keeps a document's named colours and style sheets in step with the objects that use them, which
 * refer to a colour or style by its RefID. System colours are matched by name in any case,
 * document colours exactly, and styles by their trimmed name. An edit that reaches objects walks
 * every page's top-level objects (for colours also each table cell and the cell's picture), calls
 * the caller's before() hook once per affected object, and then changes it. Deleting a colour or
 * style that is in use asks the caller's chooser for a replacement, and Cancel leaves the document
 * untouched.
 */
#include "model/Colours.h"

#include "model/UniqueIds.h"
#include "model/PageObjects.h"

#include <QString>

namespace brevora {

namespace {

// RefIDs -1 to 4 in menu order. systemColours() hands out this array, and deleteColour offers
// these entries first as replacements.
const SystemColour kSystem[6] = {
    {"None", -1, kNoColour}, {"Black", 0, 0},          {"White", 1, 0xFFFFFF},
    {"Red", 2, 0x0000FF},    {"Green", 3, 0x008000},   {"Blue", 4, 0xFF0000},
};

QString upper(const std::string& s) { return QString::fromStdString(s).toUpper(); }

// Strips white space at both ends as QString::trimmed does, so " Body " and "Body" compare equal.
std::string trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// The system colour of that name (any case), or nullptr.
const SystemColour* findSystemColour(const std::string& name)
{
    // Both sides are upper-cased, so "black" and "BLACK" both find "Black".
    const QString u = upper(name);
    for (const SystemColour& c : kSystem)
        if (u == QString(c.name).toUpper())
            return &c;
    return nullptr;
}

NamedColour* findColourExact(const Document& doc, const std::string& name)
{
    // Case-sensitive, and the first colour in list order wins.
    for (NamedColour* c : doc.colours)
        if (c->name == name)
            return c;
    return nullptr;
}

// Copies the looks of the object into the style (text fields for a text box only).
void takeLooks(StyleSheet& s, const PageObjectBase& o)
{
    // Name and RefID stay. For a box that is not a graphic text box, the style's font and text
    // fields keep their earlier values.
    s.borderWidth = o.brdsize;
    s.fillColor = o.bgclr;
    s.fillColorRefID = o.bgclrRefID;
    s.borderColor = o.brdclr;
    s.borderColorRefID = o.brdclrRefID;
    if (const auto* t = as<GraphicTextBox>(&o)) {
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

// A box and, in a table, each cell and each cell's picture: every object that has colours.
template <class F>
void forEachColoured(PageObjectBase& o, const F& each)
{
    // The box comes first, then each cell followed by its picture, so a table of 3 cells gives 1 +
    // 3 × 2 = 7 calls.
    each(o);
    if (auto* t = as<TableBox>(&o))
        for (TableCell& cell : t->cells) {
            each(cell);
            each(cell.picture);
        }
}

// Whether the box (with its cells) has a part that uses() picks out.
template <class Uses>
bool anyColoured(PageObjectBase& o, const Uses& uses)
{
    bool found = false;
    // Once a part matches, uses() is no longer called, but the remaining parts are still visited.
    forEachColoured(o, [&](PageObjectBase& part) { found = found || uses(part); });
    return found;
}

// Each box of the document with such a part: before() sees it, then change() runs on
// every part of it.
template <class Uses, class Change>
void recolourUsers(Document& doc, const Uses& uses, const Change& change, const BeforeObjectChange& before)
{
    for (PageHeaderList* page : doc.pages)
        for (PageObjectBase* o : page->objects) {
            if (!anyColoured(*o, uses))
                continue;
            // The hook runs once per box, however many of its cells match, and always before any
            // part changes.
            if (before)
                before(*page, *o);
            // change() runs on every part, matching or not, so each change lambda must test the
            // RefID itself.
            forEachColoured(*o, change);
        }
}

} // namespace

const SystemColour* systemColours() { return kSystem; }

bool isSystemColourName(const std::string& name) { return findSystemColour(name) != nullptr; }

std::int32_t colourRefIDByName(const Document& doc, const std::string& name)
{
    // A system name is checked first, so it hides any document colour that carries the same name.
    if (const SystemColour* c = findSystemColour(name))
        return c->refID;
    if (NamedColour* c = findColourExact(doc, name))
        return c->refID;
    // 0 means not found; deleteColour treats a RefID of 0 as missing.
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
    // Case-insensitive against system and document colours alike, so "RED" or "red" counts as
    // taken.
    bool taken = isSystemColourName(name);
    for (NamedColour* c : doc.colours)
        taken = taken || upper(c->name) == upper(name);
    if (taken) {
        ui.message("Save Color", "Could not save color because a color with this name already "
                                 "exists. Please try again using a different name");
        return false;
    }
    auto c = std::make_unique<NamedColour>();
    c->refID = uniqueObjectID(doc);
    c->value = value;
    c->name = name;
    doc.colours.append(std::move(c));
    return true;
}

bool editColour(Document& doc, NamedColour& colour, const std::string& name, Colour value,
                const BeforeObjectChange& before, Messenger& ui)
{
    // Tests the colour's current name, not the new one.
    if (isSystemColourName(colour.name)) {
        ui.message("Edit Color", "System colors Red, Green, Blue, White, Black and None can not be edited.",
                   MessageIcon::Error);
        return false;
    }
    colour.name = name;
    colour.value = value;
    // RefIDs stay as they are, so the boxes stay linked to the colour and pick up later edits too.
    const std::int32_t ref = colour.refID;
    // The fill and border of a box or a cell (and of a cell's picture) that came from it.
    recolourUsers(
        doc, [ref](const PageObjectBase& o) { return o.bgclrRefID == ref || o.brdclrRefID == ref; },
        [ref, value](PageObjectBase& o) {
            if (o.bgclrRefID == ref)
                o.bgclr = value;
            if (o.brdclrRefID == ref)
                o.brdclr = value;
        },
        before);
    return true;
}

bool deleteColour(Document& doc, NamedColour& colour, const ChooseColour& choose,
                  const BeforeObjectChange& before, Messenger& ui)
{
    const std::int32_t refID = colour.refID;
    // Only a diagnostic is shown; the deletion still goes ahead.
    if (refID == 0)
        ui.message("Brevora", "no RefID found. ref=0 name=" + colour.name);

    // The fills that came from the colour: a box's, and a table's cells' and their pictures'.
    auto fromColour = [refID](const PageObjectBase& o) { return o.bgclrRefID == refID; };
    bool used = false;
    // Only the fill counts as a use here. A border taken from the colour neither triggers the
    // prompt nor is replaced.
    doc.forEachObject([&](const PageHeaderList&, PageObjectBase& o) { used = used || anyColoured(o, fromColour); });
    if (used) {
        // The replacement list: the system colours, then every other named colour.
        std::vector<ColourChoice> choices;
        // The index the chooser returns refers to this order. With 2 other named colours there are
        // 8 choices, and pick 6 is the first named colour.
        for (const SystemColour& s : kSystem)
            choices.push_back({s.name, s.value, s.refID});
        for (NamedColour* c : doc.colours)
            if (c != &colour)
                choices.push_back({c->name, c->value, c->refID});
        // A missing chooser behaves like Cancel.
        const int pick = choose ? choose(choices) : -1;
        // Cancel or an out-of-range index returns before anything changes, and the colour stays in
        // the document.
        if (pick < 0 || pick >= int(choices.size()))
            return false;
        const ColourChoice& with = choices[std::size_t(pick)];
        recolourUsers(
            doc, fromColour,
            [&](PageObjectBase& o) {
                // The fill takes both the value and the RefID of the choice, so it now follows the
                // replacement colour.
                if (o.bgclrRefID == refID) {
                    o.bgclr = with.value;
                    o.bgclrRefID = with.refID;
                }
            },
            before);
    }
    // An unused colour is removed without any prompt.
    doc.colours.remove(&colour);
    return true;
}

bool addStyle(Document& doc, std::unique_ptr<StyleSheet> style, Messenger& ui)
{
    // Refused without a message.
    if (!style || style->name.empty())
        return false;
    for (StyleSheet* other : doc.styles) {
        // Exact comparison, unlike the case-insensitive check that colours use.
        if (other->name == style->name) {
            ui.message("Save Style Sheet",
                       "Could not save new style sheet because a style sheet with this name "
                       "already exists. Please try again using a different name.");
            return false;
        }
    }
    style->refID = uniqueObjectID(doc);
    doc.styles.append(std::move(style));
    return true;
}

bool addStyleFromObject(Document& doc, const std::string& name, const PageObjectBase& object,
                        Messenger& ui)
{
    auto s = std::make_unique<StyleSheet>();
    s->name = name;
    s->keptValues[1] = 0;
    takeLooks(*s, object);
    // addStyle shows the message for a taken name and drops an empty name silently.
    return addStyle(doc, std::move(s), ui);
}

void applyStyle(const StyleSheet* s, PageObjectBase& o)
{
    // The object keeps its current looks; only the link to the style goes.
    if (!s) {
        o.styleRefID = 0;
        return;
    }
    // The fill and border RefIDs are copied along with the values, so the object also follows
    // those colours afterwards.
    o.styleRefID = s->refID;
    o.brdsize = s->borderWidth;
    o.bgclr = s->fillColor;
    o.bgclrRefID = s->fillColorRefID;
    o.brdclr = s->borderColor;
    o.brdclrRefID = s->borderColorRefID;
    if (auto* t = as<GraphicTextBox>(&o)) {
        t->fontName = s->fontName;
        t->fontSize = s->fontSize;
        t->bold = s->bold;
        t->italic = s->italic;
        t->underline = s->underline;
        t->textColor = s->textColor;
        t->textColorRefID = s->textColorRefID;
        t->align = s->align;
    }
}

void pushStyle(Document& doc, const StyleSheet& s, const BeforeObjectChange& before)
{
    for (PageHeaderList* page : doc.pages) {
        for (PageObjectBase* o : page->objects) {
            // Only top-level objects are matched; table cells are not visited.
            if (o->styleRefID != s.refID)
                continue;
            if (before)
                before(*page, *o);
            auto* t = as<GraphicTextBox>(o);
            // The text colour's RefID is saved before applyStyle overwrites it, then written back
            // afterwards.
            const std::int32_t textRef = t ? t->textColorRefID : 0;
            applyStyle(&s, *o);
            if (t) {
                // A style with no text colour gives black, so the text never ends up uncoloured.
                t->textColor = s.textColor == kNoColour ? kBlack : s.textColor;
                t->textColorRefID = textRef;
            }
        }
    }
}

bool redefineStyle(Document& doc, const std::string& name, const PageObjectBase& object)
{
    // No match returns false and changes nothing. Objects that use the style keep their looks
    // until pushStyle runs.
    StyleSheet* s = findStyle(doc, name);
    if (!s)
        return false;
    takeLooks(*s, object);
    return true;
}

bool deleteStyle(Document& doc, StyleSheet& style, const ChooseStyle& choose,
                 const BeforeObjectChange& before, Messenger& ui)
{
    const std::int32_t refID = style.refID;
    if (refID == 0)
        ui.message("Brevora", "no RefID found. ref=0 name=" + style.name);
    bool used = false;
    // Use is judged by the styleRefID of top-level objects only.
    doc.forEachObject([&](const PageHeaderList&, PageObjectBase& o) { used = used || o.styleRefID == refID; });
    if (used) {
        // Two parallel lists that the pick indexes together: entry 0 is "None" with a null style.
        // With two other styles there are 3 names, and pick 0 detaches every user.
        std::vector<std::string> names{"None"};
        std::vector<const StyleSheet*> styles{nullptr};
        for (StyleSheet* s : doc.styles) {
            if (s == &style)
                continue;
            names.push_back(s->name);
            styles.push_back(s);
        }
        const int pick = choose ? choose(names) : -1;
        // Cancel or an out-of-range index returns before any object changes, and the style is
        // kept.
        if (pick < 0 || pick >= int(names.size()))
            return false;
        for (PageHeaderList* page : doc.pages) {
            for (PageObjectBase* o : page->objects) {
                if (o->styleRefID != refID)
                    continue;
                if (before)
                    before(*page, *o);
                // For pick 0 this calls applyStyle(nullptr), which sets styleRefID to 0 and leaves
                // the looks alone.
                applyStyle(styles[std::size_t(pick)], *o);
            }
        }
    }
    doc.styles.remove(&style);
    return true;
}

} // namespace brevora
