#pragma once
// Named colours and style sheets: lookups by name and the edits the palettes make.
#include "model/Document.h"
#include "model/Messenger.h"

#include <string>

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

// Adds a named colour; false (with the refusal shown) when the name is empty or taken.
bool addColour(Document& doc, const std::string& name, Colour value, Messenger& ui);

// Changes a named colour's value; system colours are refused.
bool editColour(Document& doc, const std::string& name, Colour value, Messenger& ui);

// Deletes a named colour. Objects whose background came from it are given a
// replacement the user chooses; Cancel keeps everything. True when deleted.
bool deleteColour(Document& doc, const std::string& name, Messenger& ui);

// A new style from the object's looks; false (with the refusal shown) when the name exists.
bool addStyleFromObject(Document& doc, const std::string& name, const PageObjectBase& object,
                        Messenger& ui);

// Applies the named style to the object ("None" detaches it). True when the object changed.
bool applyStyle(const Document& doc, const std::string& name, PageObjectBase& object);

// Redefines the named style from the object's looks.
bool redefineStyle(Document& doc, const std::string& name, const PageObjectBase& object);

// Deletes the named style, asking for a replacement when objects use it. True when deleted.
bool deleteStyle(Document& doc, const std::string& name, Messenger& ui);

} // namespace brevora
