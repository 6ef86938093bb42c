/*
 * Builds the two delete confirmations. Each constructor lays out a message, a "Replace with" combo
 * box and the shared button row. Each preset fills that combo from the caller's list, and preset
 * is meant to be called before every showing, since it replaces both the swatch colour and the
 * whole list.
 */
#include "shell/dialogs/DeleteDialogs.h"

#include "builder/notation/StoredColour.h"
#include "shell/dialogs/ColourList.h"
#include "shell/dialogs/DialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevora {

namespace {

// A word-wrapped label for the long question, so it breaks over lines instead of widening the
// dialog; both dialogs give it the same object name.
QLabel* message(const char* text)
{
    auto* l = new QLabel(text);
    l->setObjectName("lbMessage");
    l->setWordWrap(true);
    return l;
}

} // namespace

DeleteColourDialog::DeleteColourDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmDeleteColor");
    setWindowTitle("Delete Color");
    auto* col = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    clrSwatch = new QLabel;
    clrSwatch->setObjectName("clrSwatch");
    clrSwatch->setAccessibleName("Color to delete");
    clrSwatch->setFixedSize(40, 40);
    clrSwatch->setFrameShape(QFrame::Box);
    clrSwatch->setAutoFillBackground(true);
    top->addWidget(clrSwatch);
    lbMessage = message("Ok to delete color and replace all objects using this color with a  replacement color? ");
    top->addWidget(lbMessage, 1);
    col->addLayout(top);
    auto* form = new QFormLayout;
    lbColors = colourCombo("lbColors");
    form->addRow("Replace with", lbColors);
    col->addLayout(form);
    col->addWidget(dialogButtons(this));
}

void DeleteColourDialog::preset(Colour deleted, const std::vector<ColourChoice>& choices)
{
    QPalette p = clrSwatch->palette();
    // kNoColour has no colour of its own, so the swatch falls back to white. Any other value is
    // converted for the Window role, which the auto-filled label paints as its background.
    p.setColor(QPalette::Window, deleted == kNoColour ? QColor(Qt::white) : qColorFromColour(deleted));
    clrSwatch->setPalette(p);
    std::vector<ColourEntry> entries;
    for (const ColourChoice& c : choices)
        entries.push_back({colourEntryText(c.value, c.name), c.value, c.refID, c.name});
    showColourEntries(lbColors, entries);
    // Index 0 is the first choice given, so the caller's order decides which replacement is
    // preselected.
    lbColors->setCurrentIndex(0);
}

DeleteStyleSheetDialog::DeleteStyleSheetDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmDeleteStyleSheet");
    setWindowTitle("Delete Style Sheet");
    auto* col = new QVBoxLayout(this);
    lbMessage = message("Ok to delete style sheet and replace all objects using this style sheet with a "
                        "replacement style sheet?");
    col->addWidget(lbMessage);
    auto* form = new QFormLayout;
    cbStyles = new QComboBox;
    cbStyles->setObjectName("cbStyles");
    form->addRow("Replace with", cbStyles);
    col->addLayout(form);
    col->addWidget(dialogButtons(this));
}

void DeleteStyleSheetDialog::preset(const std::vector<std::string>& names)
{
    // Cleared first, so a second preset replaces the names rather than adding to them.
    cbStyles->clear();
    for (const std::string& n : names)
        cbStyles->addItem(QString::fromStdString(n));
    cbStyles->setCurrentIndex(0);
}

} // namespace brevora
