// The property palette's tabs in their order, and the table-driven ones among them:
// "Button", "Check", "Text Area", "Text Field", "Line" and "Table". Each field names its
// label, its control and the member it shows; a change of any control writes every field
// of the tab as one edit.
#include "canvas/DocumentWindow.h"
#include "model/PageObjects.h"
#include "model/TableLayout.h"
#include "model/UniqueIds.h"
#include "shell/palettes/PropertyGeometry.h"
#include "shell/palettes/PropertyTabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace brevora {

namespace {

using Kind = PropertyField::Kind;

// The static_cast is unchecked, so the object must really be a T; fill and write compare the box's
// objType with the tab's kind before any getter or setter runs.
template <class T, class M>
M& member(PageObjectBase& o, M T::*m)
{
    return static_cast<T&>(o).*m;
}
template <class T, class M>
const M& member(const PageObjectBase& o, M T::*m)
{
    return static_cast<const T&>(o).*m;
}

// A one-line text field: get turns the std::string member into a QString for the QLineEdit, and
// set turns the control's text back with toStdString.
template <class T>
PropertyField line(const char* label, std::string T::*m)
{
    return {Kind::Line, label, {}, std::nullopt,
            [m](const PageObjectBase& o) { return QVariant(QString::fromStdString(member(o, m))); },
            [m](PageObjectBase& o, const QVariant& v) { member(o, m) = v.toString().toStdString(); }};
}

// Only the kind changes, so the tab builds a QPlainTextEdit, while reading and writing reuse the
// std::string getter and setter of line.
template <class T>
PropertyField memo(const char* label, std::string T::*m)
{
    PropertyField f = line(label, m);
    f.kind = Kind::Memo;
    return f;
}

// A whole number; text that is not one gives the fallback, or with none the old value.
template <class T>
PropertyField number(const char* label, std::int32_t T::*m, std::optional<int> fallback)
{
    // get and set only convert between the int member and QVariant; the fallback is applied in
    // value, when the typed text yields no number.
    return {Kind::Number, label, {}, fallback, [m](const PageObjectBase& o) { return QVariant(member(o, m)); },
            [m](PageObjectBase& o, const QVariant& v) { member(o, m) = v.toInt(); }};
}

// M may be bool or another type: any non-zero value shows as checked, and the box is written back
// as M(true) or M(false).
template <class T, class M>
PropertyField check(const char* label, M T::*m)
{
    return {Kind::Check, label, {}, std::nullopt, [m](const PageObjectBase& o) { return QVariant(bool(member(o, m))); },
            [m](PageObjectBase& o, const QVariant& v) { member(o, m) = M(v.toBool()); }};
}

// The member holds the index into items; fill selects that index, and value sends a combo with no
// selection (index -1) as 0.
template <class T>
PropertyField choice(const char* label, std::int32_t T::*m, QStringList items)
{
    return {Kind::Choice, label, std::move(items), std::nullopt,
            [m](const PageObjectBase& o) { return QVariant(member(o, m)); },
            [m](PageObjectBase& o, const QVariant& v) { member(o, m) = v.toInt(); }};
}

// Read-only: with no setter, write skips this field, and value just returns the current member.
template <class T>
PropertyField shown(const char* label, std::int32_t T::*m)
{
    return {Kind::Shown, label, {}, std::nullopt, [m](const PageObjectBase& o) { return QVariant(member(o, m)); }, {}};
}

std::vector<PropertyField> buttonFields()
{
    return {line("Name:", &FormButton::name), line("Value:", &FormButton::value),
            choice("Type", &FormButton::buttonType, {"Submit", "Reset", "Button"})};
}

std::vector<PropertyField> checkFields()
{
    return {line("Name:", &FormCheckBox::name), line("Value:", &FormCheckBox::value), line("Text:", &FormCheckBox::text),
            check("Selected", &FormCheckBox::selected)};
}

// Columns and Rows fall back to 0, so text such as "abc" writes 0 rather than keeping the old
// count.
std::vector<PropertyField> textAreaFields()
{
    return {line("Name:", &FormTextArea::name), memo("Text:", &FormTextArea::text), check("Wrap Text", &FormTextArea::wrap),
            number("Columns:", &FormTextArea::columns, 0), number("Rows:", &FormTextArea::rows, 0)};
}

std::vector<PropertyField> textFieldFields()
{
    return {line("Name:", &FormTextField::name),
            line("Value:", &FormTextField::value),
            check("Password", &FormTextField::password),
            number("Max Length:", &FormTextField::maxLength, std::nullopt),
            number("Size:", &FormTextField::size, std::nullopt),
            check("Read Only", &FormTextField::readOnly),
            check("Disabled", &FormTextField::disabled)};
}

// No fallback, so a line width typed as text with no number keeps the width the box had.
std::vector<PropertyField> lineFields()
{
    return {number("Line Width:", &LineBox::lineWidth, std::nullopt),
            choice("Line Type", &LineBox::lineType, {"Horizontal Line", "Vertical Line"})};
}

// PropertyTableTab::written reads before[5] and before[6] as the width and height units, so those
// two fields must stay at positions 5 and 6.
std::vector<PropertyField> tableFields()
{
    return {shown("Rows:", &TableBox::rows),
            shown("Columns:", &TableBox::columns),
            number("Cell Spacing:", &TableBox::cellSpacing, 0),
            number("Cell Padding:", &TableBox::cellPadding, 0),
            number("Border Width:", &TableBox::borderWidth, 0),
            choice("Table Width in:", &TableBox::widthUnit, {"pixels", "percent"}),
            choice("Table Height in:", &TableBox::heightUnit, {"pixels", "percent"})};
}

// Strips colons and spaces: caption "Text Field" with label "Max Length:" gives the object name
// "TextFieldMaxLength".
QString controlName(const QString& label)
{
    QString n = label;
    n.remove(':').remove(' ');
    return n;
}

} // namespace

PropertyFieldTab::PropertyFieldTab(PropertyPalette& palette, const QString& caption, std::int32_t kind,
                                   std::vector<PropertyField> fields)
    : PropertyTab(palette, caption), kind_(kind), fields_(std::move(fields))
{
    auto* form = new QFormLayout(this);
    // Checkboxes and combos write at once, but setChecked and setCurrentIndex in fill also emit
    // signals; writing() keeps a fill from writing back what it just showed.
    auto changed = [this] {
        if (writing())
            write();
    };
    for (const PropertyField& f : fields_) {
        QWidget* control = nullptr;
        switch (f.kind) {
        case Kind::Line:
        case Kind::Number: {
            auto* e = new QLineEdit;
            // Line and memo fields do not write per keystroke; watch runs write on Enter, on
            // leaving the field and on the palette's commit, once per change.
            watch(e, [this] { write(); });
            form->addRow(f.label, e);
            control = e;
            break;
        }
        case Kind::Memo: {
            auto* m = new QPlainTextEdit;
            m->setTabChangesFocus(true);
            m->setMaximumHeight(90);
            watch(m, [this] { write(); });
            form->addRow(f.label, m);
            control = m;
            break;
        }
        case Kind::Check: {
            auto* c = new QCheckBox(f.label);
            // toggled fires for a user click and for setChecked alike, hence the changed guard;
            // QComboBox::activated below fires only on a user choice.
            connect(c, &QCheckBox::toggled, this, changed);
            form->addRow(c);
            control = c;
            break;
        }
        case Kind::Choice: {
            auto* c = new QComboBox;
            c->addItems(f.choices);
            connect(c, &QComboBox::activated, this, changed);
            form->addRow(f.label, c);
            control = c;
            break;
        }
        case Kind::Shown: {
            auto* l = new QLabel;
            form->addRow(f.label, l);
            control = l;
            break;
        }
        }
        // Tab caption plus label keeps names distinct where tabs share labels such as "Name:".
        control->setObjectName(controlName(caption) + controlName(f.label));
        control->setAccessibleName(QString(f.label).remove(':'));
        // controls_ runs parallel to fields_: index i of one is index i of the other in field,
        // fill, value and write.
        controls_.push_back(control);
    }
}

QWidget* PropertyFieldTab::field(const QString& label) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].label == label)
            return controls_[i];
    return nullptr;
}

void PropertyFieldTab::fill(const PropertyTarget& t)
{
    // Only a selected box of this tab's objType fills it; any other target leaves the tab disabled
    // and its controls as they were.
    const bool mine = t.box && t.box->objType == kind_;
    setEnabled(mine);
    if (!mine)
        return;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const QVariant v = fields_[i].get(*t.box);
        QWidget* c = controls_[i];
        switch (fields_[i].kind) {
        // show leaves a line or memo alone while it carries unwritten typing for the same target,
        // so a refill does not wipe it.
        case Kind::Line: show(static_cast<QLineEdit*>(c), v.toString()); break;
        case Kind::Number: show(static_cast<QLineEdit*>(c), QString::number(v.toInt())); break;
        case Kind::Memo: show(static_cast<QPlainTextEdit*>(c), v.toString()); break;
        case Kind::Check: static_cast<QCheckBox*>(c)->setChecked(v.toBool()); break;
        case Kind::Choice: static_cast<QComboBox*>(c)->setCurrentIndex(v.toInt()); break;
        case Kind::Shown: static_cast<QLabel*>(c)->setText(QString::number(v.toInt())); break;
        }
    }
}

// Reads field i from its control. A Number with no leading number gives the fallback, or else the
// object's current value: "abc" in Columns gives 0, in Max Length the old length.
QVariant PropertyFieldTab::value(std::size_t i, const PageObjectBase& o) const
{
    const PropertyField& f = fields_[i];
    QWidget* c = controls_[i];
    switch (f.kind) {
    case Kind::Line: return static_cast<QLineEdit*>(c)->text();
    case Kind::Memo: return static_cast<QPlainTextEdit*>(c)->toPlainText();
    case Kind::Number: {
        const std::optional<int> n = leadingNumber(static_cast<QLineEdit*>(c)->text());
        return n ? *n : f.fallback ? *f.fallback : f.get(o).toInt();
    }
    case Kind::Check: return static_cast<QCheckBox*>(c)->isChecked();
    case Kind::Choice: return std::max(0, static_cast<QComboBox*>(c)->currentIndex());
    case Kind::Shown: return f.get(o);
    }
    return {};
}

// Re-checks the kind, since a watched field may write after the target has changed. Every field is
// written, not just the changed one.
void PropertyFieldTab::write()
{
    const PropertyTarget& t = target();
    if (!t.box || t.box->objType != kind_)
        return;
    PageObjectBase& o = *t.box;
    // Both vectors are filled before the edit starts, because the setters change o and before must
    // keep the values from prior to this write.
    std::vector<QVariant> values, before;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        values.push_back(value(i, o));
        before.push_back(fields_[i].get(o));
    }
    // One call to editTarget for all fields, so the whole tab forms a single edit; no capture is
    // asked for.
    editTarget(t, [&](EditSession::Edit&) {
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].set)
                fields_[i].set(o, values[i]);
        // Runs inside the same edit, so a subclass's follow-up change such as a cell layout joins
        // this write.
        written(o, before);
    });
}

// The default tab needs no follow-up after a write.
void PropertyFieldTab::written(PageObjectBase&, const std::vector<QVariant>&) {}

PropertyTableTab::PropertyTableTab(PropertyPalette& palette)
    : PropertyFieldTab(palette, "Table", kTableBox, tableFields())
{
}

// The cast holds because write runs only for boxes whose objType is this tab's kTableBox.
void PropertyTableTab::written(PageObjectBase& object, const std::vector<QVariant>& before)
{
    auto& table = static_cast<TableBox&>(object);
    const PropertyTarget& t = target();
    // Fields 5 and 6 are the units: a changed unit lays the cells out again.
    if (before[5].toInt() == table.widthUnit && before[6].toInt() == table.heightUnit)
        return;
    // Cells are laid out again against the page's width and height, which percentage units are
    // measured against, with ids drawn from the window's document.
    UniqueIds ids(t.child->doc);
    layoutCells(table, t.pageWidth(), t.pageHeight(), ids);
}

// Fifteen tabs, as many as kTabCaptions, in the tab control's order; table-driven tabs get their
// caption, object kind and field list here.
std::vector<PropertyTab*> makePropertyTabs(PropertyPalette& p)
{
    return {
        new PropertyPictureTab(p),
        new PropertyTextTab(p),
        new PropertyBuildTab(p),
        new PropertyPageTab(p),
        new PropertyFieldTab(p, "Button", kFormButton, buttonFields()),
        new PropertyFieldTab(p, "Check", kFormCheckBox, checkFields()),
        new PropertyListBoxTab(p),
        new PropertyFieldTab(p, "Text Area", kFormTextArea, textAreaFields()),
        new PropertyTableTab(p),
        new PropertyCellTab(p),
        new PropertyMediaTab(p),
        new PropertyFieldTab(p, "Text Field", kFormTextField, textFieldFields()),
        new PropertyFieldTab(p, "Line", kLineBox, lineFields()),
        new PropertyPageStyleTab(p),
        new PropertyHtmlTab(p),
    };
}

} // namespace brevora
