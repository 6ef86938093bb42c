/*
 * Builds the HTML editor's dialogs from Qt widgets and moves attribute structs into their controls
 * and back out. Each dialog's load fills its controls from a struct, and its result reads them out
 * again, tidying numbers on the way. The table dialog falls back on the values it was loaded with,
 * the cell dialog refuses a bad size with a message, and the picture dialog drops a size that is
 * not a number. Helpers in the anonymous namespace build the rows that several dialogs share, such
 * as a size with a percent box, a file field with a chooser button and the background group.
 * Colours go through ColourField, which keeps the attribute text and paints a swatch of it.
 */
#include "canvas/HtmlEditorDialogs.h"

#include "canvas/DialogButtons.h"
#include "canvas/DialogRunner.h"
#include "model/Messenger.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevora {

namespace {

QLineEdit* field(const QString& objectName)
{
    auto* e = new QLineEdit;
    e->setObjectName(objectName);
    return e;
}

QCheckBox* check(const QString& caption, const QString& objectName)
{
    auto* c = new QCheckBox(caption);
    c->setObjectName(objectName);
    return c;
}

// A row whose field is a group of controls: its label names the one that takes the keys.
void addRow(QFormLayout* form, const QString& caption, QWidget* row, QWidget* buddy)
{
    form->addRow(caption, row);
    // QFormLayout::addRow with a caption makes a QLabel for the row, so the cast holds. Making the
    // edit its buddy sends the label's focus to the edit rather than to the container widget,
    // which takes no keys.
    static_cast<QLabel*>(form->labelForField(row))->setBuddy(buddy);
}

// A size with "%" beside it.
void addPercentRow(QFormLayout* form, const QString& caption, const QString& name, QLineEdit*& edit,
                   QCheckBox*& percent)
{
    // Both controls are handed back through the references and named from the name given. For
    // "Width" they are "edWidth" and "cbWidthPercent", so two percent rows of one dialog need
    // different names.
    edit = field("ed" + name);
    percent = check("%", "cb" + name + "Percent");
    // The check box's caption is only "%", so a screen reader gets the row's caption instead, such
    // as "Width in percent".
    percent->setAccessibleName(caption + " in percent");
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edit, 1);
    h->addWidget(percent);
    addRow(form, caption, row, edit);
}

// A picture file's field with "..." beside it, which asks for the file.
QWidget* withChooser(QLineEdit* edit, const QString& caption, const QString& filter)
{
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edit, 1);
    auto* browse = new QPushButton("...");
    browse->setAccessibleName(caption);
    browse->setFixedWidth(30);
    h->addWidget(browse);
    // The edit is the connection's context, so the connection ends with the field. The file
    // question is parented to the field's window, so it opens over the dialog that holds the
    // field.
    QObject::connect(browse, &QPushButton::clicked, edit, [edit, caption, filter] {
        FileQuestion q;
        q.parent = edit->window();
        q.caption = caption;
        q.filter = filter;
        const FileAnswer a = dialogs().chooseFile(q);
        // An empty path leaves the field as it was.
        if (!a.path.isEmpty())
            edit->setText(a.path);
    });
    return row;
}

// "Background": a picture ("..." asks for it) and a colour.
QGroupBox* backgroundGroup(QLineEdit*& picture, ColourField*& colour)
{
    auto* group = new QGroupBox("Background");
    auto* form = new QFormLayout(group);
    picture = field("edBackground");
    addRow(form, "Picture", withChooser(picture, "Cell Background Picture", "JPEG or GIF|*.jpg;*.gif"), picture);
    colour = new ColourField("Background Color");
    form->addRow("Color", colour);
    return group;
}

// The number in a field, or `old` when it holds none.
QString numberOr(const QLineEdit* edit, const QString& old)
{
    // Leading and trailing spaces are dropped, and the number is written back in plain form. " 007
    // " gives "7", while "50%" or an empty field gives old.
    bool ok = false;
    const int n = edit->text().trimmed().toInt(&ok);
    return ok ? QString::number(n) : old;
}

// Each caption list runs parallel to its value list, so a combo box index picks the attribute
// value at the same index. "Default" stands for no attribute.
const QStringList kHorizontal = {"Default", "Left", "Center", "Right"};
const QStringList kHorizontalValues = {"", "left", "center", "right"};
const QStringList kVertical = {"Default", "Top", "Middle", "Bottom", "Baseline"};
const QStringList kVerticalValues = {"", "top", "middle", "bottom", "baseline"};

// QStringList::indexOf gives -1 for a value not in the list, which falls back to index 0. A cell
// aligned "justify" therefore loads as "Default".
int indexOfValue(const QStringList& values, const QString& v) { return std::max(0, int(values.indexOf(v))); }

} // namespace

// --- ColourField ---------------------------------------------------------------------------

ColourField::ColourField(const QString& accessibleName, QWidget* parent) : QWidget(parent)
{
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    swatch_ = new QLabel;
    swatch_->setFixedSize(24, 18);
    swatch_->setFrameShape(QFrame::Box);
    swatch_->setAutoFillBackground(true);
    h->addWidget(swatch_);
    auto* button = new QPushButton("Color");
    button->setAccessibleName(accessibleName);
    h->addWidget(button);
    h->addStretch();
    connect(button, &QPushButton::clicked, this, &ColourField::choose);
    // Starts with no colour, so the swatch shows the palette's button colour until a value is set.
    setValue({});
}

void ColourField::setValue(const QString& value)
{
    value_ = value;
    QPalette p = swatch_->palette();
    // An empty or unparsable value gives an invalid QColor, and the swatch then takes the Button
    // colour of the field's palette. The value itself is kept as given, and the tool tip shows it.
    const QColor c(value);
    p.setColor(QPalette::Window, c.isValid() ? c : palette().color(QPalette::Button));
    swatch_->setPalette(p);
    swatch_->setToolTip(value);
}

void ColourField::choose()
{
    // The colour dialog opens on the current colour, or on white when the value is not a colour.
    QColorDialog dlg(QColor(value_).isValid() ? QColor(value_) : QColor(Qt::white), window());
    if (dialogs().exec(dlg) == QDialog::Accepted)
        setValue(dlg.selectedColor().name().toUpper());
}

// --- Table Properties ------------------------------------------------------------------

TablePropertiesDialog::TablePropertiesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmTableProperties");
    setWindowTitle("Table Properties");
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edRows = field("edRows");
    edColumns = field("edColumns");
    edCellSpacing = field("edCellSpacing");
    edCellPadding = field("edCellPadding");
    form->addRow("Rows", edRows);
    form->addRow("Columns", edColumns);
    // Width shares its row with the percent box, so it goes through addPercentRow instead of a
    // plain addRow.
    addPercentRow(form, "Width", "Width", edWidth, cbPercent);
    form->addRow("Cell Spacing", edCellSpacing);
    form->addRow("Cell Padding", edCellPadding);
    column->addLayout(form);

    auto* border = new QGroupBox("Border");
    auto* bf = new QFormLayout(border);
    edBorder = field("edBorder");
    borderColour = new ColourField("Border Color");
    bf->addRow("Size", edBorder);
    bf->addRow("Color", borderColour);
    column->addWidget(border);

    // backgroundGroup hands back the picture field and the colour field it creates, filling
    // edBackground and backgroundColour.
    column->addWidget(backgroundGroup(edBackground, backgroundColour));
    column->addWidget(dialogButtons(this));
}

void TablePropertiesDialog::load(const HtmlTableAttributes& a)
{
    // Kept so that result can fall back, field by field, on what the table had.
    loaded_ = a;
    edRows->setText(QString::number(a.rows));
    edColumns->setText(QString::number(a.columns));
    edWidth->setText(a.width);
    cbPercent->setChecked(a.percent);
    edCellSpacing->setText(a.cellSpacing);
    edCellPadding->setText(a.cellPadding);
    edBorder->setText(a.border);
    borderColour->setValue(a.borderColor);
    edBackground->setText(a.background);
    backgroundColour->setValue(a.bgColor);
}

HtmlTableAttributes TablePropertiesDialog::result() const
{
    HtmlTableAttributes a = loaded_;
    // Rows and columns must be whole numbers from 1 to kMaxTableSize. "0", "1001" or "ten" keep
    // the loaded count, while "12" gives 12.
    auto size = [](const QLineEdit* e, int old) {
        bool ok = false;
        const int n = e->text().trimmed().toInt(&ok);
        return ok && n >= 1 && n <= kMaxTableSize ? n : old;
    };
    a.rows = size(edRows, loaded_.rows);
    a.columns = size(edColumns, loaded_.columns);
    // Width, spacing, padding and border keep their loaded text when the field holds no number. An
    // emptied field counts as holding no number here, so it leaves the loaded value in place.
    a.width = numberOr(edWidth, loaded_.width);
    a.percent = cbPercent->isChecked();
    a.cellSpacing = numberOr(edCellSpacing, loaded_.cellSpacing);
    a.cellPadding = numberOr(edCellPadding, loaded_.cellPadding);
    a.border = numberOr(edBorder, loaded_.border);
    a.borderColor = borderColour->value();
    // The picture and the colours are taken as they stand, so an emptied field comes back empty.
    a.background = edBackground->text().trimmed();
    a.bgColor = backgroundColour->value();
    return a;
}

// --- Cell Properties -------------------------------------------------------------------

CellPropertiesDialog::CellPropertiesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmCellProperties");
    setWindowTitle("Cell Properties");
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    addPercentRow(form, "Width", "Width", edWidth, cbWidthPercent);
    addPercentRow(form, "Height", "Height", edHeight, cbHeightPercent);
    column->addLayout(form);

    auto* alignment = new QGroupBox("Alignment");
    auto* af = new QFormLayout(alignment);
    cbHorizontal = new QComboBox;
    cbHorizontal->setObjectName("cbHorizontal");
    cbHorizontal->addItems(kHorizontal);
    cbVertical = new QComboBox;
    cbVertical->setObjectName("cbVertical");
    cbVertical->addItems(kVertical);
    af->addRow("Horizontal", cbHorizontal);
    af->addRow("Vertical Alignment", cbVertical);
    column->addWidget(alignment);

    column->addWidget(backgroundGroup(edBackground, backgroundColour));

    auto* border = new QGroupBox("Border");
    auto* bf = new QFormLayout(border);
    borderColour = new ColourField("Border Color");
    bf->addRow("Color", borderColour);
    column->addWidget(border);
    cbNoWrap = check("Don't Wrap Text", "cbNoWrap");
    column->addWidget(cbNoWrap);
    column->addWidget(dialogButtons(this));
}

void CellPropertiesDialog::load(const HtmlCellAttributes& a)
{
    edWidth->setText(a.width);
    cbWidthPercent->setChecked(a.widthPercent);
    edHeight->setText(a.height);
    cbHeightPercent->setChecked(a.heightPercent);
    // A value that is not in the list shows as "Default".
    cbHorizontal->setCurrentIndex(indexOfValue(kHorizontalValues, a.align));
    cbVertical->setCurrentIndex(indexOfValue(kVerticalValues, a.vAlign));
    edBackground->setText(a.background);
    backgroundColour->setValue(a.bgColor);
    borderColour->setValue(a.borderColor);
    cbNoWrap->setChecked(a.noWrap);
}

std::optional<HtmlCellAttributes> CellPropertiesDialog::result(Messenger& messenger) const
{
    // Starts from empty values rather than from what was loaded, so each attribute comes only from
    // the controls.
    HtmlCellAttributes a;
    // An empty size means none; anything else must be a whole number.
    for (auto [edit, out] : {std::pair{edWidth, &a.width}, std::pair{edHeight, &a.height}}) {
        const QString text = edit->text().trimmed();
        // For empty text, ok starts true and toInt is not called; otherwise toInt sets ok.
        bool ok = text.isEmpty();
        const int n = ok ? 0 : text.toInt(&ok);
        if (!ok) {
            messenger.message("Cell Properties", ("'" + text + "' is not a valid integer value.").toStdString(),
                              MessageIcon::Error);
            return std::nullopt;
        }
        *out = text.isEmpty() ? QString() : QString::number(n);
    }
    a.widthPercent = cbWidthPercent->isChecked();
    a.heightPercent = cbHeightPercent->isChecked();
    // QStringList::value gives an empty string for an index out of range, such as -1 when the box
    // has no current item.
    a.align = kHorizontalValues.value(cbHorizontal->currentIndex());
    a.vAlign = kVerticalValues.value(cbVertical->currentIndex());
    a.background = edBackground->text().trimmed();
    a.bgColor = backgroundColour->value();
    a.borderColor = borderColour->value();
    a.noWrap = cbNoWrap->isChecked();
    return a;
}

// --- Picture ---------------------------------------------------------------------------

PicturePropertiesDialog::PicturePropertiesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPictureProperties");
    setWindowTitle("Picture");
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edSource = field("edSource");
    addRow(form, "Picture Source:",
           withChooser(edSource, "Picture", "Pictures|*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.svg;*.webp|All Files|*.*"),
           edSource);
    edAlt = field("edAlt");
    form->addRow("Alternate Text:", edAlt);
    edWidth = field("edWidth");
    form->addRow("Width:", edWidth);
    edHeight = field("edHeight");
    form->addRow("Height:", edHeight);
    edBorder = field("edBorder");
    form->addRow("Border:", edBorder);
    cbAlign = new QComboBox;
    cbAlign->setObjectName("cbAlign");
    // The empty first entry means no alignment, and load falls back on it for values not listed.
    cbAlign->addItems({"", "left", "right", "top", "middle", "bottom", "baseline", "absmiddle", "texttop"});
    form->addRow("Alignment:", cbAlign);
    column->addLayout(form);
    column->addWidget(dialogButtons(this));
}

void PicturePropertiesDialog::load(const HtmlPictureAttributes& a)
{
    edSource->setText(a.src);
    edAlt->setText(a.alt);
    edWidth->setText(a.width);
    edHeight->setText(a.height);
    edBorder->setText(a.border);
    // The attribute is lower-cased before the search, so "AbsMiddle" selects "absmiddle". Anything
    // not listed selects the empty entry.
    cbAlign->setCurrentIndex(std::max(0, cbAlign->findText(a.align.toLower())));
}

HtmlPictureAttributes PicturePropertiesDialog::result() const
{
    // The source is trimmed and the alternate text kept as typed. A width, height or border that
    // is not a whole number comes back empty, so "50%" drops the width.
    return {edSource->text().trimmed(), edAlt->text(), numberOr(edWidth, {}), numberOr(edHeight, {}),
            numberOr(edBorder, {}), cbAlign->currentText()};
}

// --- Object --------------------------------------------------------------

InsertObjectDialog::InsertObjectDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmInsertObject");
    setWindowTitle("Object");
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edData = field("edData");
    // Any file may be chosen as the object's data.
    addRow(form, "Data:", withChooser(edData, "Object", "All Files|*.*"), edData);
    edType = field("edType");
    form->addRow("Type:", edType);
    edWidth = field("edWidth");
    form->addRow("Width:", edWidth);
    edHeight = field("edHeight");
    form->addRow("Height:", edHeight);
    column->addLayout(form);
    column->addWidget(dialogButtons(this));
}

} // namespace brevora
