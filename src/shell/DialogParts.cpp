/*
 * Makes the widgets the palettes and dialogs share: text tool buttons whose hint serves as both
 * tool tip and accessible name, and an editable border-width list of 0 to 10.
 */
#include "shell/DialogParts.h"

#include <QComboBox>
#include <QToolButton>

namespace brevora {

QToolButton* toolButton(const char* name, const char* text, const char* hint, bool checkable)
{
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setCheckable(checkable);
    return b;
}

QComboBox* borderWidthCombo(const char* name)
{
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(true);
    // A typed width is not added to the list, but it remains the current text that callers read.
    c->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 0; i <= 10; ++i)
        c->addItem(QString::number(i));
    return c;
}

} // namespace brevora
