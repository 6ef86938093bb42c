/*
 * Builds the "Photo Gallery" wizard as four pages of a QStackedWidget: welcome (0), master page
 * (1), photo folder (2) and link choice (3). next and back move between them. next refuses to
 * leave step 1 without a selected master page, or step 2 without a folder. setup resets the wizard
 * before each use: it stores the Messenger used for refusals, clears the list and the folder, and
 * returns to step 0. After acceptance the caller reads masterIndex, folder and linkOriginal.
 */
#include "shell/dialogs/PhotoGalleryDialog.h"

#include "imports/PictureFormats.h"
#include "model/Messenger.h"
#include "shell/dialogs/FileDialogs.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brevora {

namespace {

// Makes a captioned button that carries the given object name.
QPushButton* button(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

// A step: its heading, its content and its buttons on the right below.
QWidget* stepPage(const QString& heading, QWidget* content, std::initializer_list<QPushButton*> buttons)
{
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    auto* title = new QLabel(heading);
    QFont bold = title->font();
    bold.setBold(true);
    // The heading is bold and 1.2 times the normal size, so 9 pt becomes 10.8 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    col->addWidget(title);
    col->addWidget(content, 1);
    auto* row = new QHBoxLayout;
    // The stretch pushes the step's buttons to the right edge.
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    col->addLayout(row);
    return page;
}

} // namespace

PhotoGalleryDialog::PhotoGalleryDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPhotoGallery");
    setWindowTitle("Photo Gallery");
    auto* col = new QVBoxLayout(this);
    tabs = new QStackedWidget;
    tabs->setObjectName("PageControl1");
    col->addWidget(tabs);

    auto* welcome = new QLabel(
        "This wizard makes a photo gallery: a page for every few photos of a folder, made from a "
        "master page.\n\nOn the master page, mark picture boxes with Item >> Photo Gallery Content >> "
        "Photo Gallery Picture Box; each receives one photo. Boxes or linked words marked as Photo "
        "Gallery Next Link or Previous Link lead to the neighboring pages.");
    welcome->setWordWrap(true);
    welcome->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    welcomeNextButton = button("btNext1", "&Next");
    tabs->addWidget(stepPage("Photo Gallery", welcome, {welcomeNextButton}));

    MasterList = new QListWidget;
    MasterList->setObjectName("MasterList");
    MasterList->setAccessibleName("Master pages");
    masterNextButton = button("btNext2", "&Next");
    tabs->addWidget(stepPage("Select a Master Page", MasterList, {masterNextButton}));

    auto* folder = new QWidget;
    auto* folderRow = new QHBoxLayout(folder);
    folderRow->setContentsMargins(0, 0, 0, 0);
    auto* dirLabel = new QLabel("&Directory:");
    edDir = new QLineEdit;
    edDir->setObjectName("edDir");
    dirLabel->setBuddy(edDir);
    btBrowse = button("btBrowse", "Browse");
    folderRow->addWidget(dirLabel);
    folderRow->addWidget(edDir, 1);
    folderRow->addWidget(btBrowse);
    folderRow->setAlignment(Qt::AlignTop);
    folderBackButton = button("btBack3", "&Back");
    folderNextButton = button("btNext3", "&Next");
    tabs->addWidget(stepPage("Select the Directory With Your Photos", folder, {folderBackButton, folderNextButton}));

    rbPhotoLink = new QGroupBox("Create Link To Original Picture");
    rbPhotoLink->setObjectName("rbPhotoLink");
    auto* links = new QVBoxLayout(rbPhotoLink);
    rbNo = new QRadioButton("No");
    rbYes = new QRadioButton("Yes");
    links->addWidget(rbNo);
    links->addWidget(rbYes);
    links->addStretch(1);
    linksBackButton = button("btBack4", "&Back");
    btFinish = button("btFinish", "&Finish");
    btCancel = button("btCancel", "&Cancel");
    tabs->addWidget(stepPage("Make Photo Gallery Website", rbPhotoLink, {linksBackButton, btFinish, btCancel}));

    // Every Next button goes through next, which checks by step number, not by which button was
    // pressed.
    for (QPushButton* b : {welcomeNextButton, masterNextButton, folderNextButton})
        connect(b, &QPushButton::clicked, this, &PhotoGalleryDialog::next);
    for (QPushButton* b : {folderBackButton, linksBackButton})
        connect(b, &QPushButton::clicked, this, &PhotoGalleryDialog::back);
    connect(btBrowse, &QPushButton::clicked, this, &PhotoGalleryDialog::browse);
    connect(btFinish, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 320);
}

void PhotoGalleryDialog::setup(const QStringList& masterPages, Messenger& ui)
{
    ui_ = &ui;
    MasterList->clear();
    MasterList->addItems(masterPages);
    // After setup no row is current or selected, so masterIndex stays -1 until the user picks one.
    MasterList->setCurrentRow(-1);
    MasterList->clearSelection();
    edDir->clear();
    // Linking to the original picture defaults to No.
    rbNo->setChecked(true);
    tabs->setCurrentIndex(0);
    welcomeNextButton->setFocus();
}

int PhotoGalleryDialog::step() const { return tabs->currentIndex(); }

int PhotoGalleryDialog::masterIndex() const
{
    // A current row without a selection still counts as none; step 1's check relies on this.
    return MasterList->selectedItems().isEmpty() ? -1 : MasterList->currentRow();
}

QString PhotoGalleryDialog::folder() const { return edDir->text().trimmed(); }

bool PhotoGalleryDialog::linkOriginal() const { return rbYes->isChecked(); }

void PhotoGalleryDialog::next()
{
    const int at = step();
    auto refuse = [this](const char* text) {
        // Without a Messenger the refusal is silent, but the step still does not advance.
        if (ui_)
            ui_->message("Brevora", text, MessageIcon::None);
    };
    if (at == 1 && masterIndex() < 0) {
        refuse("Please select one of the listed master pages.");
        return;
    }
    if (at == 2 && folder().isEmpty()) {
        refuse("Please select a directory with the browse button.");
        return;
    }
    // Clamped to the last step, so next never moves past it.
    tabs->setCurrentIndex(std::min(at + 1, tabs->count() - 1));
}

// back stops at step 0.
void PhotoGalleryDialog::back() { tabs->setCurrentIndex(std::max(0, step() - 1)); }

void PhotoGalleryDialog::browse()
{
    // The picker asks for a file, and the folder holding the chosen picture becomes the directory,
    // so "C:/Photos/a.jpg" gives "C:/Photos".
    const QString chosen = askOpenFile(this, "Select Photo Directory", pictureFileFilter(), QString());
    if (!chosen.isEmpty())
        edDir->setText(QFileInfo(chosen).absolutePath());
}

} // namespace brevora
