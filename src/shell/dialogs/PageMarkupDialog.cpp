/*
 * Builds the "Page Markup" dialog, which edits twelve texts through one memo. texts_ holds the
 * copy, and shown_ is the position whose text is in the memo. That text goes back into texts_ only
 * when another position is chosen; texts() merges it into its result. Combo item i,
 * kPositionNames[i] and texts_[i] all refer to the same position.
 */
#include "shell/dialogs/PageMarkupDialog.h"

#include "shell/dialogs/DialogParts.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace brevora {

namespace {

const char* const kPositionNames[PageMarkupDialog::kPositions] = {
    "Before <HTML>", "After <HTML>", "Before <HEAD>", "After <HEAD>", "Before </HEAD>", "After </HEAD>",
    "Before <BODY>", "After <BODY>", "Before </BODY>", "After </BODY>", "Before </HTML>", "After </HTML>"};

} // namespace

PageMarkupDialog::PageMarkupDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPageMarkup");
    setWindowTitle("Page Markup");
    lbInsert = new QLabel("&Insert:");
    cbInsert = new QComboBox;
    cbInsert->setObjectName("cbInsert");
    for (const char* name : kPositionNames)
        cbInsert->addItem(name);
    lbInsert->setBuddy(cbInsert);
    mMarkup = new QPlainTextEdit;
    mMarkup->setObjectName("mMarkup");
    mMarkup->setAccessibleName("Markup");
    mMarkup->setTabChangesFocus(true);
    auto* col = new QVBoxLayout(this);
    col->addWidget(lbInsert);
    col->addWidget(cbInsert);
    col->addWidget(mMarkup, 1);
    addOkCancel(*this, *col);
    connect(cbInsert, &QComboBox::currentIndexChanged, this, &PageMarkupDialog::choosePosition);
    resize(460, 320);
}

void PageMarkupDialog::load(const Texts& texts)
{
    texts_ = texts;
    shown_ = 0;
    // Signals are blocked so that choosePosition does not run and store the previous memo over the
    // freshly loaded texts_[0].
    cbInsert->blockSignals(true);
    cbInsert->setCurrentIndex(0);
    cbInsert->blockSignals(false);
    mMarkup->setPlainText(texts_[0]);
    showMarkers();
}

PageMarkupDialog::Texts PageMarkupDialog::texts() const
{
    Texts out = texts_;
    // The memo's text replaces the stored one for the shown position in the returned copy only,
    // since this method is const.
    out[std::size_t(shown_)] = mMarkup->toPlainText();
    return out;
}

void PageMarkupDialog::choosePosition(int position)
{
    if (position < 0 || position >= kPositions)
        return;
    // The memo holds the text of the position being left, so it is saved before shown_ moves.
    texts_[std::size_t(shown_)] = mMarkup->toPlainText();
    shown_ = position;
    // When this is called from code, the combo is synced with signals blocked; otherwise its
    // change signal would call this method again.
    if (cbInsert->currentIndex() != position) {
        cbInsert->blockSignals(true);
        cbInsert->setCurrentIndex(position);
        cbInsert->blockSignals(false);
    }
    mMarkup->setPlainText(texts_[std::size_t(position)]);
    showMarkers();
}

void PageMarkupDialog::showMarkers()
{
    for (int i = 0; i < kPositions; ++i) {
        const QString name = kPositionNames[i];
        // For example, text stored before <HEAD> shows "->Before <HEAD>"; emptying it brings back
        // the plain name.
        cbInsert->setItemText(i, texts_[std::size_t(i)].isEmpty() ? name : "->" + name);
    }
}

} // namespace brevora
