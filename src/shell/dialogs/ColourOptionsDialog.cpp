/*
 * Runs the "Color Options" dialog, which edits one colour as RGB, CMYK or hex text and shows the
 * new colour beside the old one. Every field's textChanged recomputes newColour_ from its own page
 * and repaints the new swatch, so the last edited page wins. Dragging a slider writes its number
 * into its edit, which in turn drives that recomputation. Switching pages rewrites the RGB fields
 * from newColour_. The picker writes the hex field, which then follows the same path as typing.
 */
#include "shell/dialogs/ColourOptionsDialog.h"

#include "builder/notation/ColourMaths.h"
#include "builder/notation/HexColour.h"
#include "builder/notation/StoredColour.h"
#include "canvas/DialogRunner.h"
#include "model/Messenger.h"
#include "shell/dialogs/DialogParts.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brevora {

namespace {

// Fixed-size framed label whose background shows a colour once paintSwatch sets its palette.
QLabel* swatch(const char* name, const char* accessible)
{
    auto* s = new QLabel;
    s->setObjectName(name);
    s->setAccessibleName(accessible);
    s->setFixedSize(60, 30);
    s->setFrameShape(QFrame::Box);
    s->setAutoFillBackground(true);
    return s;
}

// Only the Window colour is changed; auto-fill on the label makes it paint that colour as
// background.
void paintSwatch(QLabel* s, Colour c)
{
    QPalette p = s->palette();
    p.setColor(QPalette::Window, qColorFromColour(c));
    s->setPalette(p);
}

// A row of a page: label, edit and a track bar that writes its position into the edit.
void channelRow(QFormLayout* form, const char* label, QLineEdit*& edit, QSlider*& track, const char* name, int hi,
                const QString& start)
{
    // The link runs one way: a slider writes its edit, but typing in the edit does not move the
    // slider.
    auto* row = new QHBoxLayout;
    edit = new QLineEdit(start);
    edit->setObjectName(QString("ed") + name);
    edit->setAccessibleName(label);
    edit->setFixedWidth(56);
    track = new QSlider(Qt::Horizontal);
    track->setObjectName(QString("tb") + name);
    track->setRange(0, hi);
    // The slider starts at the edit's starting number, 255 for the RGB rows and 0 for CMYK.
    track->setValue(start.toInt());
    track->setAccessibleName(label);
    row->addWidget(edit);
    row->addWidget(track, 1);
    form->addRow(label, row);
    QLineEdit* e = edit;
    // The edit pointer is copied into e because the lambda must not capture the reference
    // parameter, which refers to the caller's variable.
    QObject::connect(track, &QSlider::valueChanged, e, [e](int v) { e->setText(QString::number(v)); });
}

} // namespace

ColourOptionsDialog::ColourOptionsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmColor");
    setWindowTitle("Color Options");
    auto* col = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* nameLabel = new QLabel("Color Name:");
    edName = new QLineEdit;
    edName->setObjectName("edName");
    nameLabel->setBuddy(edName);
    left->addWidget(nameLabel);
    left->addWidget(edName);
    SwatchN = swatch("SwatchN", "New Color");
    SwatchO = swatch("SwatchO", "Old Color");
    left->addWidget(SwatchN);
    left->addWidget(SwatchO);
    left->addStretch();
    body->addLayout(left);

    pages = new QTabWidget;
    pages->setObjectName("pages");
    auto* rgb = new QWidget;
    auto* rgbForm = new QFormLayout(rgb);
    channelRow(rgbForm, "Red", edR, tbR, "R", 255, "255");
    channelRow(rgbForm, "Green", edG, tbG, "G", 255, "255");
    channelRow(rgbForm, "Blue", edB, tbB, "B", 255, "255");
    auto* cmyk = new QWidget;
    auto* cmykForm = new QFormLayout(cmyk);
    channelRow(cmykForm, "Cyan", edC, tbC, "C", 100, "0");
    channelRow(cmykForm, "Magenta", edM, tbM, "M", 100, "0");
    channelRow(cmykForm, "Yellow", edY, tbY, "Y", 100, "0");
    channelRow(cmykForm, "Black", edK, tbK, "K", 100, "0");
    auto* hex = new QWidget;
    auto* hexCol = new QVBoxLayout(hex);
    auto* hexRow = new QHBoxLayout;
    auto* hash = new QLabel("#");
    edHex = new QLineEdit("FFFFFF");
    edHex->setObjectName("edHex");
    edHex->setMaxLength(6);
    edHex->setAccessibleName("Hex");
    hash->setBuddy(edHex);
    hexRow->addWidget(hash);
    hexRow->addWidget(edHex);
    hexCol->addLayout(hexRow);
    lbHexWarning = new QLabel;
    lbHexWarning->setObjectName("lbHexWarning");
    QPalette red = lbHexWarning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lbHexWarning->setPalette(red);
    hexCol->addWidget(lbHexWarning);
    btPicker = new QPushButton("Color Picker");
    hexCol->addWidget(btPicker);
    hexCol->addStretch();
    pages->addTab(rgb, "RGB");
    pages->addTab(cmyk, "CMYK");
    pages->addTab(hex, "Hex");
    // The Hex page is shown first.
    pages->setCurrentIndex(2);
    body->addWidget(pages, 1);
    col->addLayout(body);

    col->addWidget(dialogButtons(this, "&Save"));

    // textChanged fires for programmatic setText as well as typing, so slider moves and pageShown
    // both reach rgbChanged.
    for (QLineEdit* e : {edR, edG, edB})
        connect(e, &QLineEdit::textChanged, this, &ColourOptionsDialog::rgbChanged);
    for (QLineEdit* e : {edC, edM, edY, edK})
        connect(e, &QLineEdit::textChanged, this, &ColourOptionsDialog::cmykChanged);
    // textEdited fires only for typing. The setText here changes the text, so hexChanged still
    // runs through textChanged with the upper-cased text.
    connect(edHex, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The field keeps its letters in upper case.
        if (t != t.toUpper()) {
            // The cursor position is saved and restored because setText moves the cursor to the
            // end.
            const int at = edHex->cursorPosition();
            edHex->setText(t.toUpper());
            edHex->setCursorPosition(at);
        }
    });
    connect(edHex, &QLineEdit::textChanged, this, &ColourOptionsDialog::hexChanged);
    connect(btPicker, &QPushButton::clicked, this, &ColourOptionsDialog::pickColour);
    connect(pages, &QTabWidget::currentChanged, this, &ColourOptionsDialog::pageShown);
    // The dialog starts with white as its new colour.
    setNewColour(0xFFFFFF);
}

// Both swatches show the given colour until an edit changes the new one; the fields themselves are
// not rewritten here.
void ColourOptionsDialog::open(const QString& name, Colour colour)
{
    edName->setText(name);
    setNewColour(colour);
    paintSwatch(SwatchO, colour);
}

void ColourOptionsDialog::setNewColour(Colour c)
{
    newColour_ = c;
    paintSwatch(SwatchN, c);
}

// Reads every field or none: the first one that fails to parse ends the read. With whole set,
// integers are parsed, so "12.5" fails for RGB but passes for CMYK.
std::optional<std::vector<double>> ColourOptionsDialog::readFields(std::initializer_list<QLineEdit*> fields, bool whole)
{
    std::vector<double> out;
    for (QLineEdit* e : fields) {
        const QString text = e->text().trimmed();
        bool ok = false;
        const double v = whole ? double(text.toLongLong(&ok)) : text.toDouble(&ok);
        if (!ok) {
            // An emptied field waits for its number; anything else is reported, and the
            // swatch keeps its colour.
            if (!text.isEmpty() && messenger_)
                messenger_->message("Brevora",
                                    "'" + text.toStdString() + "' is not a valid "
                                        + (whole ? "integer" : "floating point") + " value",
                                    MessageIcon::Error);
            return std::nullopt;
        }
        out.push_back(v);
    }
    return out;
}

void ColourOptionsDialog::rgbChanged()
{
    // Runs on each single RGB edit change, using whatever the other two edits hold at that moment.
    if (const auto v = readFields({edR, edG, edB}, true))
        setNewColour(rgbColour(std::int64_t((*v)[0]), std::int64_t((*v)[1]), std::int64_t((*v)[2])));
}

void ColourOptionsDialog::cmykChanged()
{
    if (const auto v = readFields({edC, edM, edY, edK}, false))
        setNewColour(cmykColour((*v)[0], (*v)[1], (*v)[2], (*v)[3]));
}

void ColourOptionsDialog::hexChanged()
{
    const std::optional<Colour> c = readHexColour(edHex->text().toStdString());
    if (!c) {
        // On invalid hex the warning shows and the new colour stays as it was.
        lbHexWarning->setText("Invalid Hex Value!");
        return;
    }
    lbHexWarning->clear();
    setNewColour(*c);
}

void ColourOptionsDialog::pickColour()
{
    QColorDialog picker(qColorFromColour(newColour_), this);
    picker.setWindowTitle("Color");
    if (dialogs().exec(picker) != QDialog::Accepted)
        return;
    // The picked colour is written as hex text, and the hex field's textChanged then sets the new
    // colour.
    edHex->setText(QString::fromStdString(colourToHex(colourFromRgb(picker.currentColor().rgb()))));
}

void ColourOptionsDialog::pageShown()
{
    // The RGB bars (and so their edits) follow the new colour; CMYK and Hex keep theirs.
    const Colour c = newColour_;
    // c was copied before these steps because each RGB edit change re-runs rgbChanged and
    // overwrites newColour_ with partly updated channels. Once all three edits are written they
    // hold c's red, green and blue. This runs on every page change.
    tbR->setValue(redOf(c));
    tbG->setValue(greenOf(c));
    tbB->setValue(blueOf(c));
    edR->setText(QString::number(redOf(c)));
    edG->setText(QString::number(greenOf(c)));
    edB->setText(QString::number(blueOf(c)));
}

} // namespace brevora
