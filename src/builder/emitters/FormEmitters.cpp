// Form controls, as HTML form elements or, on ASP.NET pages, as server controls.
#include "builder/emitters/Emitters.h"
#include "builder/notation/HexColour.h"
#include "builder/notation/NameValueList.h"
#include "model/PageObjects.h"

#include <cctype>

namespace brevora {

namespace {

// Dynamic content, when present, replaces the stored value.
const std::string& valueOrDynamic(const PageObjectBase& box, const std::string& value)
{
    return box.dynContent.empty() ? value : box.dynContent;
}

// Attribute parts shared by text fields and text areas.
struct FieldParts {
    // Each part is either empty or a piece of attribute text ready to be concatenated.
    std::string readOnly, disabled, accessKey, tabIndex;
};

std::string tabIndexPart(int index)
{
    // A tab index of -1 means none, so no attribute is written.
    return index == -1 ? "" : " tabindex=\"" + std::to_string(index) + "\" ";
}

FieldParts fieldParts(bool readOnly, bool disabled, const std::string& key, int tabIndex)
{
    // readonly and disabled become bare words or empty strings; an empty key omits accesskey.
    return {readOnly ? "readonly" : "", disabled ? "disabled" : "",
            key.empty() ? "" : " accesskey=\"" + key + "\" ", tabIndexPart(tabIndex)};
}

std::string px(int value) { return std::to_string(value) + "px"; }

// Two attribute texts one after the other. A blank goes between them only where both
// would otherwise run together ("checked" and an extra attribute, or an extra attribute
// ending in a bare word and the style attribute).
std::string glue(const std::string& a, const std::string& b)
{
    // glue("checked", "onclick=x") gives "checked onclick=x", while a first text ending in a
    // quote, such as an attribute value, is joined directly.
    if (a.empty() || b.empty() || std::isspace(static_cast<unsigned char>(a.back()))
        || std::isspace(static_cast<unsigned char>(b.front())) || a.back() == '"' || a.back() == '\'')
        return a + b;
    return a + " " + b;
}

} // namespace

std::string controlStyle(const BuildState& state, const PageObjectBase& box)
{
    const bool check = box.objType == kFormCheckBox;
    const std::string size = "width:" + px(box.bBoxW) + ";height:" + px(box.bBoxH) + ";";
    // Style ids 0 and -1 mean no style sheet, and an id that matches none of the document's style
    // sheets writes no style attribute at all.
    if (box.styleRefID != 0 && box.styleRefID != -1 && !state.doc.styles.empty()) {
        const StyleSheet* s = state.style(box.styleRefID);
        if (!s)
            return {};
        // A style sheet without a text colour writes black.
        const std::string colour =
            s->textColor == kNoColour ? "color:#000000" : "color:#" + colourToHex(s->textColor);
        return "style=\"font-family:" + s->fontName + ";font-size:" + std::to_string(s->fontSize) + "pt;"
            + colour + (check ? ";" : ";" + size) + "\"";
    }
    // Without a style sheet, a check box gets no style attribute and other controls get only their
    // size.
    return check ? "" : "style=\"" + size + "\"";
}

std::string buttonContent(BuildState& state, PageObjectBase& box)
{
    auto& button = *as<FormButton>(&box);
    const char* type = button.buttonType == kButtonSubmit ? "submit"
        : button.buttonType == kButtonReset                ? "reset"
                                                           : "button";
    std::string value = button.dynContent;
    // When there is no dynamic value, a plain HTML submit button always shows "Submit"; ASP.NET
    // submit buttons and all other buttons use the stored value.
    if (value.empty())
        value = (button.buttonType == kButtonSubmit && !state.aspx) ? "Submit" : button.value;
    const std::string style = controlStyle(state, button);
    // ASP.NET buttons also carry their size as width and height attributes.
    if (state.aspx)
        return "<asp:button runat=\"server\" id=\"" + button.name + "\" width=\"" + px(button.bBoxW)
            + "\" height=\"" + px(button.bBoxH) + "\" " + "text=\"" + value + "\" " + glue(button.extTag, style) + " />";
    return "<input type=\"" + std::string(type) + "\" name=\"" + button.name + "\" value=\"" + value + "\" "
        + glue(button.extTag, style) + " >";
}

std::string checkContent(BuildState& state, PageObjectBase& box)
{
    auto& check = *as<FormCheckBox>(&box);
    const bool radio = check.checkKind == kRadioButton;
    const std::string style = controlStyle(state, check);
    if (state.aspx) {
        // ASP.NET writes checked="true"; plain HTML uses the bare word "checked", which glue
        // separates from the extra tag.
        const std::string checked = check.selected ? " checked=\"true\" " : "";
        return std::string(radio ? "<asp:RadioButton runat=\"server\" id=\"" : "<asp:CheckBox runat=\"server\" id=\"")
            + check.name + "\" text=\"" + check.text + "\" " + checked + glue(check.extTag, style) + " />";
    }
    const std::string checked = check.selected ? "checked" : "";
    // The label follows the input in a separate span that carries the control style.
    return "<input type=\"" + std::string(radio ? "radio" : "checkbox") + "\" value=\""
        + valueOrDynamic(check, check.value) + "\" name=\"" + check.name + "\" " + glue(checked, check.extTag)
        + " ><span " + style + ">" + check.text + "</span>";
}

std::string textFieldContent(BuildState& state, PageObjectBase& box)
{
    auto& field = *as<FormTextField>(&box);
    const FieldParts p = fieldParts(field.readOnly, field.disabled, field.accessKey, field.tabIndex);
    const std::string size = " size=\"" + std::to_string(field.size) + "\" ";
    const std::string style = controlStyle(state, field);
    // The ASP.NET form writes the size as columns and the stored value as single-quoted text,
    // without dynamic content.
    if (state.aspx)
        return std::string(field.password ? "<asp:TextBox TextMode=\"Password\" runat=\"server\" id=\""
                                          : "<asp:TextBox TextMode=\"SingleLine\" runat=\"server\" id=\"")
            + field.name + "\" columns=\"" + std::to_string(field.size) + "\" " + p.readOnly + " " + p.disabled
            + " " + "width=\"" + px(field.bBoxW) + "\" height=\"" + px(field.bBoxH) + "\"" + " " + p.accessKey
            + " " + p.tabIndex + " " + glue(field.extTag, style) + "text='" + field.value + "' />";
    const std::string maxLength =
        field.maxLength > 0 ? " maxlength=\"" + std::to_string(field.maxLength) + "\" " : "";
    return "<input type=\"" + std::string(field.password ? "password" : "text") + "\" value=\""
        + valueOrDynamic(field, field.value) + "\" name=\"" + field.name + "\" " + p.readOnly + " "
        + p.disabled + " " + p.accessKey + " " + p.tabIndex + " " + maxLength + " " + size
        + glue(field.extTag, style) + " >";
}

std::string textAreaContent(BuildState& state, PageObjectBase& box)
{
    auto& area = *as<FormTextArea>(&box);
    const FieldParts p = fieldParts(area.readOnly, area.disabled, area.accessKey, area.tabIndex);
    const std::string style = controlStyle(state, area);
    const std::string cols = std::to_string(area.columns), rows = std::to_string(area.rows);
    if (state.aspx) {
        // ASP.NET states wrapping either way.
        const std::string wrap = area.wrap ? " wrap=\"true\" " : " wrap=\"false\" ";
        return "<asp:TextBox TextMode=\"MultiLine\" runat=\"server\" id=\"" + area.name + "\" columns=\""
            + cols + "\" rows=\"" + rows + "\" " + "width=\"" + px(area.bBoxW) + "\" " + "height=\""
            + px(area.bBoxH) + "\" " + p.readOnly + " " + p.disabled + " " + p.accessKey + " " + p.tabIndex
            + " " + wrap + " " + glue(area.extTag, style) + "text='" + area.text + "' />";
    }
    // Plain HTML writes wrap="off" only when wrapping is off, and nothing otherwise.
    const std::string wrap = area.wrap ? "" : "wrap=\"off\"";
    return "<textarea name=\"" + area.name + "\" cols=\"" + cols + "\" rows=\"" + rows + "\" " + p.readOnly
        + " " + p.disabled + " " + p.accessKey + " " + p.tabIndex + " " + wrap + " " + glue(area.extTag, style)
        + " >" + valueOrDynamic(area, area.text) + "</textarea>";
}

std::string selectContent(BuildState& state, PageObjectBase& box)
{
    auto& list = *as<FormList>(&box);
    // Size 1 means a drop-down list; on ASP.NET pages any other size becomes a list box.
    const bool popUp = list.size == 1;
    const std::string tail = tabIndexPart(list.tabIndex) + " " + glue(list.extTag, controlStyle(state, list)) + " >";
    std::string out;
    if (state.aspx)
        out = std::string(popUp ? "<asp:DropDownList runat=\"server\" id=\"" : "<asp:ListBox runat=\"server\" id=\"")
            + list.name + "\" " + tail;
    else
        out = "<select name=\"" + list.name + "\" size=\"" + std::to_string(list.size) + "\" " + tail;

    // Dynamic content replaces all the stored items verbatim.
    if (!list.dynContent.empty()) {
        out += list.dynContent;
    } else {
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            // Each item's value goes into the value attribute and its name becomes the visible
            // text.
            const NameValue item = splitNameValue(list.items[i]);
            // selectedItem is 1-based: 2 marks the second item, and 0 or a negative number selects
            // none.
            const bool selected = static_cast<long long>(i) + 1 == list.selectedItem;
            out += state.aspx ? "<asp:ListItem value=\"" : "<option value=\"";
            out += item.value;
            if (state.aspx) {
                out += selected ? "\" Selected=\"True\" >" : "\" >";
                out += item.name;
                out += "</asp:ListItem>";
            } else {
                out += "\"";
                out += selected ? " selected " : "";
                out += ">";
                out += item.name;
                out += "</option>";
            }
        }
    }
    // The closing tag matches the element that was opened, chosen by page type and size.
    if (state.aspx)
        return out + (popUp ? "</asp:DropDownList>" : "</asp:ListBox>");
    return out + "</select>";
}

} // namespace brevora
