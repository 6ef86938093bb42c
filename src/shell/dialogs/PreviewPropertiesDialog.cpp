/*
 * Lets the user keep a list of browser programs and pick the one previews use, with the list held
 * in the BrowserList member list_. loadFrom and storeInto move that list between the dialog and
 * the preferences. Each change, whether Add, Set As Default or Remove, edits list_ and then calls
 * showList, which rebuilds the list widget and the default label from list_ and re-checks the
 * buttons.
 */
#include "shell/dialogs/PreviewPropertiesDialog.h"

#include "shell/dialogs/FileDialogs.h"

#include "settings/Preferences.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevora {

PreviewPropertiesDialog::PreviewPropertiesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPreviewProperties");
    setWindowTitle("Browser Preview Properties");

    previewWithLabel = new QLabel("Preview Web Pages with: ");
    // kDefaultBrowser shows only until showList, called at the end of the constructor, replaces it
    // with list_.current().
    lbDefault = new QLabel(kDefaultBrowser);
    lbDefault->setObjectName("lbDefault");
    QFont bold = lbDefault->font();
    bold.setBold(true);
    lbDefault->setFont(bold);
    lbDefault->setAlignment(Qt::AlignCenter);
    browsersLabel = new QLabel("Available Browsers:");
    browserListBox = new QListWidget;
    browserListBox->setObjectName("ListBox1");
    browserListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    browsersLabel->setBuddy(browserListBox);

    btnAdd = new QPushButton("&Add");
    btnDefault = new QPushButton("Set As &Default");
    btnRemove = new QPushButton("&Remove");
    btnCancel = new QPushButton("&Cancel");
    btnOk = new QPushButton("&Ok");
    btnOk->setDefault(true);

    auto* side = new QVBoxLayout;
    side->addWidget(btnAdd);
    side->addWidget(btnDefault);
    side->addWidget(btnRemove);
    side->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(browserListBox, 1);
    listRow->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnCancel);
    bottom->addWidget(btnOk);
    auto* col = new QVBoxLayout(this);
    col->addWidget(previewWithLabel);
    col->addWidget(lbDefault);
    col->addWidget(browsersLabel);
    col->addLayout(listRow);
    col->addLayout(bottom);

    connect(btnAdd, &QPushButton::clicked, this, &PreviewPropertiesDialog::addBrowser);
    connect(btnDefault, &QPushButton::clicked, this, &PreviewPropertiesDialog::makeBrowserDefault);
    connect(btnRemove, &QPushButton::clicked, this, &PreviewPropertiesDialog::removeBrowser);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    // Both signals re-check the buttons, because the current row and the selection can change
    // separately; a button is enabled only when a row is current and something is selected.
    connect(browserListBox, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(browserListBox, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    showList();
}

void PreviewPropertiesDialog::loadFrom(const Preferences& p)
{
    list_ = BrowserList::fromPreferences(p.browsers);
    showList();
}

void PreviewPropertiesDialog::storeInto(Preferences& p) const { p.browsers = list_.toPreferences(); }

void PreviewPropertiesDialog::showList()
{
    // Clearing drops the current row and the selection, so after each change Set As Default and
    // Remove stay disabled until a row is picked again.
    browserListBox->clear();
    // Rows follow list_.entries() in order, so a row number is the entry's index in list_.
    for (const std::string& entry : list_.entries())
        browserListBox->addItem(QString::fromStdString(entry));
    lbDefault->setText(QString::fromStdString(list_.current()));
    updateButtons();
}

void PreviewPropertiesDialog::updateButtons()
{
    const bool selected = browserListBox->currentRow() >= 0 && !browserListBox->selectedItems().isEmpty();
    btnDefault->setEnabled(selected);
    btnRemove->setEnabled(selected);
}

void PreviewPropertiesDialog::addBrowser()
{
    // Any file may be a program here: there is no extension to look for.
    const QString program = askOpenFile(this, "Find Web Browser Program", "Web Browser Program|*", "");
    // An empty result leaves the list unchanged.
    if (program.isEmpty())
        return;
    list_.add(program.toStdString());
    showList();
}

void PreviewPropertiesDialog::makeBrowserDefault()
{
    // The current row passes straight to list_; the button that calls this is enabled only when
    // the row is 0 or more.
    list_.setAsDefault(browserListBox->currentRow());
    showList();
}

void PreviewPropertiesDialog::removeBrowser()
{
    // As with setAsDefault, the row passed is the entry's index in list_.
    list_.remove(browserListBox->currentRow());
    showList();
}

} // namespace brevora
