/*
 * Builds the Browser Preview Properties dialog and keeps its widgets in step with the BrowserList
 * held in list_. loadFrom fills list_ from the preferences and storeInto writes it back. The Add,
 * Set As Default and Remove buttons each change list_ and then call showList, which rebuilds the
 * list widget and the default label from list_. OK and Cancel only close the dialog; nothing
 * reaches the preferences until storeInto is called.
 */
#include "shell/PreviewPropertiesDialog.h"

#include "shell/FileDialogs.h"

#include "settings/PreferencesClass.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevora {

TfrmPreviewProperties::TfrmPreviewProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPreviewProperties");
    setWindowTitle("Browser Preview Properties");

    Label1 = new QLabel("Preview Web Pages with: ");
    // The label's text is replaced by list_.current() when the constructor ends with showList.
    lbDefault = new QLabel(kDefaultBrowser);
    lbDefault->setObjectName("lbDefault");
    QFont bold = lbDefault->font();
    bold.setBold(true);
    lbDefault->setFont(bold);
    lbDefault->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel("Available Browsers:");
    ListBox1 = new QListWidget;
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Label2->setBuddy(ListBox1);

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
    listRow->addWidget(ListBox1, 1);
    listRow->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnCancel);
    bottom->addWidget(btnOk);
    auto* col = new QVBoxLayout(this);
    col->addWidget(Label1);
    col->addWidget(lbDefault);
    col->addWidget(Label2);
    col->addLayout(listRow);
    col->addLayout(bottom);

    connect(btnAdd, &QPushButton::clicked, this, &TfrmPreviewProperties::btnAddClick);
    connect(btnDefault, &QPushButton::clicked, this, &TfrmPreviewProperties::btnDefaultClick);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmPreviewProperties::btnRemoveClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    // Both signals are needed because updateButtons asks for a current row and a non-empty
    // selection, and either can change without the other.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    // Runs once with list_ as constructed, so the label and the buttons are right before loadFrom
    // is called.
    showList();
}

void TfrmPreviewProperties::loadFrom(const PreferencesClass& p)
{
    list_ = BrowserList::fromPreferences(p.browsers);
    showList();
}

void TfrmPreviewProperties::storeInto(PreferencesClass& p) const { p.browsers = list_.toPreferences(); }

void TfrmPreviewProperties::showList()
{
    // Clearing drops the selection, so after every change Set As Default and Remove stay disabled
    // until a row is picked again.
    ListBox1->clear();
    for (const std::string& entry : list_.entries())
        ListBox1->addItem(QString::fromStdString(entry));
    lbDefault->setText(QString::fromStdString(list_.current()));
    updateButtons();
}

void TfrmPreviewProperties::updateButtons()
{
    // Example: row 2 is current but ctrl-click has cleared the selection, so selectedItems is
    // empty and both buttons are disabled.
    const bool selected = ListBox1->currentRow() >= 0 && !ListBox1->selectedItems().isEmpty();
    btnDefault->setEnabled(selected);
    btnRemove->setEnabled(selected);
}

void TfrmPreviewProperties::btnAddClick()
{
    // Any file may be a program here: there is no extension to look for.
    const QString program = askOpenFile(this, "Find Web Browser Program", "Web Browser Program|*", "");
    // A cancelled file dialog returns an empty name, and nothing is added.
    if (program.isEmpty())
        return;
    list_.add(program.toStdString());
    showList();
}

void TfrmPreviewProperties::btnDefaultClick()
{
    // The widget's row is used as the index into list_ because showList adds the entries in list_
    // order.
    list_.setAsDefault(ListBox1->currentRow());
    showList();
}

void TfrmPreviewProperties::btnRemoveClick()
{
    list_.remove(ListBox1->currentRow());
    showList();
}

} // namespace brevora
