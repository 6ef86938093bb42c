/*
 * Builds the style sheet editor and moves a style's values between its controls and a StyleSheet.
 * The constructor lays out the name, box, font and paragraph groups, and wires the Normal, Bold,
 * Italic and Underline toggles so that Normal is checked when none of the three is and unchecked
 * otherwise. prepareNew or prepareEdit fills the controls and the three colour combos from a
 * document. writeInto and style read the controls back and take each colour by its combo position,
 * so they need the same document the combos were filled from. The editing flag is set by the
 * prepare calls and cleared in done.
 */
#include "shell/dialogs/StyleSheetDialog.h"

#include "shell/dialogs/ColourList.h"
#include "shell/dialogs/DialogParts.h"
#include "shell/dialogs/PreferencesDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brevora {

// The list is built on the first call, and every caller gets a reference to the same object; the
// sizes are kept as text so they can fill a combo directly.
const QStringList& fontSizeChoices()
{
    static const QStringList sizes = {"7", "9", "10", "12", "14", "18", "24", "36", "48", "60", "72"};
    return sizes;
}

namespace {

// The colour and RefID of a combo's entry, by its position.
void takeColour(const QComboBox* c, const Document& doc, Colour& value, std::int32_t& refID)
{
    // The combo position is used as an index into colourEntryAt's list for doc, so the result is
    // only right while the combo shows that same document's colourEntries.
    const ColourEntry e = colourEntryAt(doc, c->currentIndex());
    value = e.value;
    refID = e.refID;
}

void selectColour(QComboBox* c, const Document& doc, std::int32_t refID)
{
    // A RefID the document no longer lists gives a negative index, and the combo keeps whatever
    // entry it already shows.
    const int i = colourEntryIndex(doc, refID);
    if (i >= 0)
        c->setCurrentIndex(i);
}

} // namespace

StyleSheetDialog::StyleSheetDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmStyleSheet");
    setWindowTitle("Style Sheet");
    auto* col = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    edName = new QLineEdit;
    edName->setObjectName("edName");
    top->addRow("Style Sheet Name", edName);
    col->addLayout(top);

    auto* box = new QGroupBox("Box");
    auto* boxForm = new QFormLayout(box);
    lbColors = colourCombo("lbColors");
    boxForm->addRow("Color", lbColors);
    cbWidth = borderWidthCombo("cbWidth");
    boxForm->addRow("Border Width", cbWidth);
    lbBorderColor = colourCombo("lbBorderColor");
    boxForm->addRow("Border Color", lbBorderColor);
    col->addWidget(box);

    auto* font = new QGroupBox("Font");
    auto* fontForm = new QFormLayout(font);
    cbFonts = new QComboBox;
    cbFonts->setObjectName("cbFonts");
    cbFonts->addItems(screenFonts());
    fontForm->addRow("Name", cbFonts);
    auto* styleRow = new QHBoxLayout;
    sbNormal = toolButton("sbNormal", "N", "Normal", true);
    sbBold = toolButton("sbBold", "B", "Bold", true);
    sbItalic = toolButton("sbItalic", "I", "Italic", true);
    sbUnderline = toolButton("sbUnderline", "U", "Underline", true);
    for (QToolButton* b : {sbNormal, sbBold, sbItalic, sbUnderline})
        styleRow->addWidget(b);
    styleRow->addStretch();
    sbNormal->setChecked(true);
    fontForm->addRow("Style", styleRow);
    cbFontSize = new QComboBox;
    cbFontSize->setObjectName("cbFontSize");
    cbFontSize->setEditable(true);
    cbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cbFontSize->addItems(fontSizeChoices());
    fontForm->addRow("Size", cbFontSize);
    lbTextColor = colourCombo("lbTextColor");
    fontForm->addRow("Color", lbTextColor);
    col->addWidget(font);

    auto* paragraph = new QGroupBox("Paragraph");
    auto* paraRow = new QHBoxLayout;
    sbLeft = toolButton("sbLeft", "L", "Left", true);
    sbCenter = toolButton("sbCenter", "C", "Center", true);
    sbRight = toolButton("sbRight", "R", "Right", true);
    // A QButtonGroup is exclusive by default, so checking one alignment unchecks the other two;
    // the three style buttons are not grouped and toggle independently.
    auto* align = new QButtonGroup(this);
    for (QToolButton* b : {sbLeft, sbCenter, sbRight}) {
        align->addButton(b);
        paraRow->addWidget(b);
    }
    sbLeft->setChecked(true);
    paraRow->addStretch();
    auto* paraForm = new QFormLayout(paragraph);
    paraForm->addRow("Align", paraRow);
    col->addWidget(paragraph);

    col->addWidget(dialogButtons(this, "&Save"));

    // "Normal" clears the three styles; any of them clears "Normal".
    connect(sbNormal, &QToolButton::clicked, this, [this] {
        // A click on an already checked checkable button unchecks it before clicked fires, so
        // Normal is checked again here; clearing the three styles then runs their toggled
        // handlers, which agree.
        sbNormal->setChecked(true);
        for (QToolButton* b : {sbBold, sbItalic, sbUnderline})
            b->setChecked(false);
    });
    for (QToolButton* b : {sbBold, sbItalic, sbUnderline})
        connect(b, &QToolButton::toggled, this, [this] {
            sbNormal->setChecked(!sbBold->isChecked() && !sbItalic->isChecked() && !sbUnderline->isChecked());
        });
}

void StyleSheetDialog::refillColours(const Document& doc)
{
    const std::vector<ColourEntry> entries = colourEntries(doc);
    for (QComboBox* c : {lbColors, lbBorderColor, lbTextColor})
        showColourEntries(c, entries);
}

void StyleSheetDialog::prepareNew(const Document& doc, const QString& name)
{
    editing_ = false;
    edName->setText(name);
    refillColours(doc);
    for (QComboBox* c : {lbColors, lbBorderColor, lbTextColor})
        c->setCurrentIndex(0);
    // Picks the second font when there is one: with 5 fonts min(1, 4) gives 1, with one font it
    // gives 0, and with none it gives -1, which leaves the combo empty.
    cbFonts->setCurrentIndex(std::min(1, cbFonts->count() - 1));
    cbFontSize->setCurrentText("9");
    cbWidth->setCurrentText("0");
}

void StyleSheetDialog::prepareEdit(const Document& doc, const StyleSheet& s)
{
    editing_ = true;
    edName->setText(QString::fromStdString(s.name));
    cbWidth->setCurrentText(QString::number(s.borderWidth));
    const int font = cbFonts->findText(QString::fromStdString(s.fontName), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A font that is not in this machine's list falls back to the first entry, so some font is
    // always selected.
    cbFonts->setCurrentIndex(font >= 0 ? font : 0);
    cbFontSize->setCurrentText(QString::number(s.fontSize));
    sbBold->setChecked(s.bold);
    sbItalic->setChecked(s.italic);
    sbUnderline->setChecked(s.underline);
    // Set directly as well, because toggled fires only when a state changes: if all three were
    // already unchecked, the handler that restores Normal would not run.
    sbNormal->setChecked(!s.bold && !s.italic && !s.underline);
    (s.align == 1 ? sbCenter : s.align == 2 ? sbRight : sbLeft)->setChecked(true);
    // The colour combos are refilled before any RefID is matched, because selectColour looks
    // positions up in the refilled list.
    refillColours(doc);
    selectColour(lbColors, doc, s.fillColorRefID);
    selectColour(lbBorderColor, doc, s.borderColorRefID);
    selectColour(lbTextColor, doc, s.textColorRefID);
}

void StyleSheetDialog::writeInto(const Document& doc, StyleSheet& s) const
{
    // An emptied name keeps the style's own; a size below 1 keeps its size (12 for a new one).
    if (const std::string name = edName->text().toStdString(); !name.empty())
        s.name = name;
    s.keptValues[1] = 0;
    // A negative or unreadable width is stored as 0: text that gives -3 ends as 0, and so does
    // text with no number.
    s.borderWidth = std::max(0, leadingNumber(cbWidth->currentText()).value_or(0));
    takeColour(lbColors, doc, s.fillColor, s.fillColorRefID);
    takeColour(lbBorderColor, doc, s.borderColor, s.borderColorRefID);
    s.fontName = cbFonts->currentText().toStdString();
    if (const std::optional<int> size = leadingNumber(cbFontSize->currentText()); size && *size > 0)
        s.fontSize = *size;
    else if (s.fontSize <= 0)
        s.fontSize = 12;
    s.bold = sbBold->isChecked();
    s.italic = sbItalic->isChecked();
    s.underline = sbUnderline->isChecked();
    takeColour(lbTextColor, doc, s.textColor, s.textColorRefID);
    // Mirrors prepareEdit: centre is 1, right is 2, left is 0, and prepareEdit shows any other
    // stored value as left.
    s.align = sbCenter->isChecked() ? 1 : sbRight->isChecked() ? 2 : 0;
}

std::unique_ptr<StyleSheet> StyleSheetDialog::style(const Document& doc) const
{
    auto s = std::make_unique<StyleSheet>();
    writeInto(doc, *s);
    return s;
}

void StyleSheetDialog::done(int result)
{
    // Covers accept, reject and Escape alike, since all of them pass through done.
    editing_ = false;
    QDialog::done(result);
}

} // namespace brevora
