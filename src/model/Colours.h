#pragma once
// Named colours and style sheets: lookups by name and the edits the palettes make.
#include "model/Document.h"
#include "model/Messenger.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brevora {

// The six system colours that exist in every document without being stored.
struct SystemColour {
    const char* name;
    std::int32_t refID;
    Colour value;
};
const SystemColour* systemColours(); // six entries: None, Black, White, Red, Green, Blue
bool isSystemColourName(const std::string& name);

// "NONE" .. "BLUE" (any case) give -1 .. 4; otherwise the first colour whose name equals
// the given name exactly; no match gives 0.
std::int32_t colourRefIDByName(const Document& doc, const std::string& name);

// The first style whose trimmed name equals the trimmed name; no match gives -1.
std::int32_t styleRefIDByName(const Document& doc, const std::string& name);
StyleSheet* findStyle(const Document& doc, const std::string& name);

// Called just before an edit below changes an object (a table for its cells), so that
// the caller can record the change.
using BeforeObjectChange = std::function<void(PageHeaderList& page, PageObjectBase& object)>;

// Adds a named colour; false (with the refusal shown) when the name is empty or taken.
bool addColour(Document& doc, const std::string& name, Colour value, Messenger& ui);

// Gives a named colour a new name and value, and the value to every object and table cell
// whose fill or border came from it (text and page colours keep theirs). A colour named
// like a system colour is refused. No check is made for a taken name.
bool editColour(Document& doc, NamedColour& colour, const std::string& name, Colour value,
                const BeforeObjectChange& before, Messenger& ui);

// One replacement offered when a colour in use is deleted.
struct ColourChoice {
    std::string name;
    Colour value = kNoColour;
    std::int32_t refID = -1;
};
// Asks which entry replaces the deleted one: its index, or -1 for Cancel.
using ChooseColour = std::function<int(const std::vector<ColourChoice>& choices)>;

// Deletes a named colour. When objects take their fill from it, the user chooses a
// replacement among the system colours and the other named colours; Cancel keeps
// everything. True when deleted.
bool deleteColour(Document& doc, NamedColour& colour, const ChooseColour& choose,
                  const BeforeObjectChange& before, Messenger& ui);

// Stores a new style under a new RefID. An empty name is dropped silently; a taken name
// (compared exactly) is refused with a message. True when stored.
bool addStyle(Document& doc, std::unique_ptr<StyleSheet> style, Messenger& ui);

// A new style from the object's looks; false (with the refusal shown) when the name exists.
bool addStyleFromObject(Document& doc, const std::string& name, const PageObjectBase& object,
                        Messenger& ui);

// Applies the style to the object; null ("None") only detaches the object from its style.
void applyStyle(const StyleSheet* style, PageObjectBase& object);

// Gives every object that uses the style the style's looks again, after the style was
// redefined. A graphic text box takes the style's text colour (black for none) but keeps
// its text colour's RefID.
void pushStyle(Document& doc, const StyleSheet& style, const BeforeObjectChange& before);

// Redefines the named style from the object's looks.
bool redefineStyle(Document& doc, const std::string& name, const PageObjectBase& object);

// Asks which style replaces the deleted one among "None" and the other styles: its
// index, or -1 for Cancel.
using ChooseStyle = std::function<int(const std::vector<std::string>& names)>;

// Deletes a style, asking for a replacement when objects use it. True when deleted.
bool deleteStyle(Document& doc, StyleSheet& style, const ChooseStyle& choose,
                 const BeforeObjectChange& before, Messenger& ui);

} // namespace brevora
