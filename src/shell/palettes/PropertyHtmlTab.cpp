// The "HTML Box" tab: while an HTML text box is open in its editor, the font and paragraph
// commands of the editor, filled from what the editor reports; otherwise the button that
// edits the box's source.
#include "canvas/DocumentWindow.h"
#include "canvas/HtmlEditorBridge.h"
#include "model/PageObjects.h"
#include "shell/dialogs/DialogParts.h"
#include "shell/palettes/PropertyTabs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace brevora {

namespace {

// The editor's sizes 1 to 7.
const QStringList kHtmlFontSizes = {"1  (  8 pt)", "2  (10 pt)", "3  (12 pt)", "4  (14 pt)",
                                    "5  (18 pt)", "6  (24 pt)", "7  (36 pt)"};

// A paragraph style as the editor takes it: the first "&" removed, trimmed.
QString paragraphStyle(QString text)
{
    // Only the first "&" goes. For example, "&Heading 1 " becomes "Heading 1".
    const qsizetype amp = text.indexOf('&');
    if (amp >= 0)
        text.remove(amp, 1);
    return text.trimmed();
}

} // namespace

PropertyHtmlTab::PropertyHtmlTab(PropertyPalette& palette) : PropertyTab(palette, "HTML Box")
{
    auto* col = new QVBoxLayout(this);
    gbFont = new QGroupBox("Font");
    gbFont->setObjectName("gbHtmlFont");
    auto* font = new QFormLayout(gbFont);
    cbFont = new QComboBox;
    cbFont->setObjectName("cbHtmlFont");
    font->addRow("Name", cbFont);
    cbSize = new QComboBox;
    cbSize->setObjectName("cbHtmlSize");
    // Item i stands for editor size i + 1, both when sending a size and in fill.
    cbSize->addItems(kHtmlFontSizes);
    font->addRow("Size", cbSize);
    auto* styleRow = new QHBoxLayout;
    sbBold = toolButton("sbHtmlBold", "B", "Bold", true);
    sbItalic = toolButton("sbHtmlItalic", "I", "Italic", true);
    sbUnderline = toolButton("sbHtmlUnderline", "U", "Underline", true);
    for (QToolButton* b : {sbBold, sbItalic, sbUnderline})
        styleRow->addWidget(b);
    styleRow->addStretch();
    font->addRow(styleRow);
    col->addWidget(gbFont);

    gbParagraph = new QGroupBox("Paragraph");
    gbParagraph->setObjectName("gbHtmlParagraph");
    auto* para = new QFormLayout(gbParagraph);
    auto* justify = new QHBoxLayout;
    // Button i sends justification i + 1, and fill checks the button whose i + 1 matches, so the
    // editor's values run 1 to 4.
    const char* hints[4] = {"Left Align", "Center Align", "Right Align", "Right Align"};
    const char* texts[4] = {"L", "C", "R", "J"};
    for (int i = 0; i < 4; ++i) {
        sbJustify[i] = toolButton(qPrintable(QString("sbJustify%1").arg(i + 1)), texts[i], hints[i], true);
        justify->addWidget(sbJustify[i]);
    }
    sbOutdent = toolButton("sbOutdent", "<", "Decrease Indent", false);
    sbIndent = toolButton("sbIndent", ">", "Increase Indent", false);
    justify->addWidget(sbOutdent);
    justify->addWidget(sbIndent);
    justify->addStretch();
    para->addRow(justify);
    cbStyle = new QComboBox;
    cbStyle->setObjectName("cbHtmlStyle");
    para->addRow("Style", cbStyle);
    btPicture = new QPushButton("Picture Properties");
    btLink = new QPushButton("Hyperlink");
    btTable = new QPushButton("Table Properties");
    btCell = new QPushButton("Cell Properties");
    for (QPushButton* b : {btPicture, btLink, btTable, btCell})
        para->addRow(b);
    col->addWidget(gbParagraph);
    btSource = new QPushButton("Edit HTMLSource");
    btSource->setObjectName("btSource");
    col->addWidget(btSource);
    col->addStretch();
    // The font list is filled now and again each time the palette reports fontsChanged.
    fillFonts();
    connect(&palette, &PropertyPalette::fontsChanged, this, &PropertyHtmlTab::fillFonts);

    // Every command goes through onEditor, which finds the open editor and restores its selection
    // first.
    connect(cbFont, &QComboBox::activated, this,
            [this] { onEditor([this](HtmlEditorBridge& e) { e.setFontName(cbFont->currentText()); }); });
    connect(cbSize, &QComboBox::activated, this,
            [this](int i) { onEditor([i](HtmlEditorBridge& e) { e.setFontSize(i + 1); }); });
    connect(sbBold, &QToolButton::clicked, this, [this] { onEditor([](HtmlEditorBridge& e) { e.toggleBold(); }); });
    connect(sbItalic, &QToolButton::clicked, this,
            [this] { onEditor([](HtmlEditorBridge& e) { e.toggleItalic(); }); });
    connect(sbUnderline, &QToolButton::clicked, this,
            [this] { onEditor([](HtmlEditorBridge& e) { e.toggleUnderline(); }); });
    for (int i = 0; i < 4; ++i)
        connect(sbJustify[i], &QToolButton::clicked, this,
                [this, i] { onEditor([i](HtmlEditorBridge& e) { e.setJustification(i + 1); }); });
    connect(cbStyle, &QComboBox::activated, this, [this] {
        onEditor([this](HtmlEditorBridge& e) { e.setParagraphStyle(paragraphStyle(cbStyle->currentText())); });
    });
    connect(sbOutdent, &QToolButton::clicked, this, [this] { onEditor([](HtmlEditorBridge& e) { e.indent(false); }); });
    connect(sbIndent, &QToolButton::clicked, this, [this] { onEditor([](HtmlEditorBridge& e) { e.indent(true); }); });
    // The editor's selection is checked again at the click, apart from the enabled state fill set.
    connect(btPicture, &QPushButton::clicked, this, [this] {
        onEditor([](HtmlEditorBridge& e) {
            if (e.state().pictureSelected)
                e.pictureProperties();
        });
    });
    // A hyperlink is edited only when the editor reports a selected picture or text at the click.
    connect(btLink, &QPushButton::clicked, this, [this] {
        onEditor([](HtmlEditorBridge& e) {
            const HtmlEditorState s = e.state();
            if (s.pictureSelected || s.textSelected)
                e.hyperlinkProperties();
        });
    });
    connect(btTable, &QPushButton::clicked, this,
            [this] { onEditor([](HtmlEditorBridge& e) { e.tableProperties(); }); });
    connect(btCell, &QPushButton::clicked, this, [this] { onEditor([](HtmlEditorBridge& e) { e.cellProperties(); }); });
    // The source is edited through the same action command its menu item runs.
    connect(btSource, &QPushButton::clicked, this, [this] { host().runCommand("SourceCode1"); });
}

void PropertyHtmlTab::fillFonts()
{
    cbFont->clear();
    cbFont->addItems(palette_.fonts());
    // Selects the second font when there are two or more, the first when there is one, and none
    // (index -1) when the list is empty.
    cbFont->setCurrentIndex(std::min(1, cbFont->count() - 1));
}

void PropertyHtmlTab::fill(const PropertyTarget& t)
{
    // An editor bridge is taken only for an HTML text box whose document window has its editor
    // open.
    HtmlEditorBridge* bridge = as<HtmlTextBox>(t.box) && t.child ? t.child->htmlEditor() : nullptr;
    // Connections change only when the bridge changes. Refilling with the same bridge adds no
    // second stateChanged connection, and an old bridge stops refreshing the tab.
    if (bridge != bridge_) {
        if (bridge_)
            disconnect(bridge_, nullptr, this, nullptr);
        bridge_ = bridge;
        // Each change the editor reports shows in the tab.
        if (bridge)
            connect(bridge, &HtmlEditorBridge::stateChanged, this, [this] { refresh(target()); });
    }
    // Without an open editor, only the source button shows, and the rest of fill is skipped.
    gbFont->setVisible(bridge != nullptr);
    gbParagraph->setVisible(bridge != nullptr);
    btSource->setVisible(bridge == nullptr);
    if (!bridge)
        return;
    const HtmlEditorState s = bridge->state();
    // A font name missing from the list gives -1, leaving the combo blank.
    cbFont->setCurrentIndex(cbFont->findText(s.fontName));
    // Sizes outside 1..7 leave the size combo blank.
    cbSize->setCurrentIndex(s.fontSize >= 1 && s.fontSize <= 7 ? s.fontSize - 1 : -1);
    sbBold->setChecked(s.bold);
    sbItalic->setChecked(s.italic);
    sbUnderline->setChecked(s.underline);
    for (int i = 0; i < 4; ++i)
        sbJustify[i]->setChecked(s.justification == i + 1);
    // The editor reports its state at every caret move; its style list seldom changes.
    QStringList shown;
    for (int i = 0; i < cbStyle->count(); ++i)
        shown << cbStyle->itemText(i);
    // The items are compared one by one, and the combo is cleared and refilled only when the
    // editor's list differs.
    if (shown != s.paragraphStyles) {
        cbStyle->clear();
        cbStyle->addItems(s.paragraphStyles);
    }
    cbStyle->setCurrentIndex(cbStyle->findText(s.paragraphStyle));
    btPicture->setEnabled(s.pictureSelected);
    btLink->setEnabled(s.pictureSelected || s.textSelected || s.linkSelected);
    btTable->setEnabled(s.tableSelected);
    btCell->setEnabled(s.cellSelected);
}

// The editor is looked up again from the current target rather than from bridge_. Without a
// document window or an open editor the command is dropped.
void PropertyHtmlTab::onEditor(const std::function<void(HtmlEditorBridge&)>& command)
{
    if (!target().child)
        return;
    HtmlEditorBridge* bridge = target().child->htmlEditor();
    if (!bridge)
        return;
    bridge->restoreSelection();
    command(*bridge);
}

} // namespace brevora
