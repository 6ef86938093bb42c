// The "Text" tab: font, size, style and alignment of a graphic text box or of the current
// cell's text. Every change takes an undo step first.
#include "canvas/DocumentWindow.h"
#include "model/PageObjects.h"
#include "shell/dialogs/DialogParts.h"
#include "shell/palettes/PropertyGeometry.h"
#include "shell/palettes/PropertyTabs.h"
#include "shell/dialogs/StyleSheetDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace brevora {

PropertyTextTab::PropertyTextTab(PropertyPalette& palette) : PropertyTab(palette, "Text")
{
    auto* col = new QVBoxLayout(this);
    auto* styleRow = new QHBoxLayout;
    sbNormal = toolButton("sbNormal", "N", "Normal Text", true);
    sbBold = toolButton("sbBold", "B", "Bold Text", true);
    sbItalic = toolButton("sbItalic", "I", "Italic Text", true);
    sbUnderline = toolButton("sbUnderline", "U", "Underline Text", true);
    for (QToolButton* b : {sbNormal, sbBold, sbItalic, sbUnderline})
        styleRow->addWidget(b);
    styleRow->addSpacing(12);
    sbLeft = toolButton("sbLeft", "L", "Left Align", true);
    sbCenter = toolButton("sbCenter", "C", "Center Align", true);
    sbRight = toolButton("sbRight", "R", "Right Align", true);
    auto* align = new QButtonGroup(this);
    align->setExclusive(true);
    for (QToolButton* b : {sbLeft, sbCenter, sbRight}) {
        align->addButton(b);
        styleRow->addWidget(b);
    }
    styleRow->addStretch();
    col->addLayout(styleRow);

    auto* form = new QFormLayout;
    cbSize = new QComboBox;
    cbSize->setObjectName("cbSize");
    cbSize->setEditable(true);
    cbSize->setInsertPolicy(QComboBox::NoInsert);
    cbSize->addItems(fontSizeChoices());
    form->addRow("Size", cbSize);
    cbFont = new QComboBox;
    cbFont->setObjectName("cbFont");
    form->addRow("Name", cbFont);
    col->addLayout(form);
    col->addStretch();
    fillFonts();
    connect(&palette, &PropertyPalette::fontsChanged, this, &PropertyTextTab::fillFonts);

    auto changed = [this] {
        if (writing())
            write();
    };
    // "Normal Text" clears the three styles; each style clears "Normal Text".
    connect(sbNormal, &QToolButton::clicked, this, [this, changed] {
        sbNormal->setChecked(true);
        for (QToolButton* b : {sbBold, sbItalic, sbUnderline})
            b->setChecked(false);
        changed();
    });
    for (QToolButton* b : {sbBold, sbItalic, sbUnderline})
        connect(b, &QToolButton::clicked, this, [this, changed] {
            sbNormal->setChecked(!sbBold->isChecked() && !sbItalic->isChecked() && !sbUnderline->isChecked());
            changed();
        });
    for (QToolButton* b : {sbLeft, sbCenter, sbRight})
        connect(b, &QToolButton::clicked, this, changed);
    connect(cbSize, &QComboBox::activated, this, changed);
    connect(cbFont, &QComboBox::activated, this, changed);
    watch(cbSize->lineEdit(), [this] { write(); });
}

void PropertyTextTab::fillFonts()
{
    const QString current = cbFont->currentText();
    cbFont->clear();
    cbFont->addItems(palette_.fonts());
    // The second entry until a box says otherwise.
    cbFont->setCurrentIndex(current.isEmpty() ? std::min(1, cbFont->count() - 1) : cbFont->findText(current));
}

void PropertyTextTab::fill(const PropertyTarget& t)
{
    const GraphicTextBox* text = t.text();
    setEnabled(text != nullptr);
    if (!text)
        return;
    sbBold->setChecked(text->bold);
    sbItalic->setChecked(text->italic);
    sbUnderline->setChecked(text->underline);
    sbNormal->setChecked(!text->bold && !text->italic && !text->underline);
    sbLeft->setChecked(text->align == kAlignLeft);
    sbCenter->setChecked(text->align == kAlignCentre);
    sbRight->setChecked(text->align == kAlignRight);
    show(cbSize->lineEdit(), QString::number(text->fontSize));
    // A font the screen lacks shows no entry; the box keeps it until one is chosen.
    cbFont->setCurrentIndex(cbFont->findText(QString::fromStdString(text->fontName), Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

void PropertyTextTab::write()
{
    const PropertyTarget& t = target();
    GraphicTextBox* text = t.text();
    if (!text || !t.child)
        return;
    cbSize->lineEdit()->setModified(false);
    // An open text editor hands its text to the box before the box changes.
    t.child->edits().commitPending();
    if (!t.alive())
        return;
    // No size, or one below 1, keeps the box's size; no font chosen keeps its font.
    const std::optional<int> typed = leadingNumber(cbSize->currentText());
    const int size = typed && *typed >= 1 ? *typed : text->fontSize;
    const std::string font =
        cbFont->currentIndex() >= 0 ? cbFont->currentText().toStdString() : text->fontName;
    const bool bold = sbBold->isChecked(), italic = sbItalic->isChecked(), underline = sbUnderline->isChecked();
    const std::int32_t align = sbCenter->isChecked() ? kAlignCentre : sbRight->isChecked() ? kAlignRight : kAlignLeft;
    // A write that changes nothing leaves the undo step there is.
    if (std::tie(text->bold, text->italic, text->underline, text->align, text->fontSize, text->fontName)
        == std::tie(bold, italic, underline, align, size, font)) {
        palette_.refill(t.child);
        return;
    }
    editTarget(t, [&](EditSession::Edit&) {
        text->bold = bold;
        text->italic = italic;
        text->underline = underline;
        text->align = align;
        text->fontSize = size;
        text->fontName = font;
    }, true);
}

} // namespace brevora
