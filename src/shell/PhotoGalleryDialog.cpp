/*
 * Steps through a four-page wizard: an introduction, a choice of master page, a photo folder and a
 * choice of whether to link to the original pictures. `setup` must run before each showing: it
 * refills the master list and resets the folder, the link choice and the step to the first page.
 * `next` refuses to leave step 1 without a selected master and step 2 without a folder, telling
 * the user through the messenger. Finish accepts and Cancel rejects; `masterIndex`, `folder` and
 * `linkOriginal` then give the choices made.
 */
#include "shell/PhotoGalleryDialog.h"

#include "imports/PictureFormats.h"
#include "model/Messenger.h"
#include "shell/FileDialogs.h"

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

QPushButton* button(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    // The object name gives each button a fixed name of its own to be looked up by.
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
    // The heading is drawn bold at 1.2 times the label's normal point size.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    col->addWidget(title);
    col->addWidget(content, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    col->addLayout(row);
    return page;
}

} // namespace

TfrmPhotoGallery::TfrmPhotoGallery(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPhotoGallery");
    setWindowTitle("Photo Gallery");
    auto* col = new QVBoxLayout(this);
    PageControl1 = new QStackedWidget;
    PageControl1->setObjectName("PageControl1");
    col->addWidget(PageControl1);

    auto* welcome = new QLabel(
        "This wizard makes a photo gallery: a page for every few photos of a folder, made from a "
        "master page.\n\nOn the master page, mark picture boxes with Item >> Photo Gallery Content >> "
        "Photo Gallery Picture Box; each receives one photo. Boxes or linked words marked as Photo "
        "Gallery Next Link or Previous Link lead to the neighbouring pages.");
    welcome->setWordWrap(true);
    welcome->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    btNext1 = button("btNext1", "&Next");
    // Pages are added in step order (0 introduction, 1 master page, 2 folder, 3 finish), and
    // `next`, `back` and `step` rely on these indices.
    PageControl1->addWidget(stepPage("Photo Gallery", welcome, {btNext1}));

    MasterList = new QListWidget;
    MasterList->setObjectName("MasterList");
    MasterList->setAccessibleName("Master pages");
    btNext2 = button("btNext2", "&Next");
    PageControl1->addWidget(stepPage("Select a Master Page", MasterList, {btNext2}));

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
    btBack3 = button("btBack3", "&Back");
    btNext3 = button("btNext3", "&Next");
    PageControl1->addWidget(stepPage("Select the Directory With Your Photos", folder, {btBack3, btNext3}));

    rbPhotoLink = new QGroupBox("Create Link To Original Picture");
    rbPhotoLink->setObjectName("rbPhotoLink");
    auto* links = new QVBoxLayout(rbPhotoLink);
    rbNo = new QRadioButton("No");
    rbYes = new QRadioButton("Yes");
    links->addWidget(rbNo);
    links->addWidget(rbYes);
    links->addStretch(1);
    btBack4 = button("btBack4", "&Back");
    btFinish = button("btFinish", "&Finish");
    btCancel = button("btCancel", "&Cancel");
    PageControl1->addWidget(stepPage("Make Photo Gallery Website", rbPhotoLink, {btBack4, btFinish, btCancel}));

    for (QPushButton* b : {btNext1, btNext2, btNext3})
        connect(b, &QPushButton::clicked, this, &TfrmPhotoGallery::next);
    for (QPushButton* b : {btBack3, btBack4})
        connect(b, &QPushButton::clicked, this, &TfrmPhotoGallery::back);
    connect(btBrowse, &QPushButton::clicked, this, &TfrmPhotoGallery::browse);
    connect(btFinish, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 320);
}

void TfrmPhotoGallery::setup(const QStringList& masterPages, Messenger& ui)
{
    ui_ = &ui;
    MasterList->clear();
    MasterList->addItems(masterPages);
    // No row is current or selected, so `masterIndex` stays -1 until the user picks a master.
    MasterList->setCurrentRow(-1);
    MasterList->clearSelection();
    edDir->clear();
    // Linking to the originals is off unless the user chooses Yes.
    rbNo->setChecked(true);
    PageControl1->setCurrentIndex(0);
    btNext1->setFocus();
}

int TfrmPhotoGallery::step() const { return PageControl1->currentIndex(); }

int TfrmPhotoGallery::masterIndex() const
{
    // A current row without a selection still counts as no choice and gives -1.
    return MasterList->selectedItems().isEmpty() ? -1 : MasterList->currentRow();
}

// Trimmed, so a folder of only spaces counts as empty at step 2.
QString TfrmPhotoGallery::folder() const { return edDir->text().trimmed(); }

bool TfrmPhotoGallery::linkOriginal() const { return rbYes->isChecked(); }

void TfrmPhotoGallery::next()
{
    const int at = step();
    // Without a messenger the refusal is silent, and the wizard simply stays on its step.
    auto refuse = [this](const char* text) {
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
    // Clamped to the last page: from step 3 the index stays at 3.
    PageControl1->setCurrentIndex(std::min(at + 1, PageControl1->count() - 1));
}

// Clamped at 0, so Back on the first page stays there.
void TfrmPhotoGallery::back() { PageControl1->setCurrentIndex(std::max(0, step() - 1)); }

void TfrmPhotoGallery::browse()
{
    // The photo folder is chosen by picking any one picture in it; for "/photos/a.jpg" the field
    // receives "/photos".
    const QString chosen = askOpenFile(this, "Select Photo Directory", pictureFileFilter(), QString());
    if (!chosen.isEmpty())
        edDir->setText(QFileInfo(chosen).absolutePath());
}

} // namespace brevora
