/*
 * Edits a document's page size, site folder, resources mode, site address and language. preset
 * resets every field from a page size. load calls preset and then fills in the folder and mode of
 * an open document. loadAddressAndLanguage must be called after either of them, because preset
 * clears those two fields. The getters read the controls back as typed, trimmed where text is
 * involved.
 */
#include "shell/dialogs/DocumentSetupDialog.h"

#include "canvas/DialogButtons.h"

#include "model/Messenger.h"
#include "shell/dialogs/FileDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevora {

// Both sides must reach 10: 640 x 9 is refused with an error message and gives false.
bool documentSizeAccepted(int width, int height, Messenger& ui)
{
    if (width >= 10 && height >= 10)
        return true;
    ui.message("Setup", "Could not create new document. Minimum width and height is 10 pixels", MessageIcon::Error);
    return false;
}

// Order matters here: combo indices 0 to 3 are these entries, and index 4 is the "Other..." item
// added after them.
const DocumentSetupDialog::SizePreset DocumentSetupDialog::kPresets[4] = {
    {"640x 480 (14 inch monitor)", 640, 480},
    {"600 x 360 (14 inch monitor content)", 600, 360},
    {"800 x 600 (17 inch monitor)", 800, 600},
    {"760 x 520 (17 inch monitor content)", 760, 520},
};

DocumentSetupDialog::DocumentSetupDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmDocSetup");
    setWindowTitle("Document Setup");
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    col->addLayout(form);
    cbPageSize = new QComboBox;
    for (const SizePreset& p : kPresets)
        cbPageSize->addItem(p.caption);
    cbPageSize->addItem("Other...");
    form->addRow("Default Page Size", cbPageSize);
    edWidth = new QLineEdit;
    edHeight = new QLineEdit;
    form->addRow("Width", edWidth);
    form->addRow("Height", edHeight);
    auto* folderRow = new QHBoxLayout;
    edSiteFolder = new QLineEdit("none");
    edSiteFolder->setReadOnly(true);
    edSiteFolder->setAccessibleName("Site Folder");
    btBrowse = new QPushButton("...");
    folderRow->addWidget(edSiteFolder);
    folderRow->addWidget(btBrowse);
    form->addRow("Site Folder", folderRow);
    cbResources = new QComboBox;
    cbResources->addItems({"Same as HTML files", "Separate Resource Folder", "Global Resource Folder"});
    form->addRow("Resources", cbResources);
    edSiteAddress = new QLineEdit;
    edSiteAddress->setPlaceholderText("https://www.example.com");
    edSiteAddress->setToolTip("Where the site is published: search engines and shared links name its pages by it.");
    form->addRow("Site Address", edSiteAddress);
    edLanguage = new QLineEdit;
    // The hint shows only the language part of the system locale name, so "de_AT" shows as "de".
    edLanguage->setPlaceholderText(QLocale::system().name().section('_', 0, 0) + " (your own)");
    edLanguage->setToolTip("The language of the pages, as a code such as en, de or fr-CA.");
    form->addRow("Language", edLanguage);

    col->addWidget(dialogButtons(this));

    // Choosing a preset copies its size into the fields, while "Other..." (index 4) leaves
    // whatever is typed. Typing in the fields does not move the combo.
    connect(cbPageSize, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < 4) {
            edWidth->setText(QString::number(kPresets[i].width));
            edHeight->setText(QString::number(kPresets[i].height));
        }
    });
    connect(btBrowse, &QPushButton::clicked, this, &DocumentSetupDialog::chooseSiteFolder);
}

void DocumentSetupDialog::chooseSiteFolder()
{
    // The current folder (empty for "none") is where the chooser starts. A cancelled chooser gives
    // an empty path, which leaves the field unchanged.
    const QString current = siteFolder();
    const QString dir = askFolder(this, "Site Folder", current);
    if (!dir.isEmpty())
        edSiteFolder->setText(dir);
}

void DocumentSetupDialog::preset(int width, int height)
{
    // Starts at "Other..." and moves to a preset only when its size matches exactly. For example,
    // 800 x 600 selects index 2, while 800 x 601 stays at 4.
    int index = 4;
    for (int i = 0; i < 4; ++i)
        if (kPresets[i].width == width && kPresets[i].height == height)
            index = i;
    cbPageSize->setCurrentIndex(index);
    edWidth->setText(QString::number(width));
    edHeight->setText(QString::number(height));
    edSiteFolder->setText("none");
    cbResources->setCurrentIndex(0);
    // Cleared so that one document's address and language do not carry over to the next; load does
    // not refill them.
    edSiteAddress->clear();
    edLanguage->clear();
}

void DocumentSetupDialog::loadAddressAndLanguage(const std::string& siteAddress, const std::string& language)
{
    edSiteAddress->setText(QString::fromStdString(siteAddress));
    edLanguage->setText(QString::fromStdString(language));
}

std::string DocumentSetupDialog::siteAddress() const { return edSiteAddress->text().trimmed().toStdString(); }
std::string DocumentSetupDialog::language() const { return edLanguage->text().trimmed().toStdString(); }

void DocumentSetupDialog::load(int width, int height, const QString& siteFolder, int resourcesMode)
{
    preset(width, height);
    edSiteFolder->setText(siteFolder.isEmpty() ? QString("none") : siteFolder);
    // A mode outside 0..2 falls back to 0, "Same as HTML files".
    cbResources->setCurrentIndex(resourcesMode >= 0 && resourcesMode <= 2 ? resourcesMode : 0);
}

namespace {
// Converts the trimmed text: "  640 " gives 640, while "640px" or an empty field gives -1.
int numberOrMinus(const QLineEdit* e)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : -1;
}
} // namespace

int DocumentSetupDialog::pageWidth() const { return numberOrMinus(edWidth); }
int DocumentSetupDialog::pageHeight() const { return numberOrMinus(edHeight); }
QString DocumentSetupDialog::siteFolder() const
{
    const QString f = edSiteFolder->text().trimmed();
    return f == "none" ? QString() : f;
}
int DocumentSetupDialog::resourceMode() const { return cbResources->currentIndex(); }

} // namespace brevora
