/*
 * Edits four row markup texts through one memo and keeps them in texts_ by combo position.
 * Changing the combo loads that slot's text into the memo, and each edit of the memo writes
 * straight back into the current slot.
 */
#include "shell/dialogs/RowMarkupDialog.h"

#include "shell/dialogs/DialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace brevora {

RowMarkupDialog::RowMarkupDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmTableRowMarkup");
    setWindowTitle("Table Row Markup");
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbWhere = new QComboBox;
    cbWhere->setObjectName("cbWhere");
    cbWhere->addItems({"Before <TR>", "After <TR>", "Before </TR>", "After </TR>"});
    form->addRow("Markup", cbWhere);
    mMarkup = new QPlainTextEdit;
    mMarkup->setObjectName("mMarkup");
    mMarkup->setTabChangesFocus(true);
    form->addRow("Text", mMarkup);
    col->addLayout(form);
    col->addWidget(dialogButtons(this));
    connect(cbWhere, &QComboBox::currentIndexChanged, this, [this](int i) {
        const QSignalBlocker quiet(mMarkup);
        // The blocker stops this load from firing textChanged and running the write-back below;
        // the clamp maps an empty combo's -1 to slot 0.
        mMarkup->setPlainText(texts_[std::size_t(std::clamp(i, 0, 3))]);
    });
    connect(mMarkup, &QPlainTextEdit::textChanged, this,
            [this] { texts_[std::size_t(std::clamp(cbWhere->currentIndex(), 0, 3))] = mMarkup->toPlainText(); });
}

void RowMarkupDialog::setTexts(const std::array<QString, 4>& texts)
{
    // texts_ is assigned before the index moves, so a currentIndexChanged fired by
    // setCurrentIndex(0) already reads the new texts. The setPlainText below covers a combo
    // already at 0, where no signal fires.
    texts_ = texts;
    const QSignalBlocker quiet(mMarkup);
    cbWhere->setCurrentIndex(0);
    mMarkup->setPlainText(texts_[0]);
}

} // namespace brevora
