#include "builder/emitters/Emitters.h"
#include "builder_fixtures.h"

#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

const std::string kStyle = "style=\"width:200px;height:22px;\"";

struct FormCase {
    const char* name;
    bool aspx;
    std::function<PageObjectBase*(EmitterBench&)> make;
    std::string expected;
};

template <class T>
T* control(EmitterBench& b, int w = 200, int h = 22)
{
    return addBox<T>(*b.page, 7, 0, 0, w, h);
}

FormButton* button(EmitterBench& b, int type, const char* label)
{
    auto* o = control<FormButton>(b, 80, 24);
    o->name = "go";
    o->buttonType = type;
    o->value = label;
    return o;
}

FormCheckBox* check(EmitterBench& b, int kind, bool checked)
{
    auto* o = control<FormCheckBox>(b);
    o->name = "n";
    o->value = "v";
    o->text = "Label";
    o->checkKind = kind;
    o->selected = checked;
    return o;
}

FormTextField* field(EmitterBench& b)
{
    auto* o = control<FormTextField>(b);
    o->name = "q";
    o->value = "val";
    return o;
}

FormTextArea* area(EmitterBench& b)
{
    auto* o = control<FormTextArea>(b, 200, 80);
    o->name = "m";
    o->columns = 30;
    o->rows = 4;
    o->tabIndex = -1;
    o->text = "text";
    return o;
}

FormList* list(EmitterBench& b, int size, int selected)
{
    auto* o = control<FormList>(b);
    o->name = "c";
    o->size = size;
    o->tabIndex = -1;
    o->items = {"Red=r", "Green=g", "Blue=b"};
    o->selectedItem = selected;
    return o;
}

void addVerdana(EmitterBench& b, Colour text)
{
    StyleSheet* s = addStyle(b.doc, 101, "V");
    s->fontName = "Verdana";
    s->fontSize = 10;
    s->textColor = text;
}

std::string content(EmitterBench& b, PageObjectBase& o)
{
    switch (o.objType) {
    case kFormButton: return buttonContent(b.state, o);
    case kFormCheckBox: return checkContent(b.state, o);
    case kFormTextField: return textFieldContent(b.state, o);
    case kFormTextArea: return textAreaContent(b.state, o);
    case kFormList: return selectContent(b.state, o);
    default: return "?";
    }
}

} // namespace

class FormControlCases : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormControlCases, WriteTheirElement)
{
    EmitterBench bench;
    bench.state.aspx = GetParam().aspx;
    PageObjectBase* o = GetParam().make(bench);
    EXPECT_EQ(content(bench, *o), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Builder, FormControlCases,
    ::testing::Values(
        FormCase{"submit_html_says_Submit", false, [](auto& b) { return button(b, kButtonSubmit, "Send"); },
                 "<input type=\"submit\" name=\"go\" value=\"Submit\" style=\"width:80px;height:24px;\" >"},
        FormCase{"submit_aspx_keeps_its_label", true, [](auto& b) { return button(b, kButtonSubmit, "Send"); },
                 "<asp:button runat=\"server\" id=\"go\" width=\"80px\" height=\"24px\" text=\"Send\" "
                 "style=\"width:80px;height:24px;\" />"},
        FormCase{"reset_keeps_its_label", false, [](auto& b) { return button(b, kButtonReset, "Clear"); },
                 "<input type=\"reset\" name=\"go\" value=\"Clear\" style=\"width:80px;height:24px;\" >"},
        FormCase{"button_dynamic_value", false,
                 [](auto& b) {
                     auto* o = button(b, kButtonSubmit, "Send");
                     o->dynContent = "<%=x%>";
                     return o;
                 },
                 "<input type=\"submit\" name=\"go\" value=\"<%=x%>\" style=\"width:80px;height:24px;\" >"},
        FormCase{"button_with_style_sheet", false,
                 [](auto& b) {
                     addVerdana(b, kNoColour);
                     auto* o = button(b, kButtonButton, "Send");
                     o->styleRefID = 101;
                     o->extTag = "class=\"k\"";
                     return o;
                 },
                 "<input type=\"button\" name=\"go\" value=\"Send\" class=\"k\"style=\"font-family:Verdana;"
                 "font-size:10pt;color:#000000;width:80px;height:24px;\" >"},
        FormCase{"button_with_missing_style_sheet", false,
                 [](auto& b) {
                     addVerdana(b, 0);
                     auto* o = button(b, kButtonButton, "Send");
                     o->styleRefID = 55;
                     return o;
                 },
                 "<input type=\"button\" name=\"go\" value=\"Send\"  >"},
        FormCase{"style_id_without_any_style_sheets", false,
                 [](auto& b) {
                     auto* o = button(b, kButtonButton, "Send");
                     o->styleRefID = 55;
                     return o;
                 },
                 "<input type=\"button\" name=\"go\" value=\"Send\" style=\"width:80px;height:24px;\" >"},
        FormCase{"bare_word_attribute_before_style", false,
                 [](auto& b) {
                     auto* o = button(b, kButtonButton, "Send");
                     o->extTag = "disabled";
                     return o;
                 },
                 "<input type=\"button\" name=\"go\" value=\"Send\" disabled style=\"width:80px;height:24px;\" >"},
        FormCase{"checkbox_html", false, [](auto& b) { return check(b, kCheckBox, false); },
                 "<input type=\"checkbox\" value=\"v\" name=\"n\"  ><span >Label</span>"},
        FormCase{"radio_html_checked_dynamic", false,
                 [](auto& b) {
                     auto* o = check(b, kRadioButton, true);
                     o->dynContent = "<%=d%>";
                     return o;
                 },
                 "<input type=\"radio\" value=\"<%=d%>\" name=\"n\" checked ><span >Label</span>"},
        FormCase{"checked_does_not_run_into_attributes", false,
                 [](auto& b) {
                     auto* o = check(b, kCheckBox, true);
                     o->extTag = "id=\"r\"";
                     return o;
                 },
                 "<input type=\"checkbox\" value=\"v\" name=\"n\" checked id=\"r\" ><span >Label</span>"},
        FormCase{"checkbox_aspx_checked", true, [](auto& b) { return check(b, kCheckBox, true); },
                 "<asp:CheckBox runat=\"server\" id=\"n\" text=\"Label\"  checked=\"true\"  />"},
        FormCase{"radio_aspx_styled", true,
                 [](auto& b) {
                     addVerdana(b, 0x00FF00);
                     auto* o = check(b, kRadioButton, false);
                     o->styleRefID = 101;
                     return o;
                 },
                 "<asp:RadioButton runat=\"server\" id=\"n\" text=\"Label\" "
                 "style=\"font-family:Verdana;font-size:10pt;color:#00FF00;\" />"},
        FormCase{"text_field_html_plain", false, [](auto& b) { return field(b); },
                 "<input type=\"text\" value=\"val\" name=\"q\"       size=\"24\" " + kStyle + " >"},
        FormCase{"text_field_html_every_part", false,
                 [](auto& b) {
                     auto* o = field(b);
                     o->password = true;
                     o->readOnly = true;
                     o->disabled = true;
                     o->accessKey = "k";
                     o->tabIndex = 3;
                     o->maxLength = 10;
                     o->dynContent = "<%=v%>";
                     return o;
                 },
                 "<input type=\"password\" value=\"<%=v%>\" name=\"q\" readonly disabled  accesskey=\"k\"   "
                 "tabindex=\"3\"   maxlength=\"10\"   size=\"24\" " + kStyle + " >"},
        FormCase{"text_field_aspx", true,
                 [](auto& b) {
                     auto* o = field(b);
                     o->maxLength = 10;
                     o->dynContent = "ignored";
                     return o;
                 },
                 "<asp:TextBox TextMode=\"SingleLine\" runat=\"server\" id=\"q\" columns=\"24\"   width=\"200px\" "
                 "height=\"22px\"   " + kStyle + "text='val' />"},
        FormCase{"password_aspx", true,
                 [](auto& b) {
                     auto* o = field(b);
                     o->password = true;
                     o->readOnly = true;
                     o->tabIndex = 2;
                     return o;
                 },
                 "<asp:TextBox TextMode=\"Password\" runat=\"server\" id=\"q\" columns=\"24\" readonly  "
                 "width=\"200px\" height=\"22px\"   tabindex=\"2\"  " + kStyle + "text='val' />"},
        FormCase{"text_area_html_wrapped", false, [](auto& b) { return area(b); },
                 "<textarea name=\"m\" cols=\"30\" rows=\"4\"      style=\"width:200px;height:80px;\" >"
                 "text</textarea>"},
        FormCase{"text_area_html_unwrapped", false,
                 [](auto& b) {
                     auto* o = area(b);
                     o->wrap = 0;
                     o->readOnly = true;
                     o->tabIndex = 0;
                     o->dynContent = "dyn";
                     return o;
                 },
                 "<textarea name=\"m\" cols=\"30\" rows=\"4\" readonly    tabindex=\"0\"  wrap=\"off\" "
                 "style=\"width:200px;height:80px;\" >dyn</textarea>"},
        FormCase{"text_area_aspx_wrapped", true, [](auto& b) { return area(b); },
                 "<asp:TextBox TextMode=\"MultiLine\" runat=\"server\" id=\"m\" columns=\"30\" rows=\"4\" "
                 "width=\"200px\" height=\"80px\"      wrap=\"true\"  style=\"width:200px;height:80px;\"text='text' />"},
        FormCase{"text_area_aspx_unwrapped", true,
                 [](auto& b) {
                     auto* o = area(b);
                     o->wrap = 0;
                     return o;
                 },
                 "<asp:TextBox TextMode=\"MultiLine\" runat=\"server\" id=\"m\" columns=\"30\" rows=\"4\" "
                 "width=\"200px\" height=\"80px\"      wrap=\"false\"  style=\"width:200px;height:80px;\"text='text' />"},
        FormCase{"popup_first_selected", false, [](auto& b) { return list(b, 1, 1); },
                 "<select name=\"c\" size=\"1\"  " + kStyle + " ><option value=\"r\" selected >Red</option>"
                 "<option value=\"g\">Green</option><option value=\"b\">Blue</option></select>"},
        FormCase{"selected_beyond_the_items", false, [](auto& b) { return list(b, 3, 5); },
                 "<select name=\"c\" size=\"3\"  " + kStyle + " ><option value=\"r\">Red</option>"
                 "<option value=\"g\">Green</option><option value=\"b\">Blue</option></select>"},
        FormCase{"nothing_selected", false, [](auto& b) { return list(b, 3, 0); },
                 "<select name=\"c\" size=\"3\"  " + kStyle + " ><option value=\"r\">Red</option>"
                 "<option value=\"g\">Green</option><option value=\"b\">Blue</option></select>"},
        FormCase{"list_box_aspx", true,
                 [](auto& b) {
                     auto* o = list(b, 4, 2);
                     o->tabIndex = 2;
                     return o;
                 },
                 "<asp:ListBox runat=\"server\" id=\"c\"  tabindex=\"2\"  " + kStyle + " >"
                 "<asp:ListItem value=\"r\" >Red</asp:ListItem><asp:ListItem value=\"g\" Selected=\"True\" >Green"
                 "</asp:ListItem><asp:ListItem value=\"b\" >Blue</asp:ListItem></asp:ListBox>"},
        FormCase{"drop_down_aspx_dynamic", true,
                 [](auto& b) {
                     auto* o = list(b, 1, 1);
                     o->dynContent = "<%=items%>";
                     return o;
                 },
                 "<asp:DropDownList runat=\"server\" id=\"c\"  " + kStyle + " ><%=items%></asp:DropDownList>"},
        FormCase{"select_html_dynamic", false,
                 [](auto& b) {
                     auto* o = list(b, 2, 1);
                     o->dynContent = "<option>x</option>";
                     return o;
                 },
                 "<select name=\"c\" size=\"2\"  " + kStyle + " ><option>x</option></select>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormControls, WrittenInTheirBlockWithNotes)
{
    TestBuild build;
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    auto* b = addBox<FormButton>(*page, 7, 10, 20, 80, 24);
    b->bgclr = kNoColour;
    b->buttonType = kButtonSubmit;
    b->name = "go";
    auto* c = addBox<FormCheckBox>(*page, 8, 0, 0, 10, 10);
    c->bgclr = kNoColour;
    addBox<FormList>(*page, 9, 0, 0, 10, 10)->bgclr = kNoColour;
    build.run(doc);
    const std::string body = bodyOf(build.page("index.html"));
    EXPECT_EQ(body.substr(0, body.find("</div>\n") + 7),
              "<div style=\"position:absolute; top:20px; left:10px;width:80px;height:24px;z-index:2;"
              "visibility:visible; \" >\n<input type=\"submit\" name=\"go\" value=\"Submit\" "
              "style=\"width:80px;height:24px;\" ></div>\n");
    const std::vector<std::string> notes{"Processing Button", "Processing Check - Option Control",
                                         "Processing Selector Control", "Writing Page Trailer..."};
    EXPECT_EQ(build.progress.lower, notes);
}
