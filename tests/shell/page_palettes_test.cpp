// The page layout palette, the site manager and the media browser in the main window:
// the page lists follow every page change, a page dragged onto a folder of the site goes
// into it, and the media folder is remembered.
#include "shell_fixture.h"

#include "model/PageOperations.h"
#include "model/Pages.h"
#include "settings/Preferences.h"
#include "shell/window/ActionRegistry.h"
#include "shell/dialogs/AddPagesDialog.h"
#include "shell/window/BottomPanel.h"
#include "shell/palettes/MediaPalette.h"
#include "shell/palettes/PageLayoutPalette.h"
#include "shell/palettes/SitePalette.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QListView>
#include <QMimeData>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <sys/stat.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// Collects the list's item texts in row order.
QStringList entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Lets the file system models read a folder.
void waitForFolder(QFileSystemModel* model, const QString& path)
{
    QElapsedTimer t;
    t.start();
    // Polls for up to five seconds, fetching more rows whenever the model can. It returns once the
    // folder's index is valid, fully fetched and non-empty. processEvents lets the model's
    // background reads deliver their rows; after a timeout it returns without failing, leaving the
    // caller's checks to fail.
    while (t.elapsed() < 5000) {
        const QModelIndex i = model->index(path);
        if (i.isValid() && !model->canFetchMore(i) && model->rowCount(i) > 0)
            return;
        if (i.isValid() && model->canFetchMore(i))
            model->fetchMore(i);
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

class PaletteShell : public ShellTest {
protected:
    PageLayoutPalette* showPageLayout()
    {
        // The command toggles the palette, so it must start hidden for this to show it.
        form->runCommand("WindowPageLayout1");
        auto* p = qobject_cast<PageLayoutPalette*>(form->palettes().palette("pageLayout"));
        EXPECT_TRUE(p && p->isVisible());
        return p;
    }
    SitePalette* showSite()
    {
        form->runCommand("WindowSite1");
        QApplication::processEvents();
        return qobject_cast<SitePalette*>(form->palettes().palette("site"));
    }
    // Drops what the page list drags for the entry onto a point of the site tree.
    void dropPage(PageLayoutPalette* pages, int row, SitePalette* site, QPoint at)
    {
        // Builds the same mime data the page list would drag for that row. Enter, move and drop
        // are sent to the tree's viewport in the order a real drag delivers them, with copy and
        // move both allowed.
        std::unique_ptr<QMimeData> data(pages->PageList->model()->mimeData({pages->PageList->model()->index(row, 0)}));
        ASSERT_TRUE(data);
        QWidget* target = site->tvFolders->viewport();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
};

} // namespace

TEST_F(PaletteShell, PageListsFollowEveryPageChange)
{
    // Without a document the command is refused.
    EXPECT_FALSE(form->runCommand("WindowPageLayout1")) << "no document";
    DocumentWindow* c = newDoc();
    PageLayoutPalette* p = showPageLayout();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), "Pages");
    EXPECT_EQ(entries(p->PageList), QStringList{"page 1"});
    EXPECT_EQ(p->PageList->currentRow(), 0);

    // The two queued text inputs answer the master page title prompt, then the title asked for by
    // DuplicatePage1.
    ui.inputs = {std::string("Home master"), std::string("Copy")};
    form->runCommand("AddMasterPage1");
    EXPECT_EQ(entries(p->MasterPageList), QStringList{"Home master"});
    EXPECT_EQ(p->MasterPageList->currentRow(), 0);
    // Selecting the master page clears the page list's selection.
    EXPECT_EQ(p->PageList->currentRow(), -1);
    c->showPage(1);
    form->runCommand("DuplicatePage1");
    EXPECT_EQ(entries(p->PageList), (QStringList{"page 1", "Copy"}));
    EXPECT_EQ(p->PageList->currentRow(), 1);

    dialogs.answer<AddPagesDialog>([](AddPagesDialog& d) {
        d.edCount->setText("2");
        return int(QDialog::Accepted);
    });
    // Adding two pages selects the last one added.
    p->bPageAdd->click();
    EXPECT_EQ(entries(p->PageList), (QStringList{"page 1", "Copy", "page 3", "page 4"}));
    EXPECT_EQ(p->PageList->currentRow(), 3);

    // A title edited as the property palette edits it.
    {
        // The edit is begun and ended within this block, so the title change is complete before
        // the lists are read.
        auto edit = c->edits().begin();
        edit.touchPage(c->doc.pages.at(2));
        c->doc.pages.at(2)->title = "Renamed";
    }
    EXPECT_EQ(entries(p->PageList), (QStringList{"page 1", "Renamed", "page 3", "page 4"}));
    EXPECT_EQ(form->bottomPanel()->cbPages->itemText(2), "Renamed");

    // The Yes answer confirms deleting the current page, which is "page 4".
    ui.answers = {Answer::Yes};
    p->bPageDelete->click();
    EXPECT_EQ(entries(p->PageList), (QStringList{"page 1", "Renamed", "page 3"}));
    EXPECT_EQ(p->PageList->currentRow(), 0) << "page 1 is shown after a deletion";
    EXPECT_EQ(c->currentPage->pageNumber, 1);

    // Clicks show pages: the second page entry is the fourth page of the list with two
    // master pages; the second master entry is the master page numbered -1.
    addPage(c->doc, true, c->prefs);
    // After the model call, the signal is emitted so the palette rebuilds its lists from the
    // document.
    emit c->pagesChanged();
    p->showPageRow(1);
    EXPECT_EQ(c->currentPagePosition(), 3);
    EXPECT_EQ(c->currentPage->title, "Renamed");
    p->showMasterPageRow(1);
    EXPECT_EQ(c->currentPage->pageNumber, -1);
    EXPECT_EQ(p->MasterPageList->currentRow(), 1);
    EXPECT_EQ(p->PageList->currentRow(), -1);

    // The lists describe the active window.
    DocumentWindow* other = newDoc();
    EXPECT_EQ(p->document(), other);
    EXPECT_EQ(entries(p->PageList), QStringList{"page 1"});
    EXPECT_TRUE(entries(p->MasterPageList).isEmpty());
    // Running the command again hides the palette.
    form->runCommand("WindowPageLayout1");
    EXPECT_FALSE(p->isVisible());
}

TEST_F(PaletteShell, APageDroppedOnAFolderGoesIntoIt)
{
    const QString site = QString::fromStdString(dir.file("site"));
    QDir().mkpath(site + "/news/2004");
    QDir().mkpath(QString::fromStdString(dir.file("elsewhere")));
    DocumentWindow* c = newDoc();
    c->doc.settings.siteFolder = site.toStdString();
    // Two more pages make three, with page 1 shown and nothing modified, so any change after the
    // drop is caused by the drop itself.
    addPages(c->doc, 2, nullptr, c->prefs);
    c->showPageAt(0);
    c->setModified(false);
    PageLayoutPalette* pages = showPageLayout();
    SitePalette* s = showSite();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "Site");
    // With an existing site folder the palette only browses, so the OK button stays hidden.
    EXPECT_FALSE(s->bOk->isVisibleTo(s));
    EXPECT_EQ(s->rootFolder(), site);

    auto* model = qobject_cast<QFileSystemModel*>(s->tvFolders->model());
    // The tree must have read the site folder before the "news" row has a rectangle to drop on.
    waitForFolder(model, site);
    const QModelIndex news = model->index(site + "/news");
    ASSERT_TRUE(news.isValid());
    const QRect newsRect = s->tvFolders->visualRect(news);
    ASSERT_FALSE(newsRect.isEmpty());

    // "page 3" is dragged while page 1 is the current page.
    dropPage(pages, 2, s, newsRect.center());
    PageHeaderList* one = c->doc.pages.at(0);
    PageHeaderList* three = c->doc.pages.at(2);
    EXPECT_EQ(three->path, "news");
    EXPECT_EQ(one->path, "[site]");
    EXPECT_EQ(c->currentPage, one);
    EXPECT_TRUE(three->changed);
    EXPECT_FALSE(one->changed);
    EXPECT_TRUE(c->modified());
    EXPECT_TRUE(QDir(site + "/news").exists()) << "the tree moves no files";
    EXPECT_EQ(entries(pages->PageList).size(), 3);

    // Deeper folders are kept with backslashes; the site folder itself is "[site]"; a
    // folder outside the site is refused.
    EXPECT_TRUE(s->putPageIntoFolder(three->pageID, site + "/news/2004"));
    EXPECT_EQ(three->path, "news\\2004");
    // A drop near the bottom of the viewport, away from the news row, files the page at the site
    // folder itself.
    dropPage(pages, 2, s, QPoint(5, s->tvFolders->viewport()->height() - 3));
    EXPECT_EQ(three->path, "[site]");
    // A folder outside the site is refused, as is a ".." path that leads out of it and an unknown
    // page ID; the path stays as it was.
    EXPECT_FALSE(s->putPageIntoFolder(three->pageID, QString::fromStdString(dir.file("elsewhere"))));
    EXPECT_FALSE(s->putPageIntoFolder(three->pageID, site + "/../elsewhere"));
    EXPECT_FALSE(s->putPageIntoFolder(424242, site + "/news"));
    EXPECT_EQ(three->path, "[site]");

    // Dropped files are not taken.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(site + "/news")});
    QDropEvent drop(newsRect.center(), Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s->tvFolders->viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
}

// A site folder that no longer exists opens the palette in choosing mode, with OK and Cancel
// shown. OK stores the selected folder, marks the document modified and switches back to browsing.
TEST_F(PaletteShell, SiteManagerChoosesAMissingSiteFolder)
{
    const QString chosen = QString::fromStdString(dir.file("chosen"));
    QDir().mkpath(chosen);
    DocumentWindow* c = newDoc();
    c->doc.settings.siteFolder = dir.file("deleted");
    c->setModified(false);
    SitePalette* s = showSite();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "Select Site Folder");
    EXPECT_TRUE(s->bOk->isVisibleTo(s));
    EXPECT_TRUE(s->bCancel->isVisibleTo(s));
    EXPECT_TRUE(s->choosing());

    auto* model = qobject_cast<QFileSystemModel*>(s->tvFolders->model());
    // Waiting on the temporary folder's parent lets the model build an index for the chosen
    // folder.
    waitForFolder(model, QString::fromStdString(dir.path()));
    s->tvFolders->setCurrentIndex(model->index(chosen));
    ASSERT_EQ(s->selectedFolder(), chosen);
    s->bOk->click();
    EXPECT_EQ(c->doc.settings.siteFolder, chosen.toStdString());
    EXPECT_TRUE(c->modified()) << "choosing the site folder marks the document";
    EXPECT_EQ(s->windowTitle(), "Site");
    EXPECT_FALSE(s->bOk->isVisibleTo(s));
    EXPECT_EQ(s->rootFolder(), chosen);

    // "Site" hides it; shown again it starts afresh.
    form->runCommand("WindowSite1");
    EXPECT_FALSE(s->isVisible());
    // The same palette, shown again with no site folder, returns to choosing mode. Cancel then
    // hides it, and the menu offers to show it again.
    c->doc.settings.siteFolder.clear();
    EXPECT_EQ(showSite(), s);
    EXPECT_EQ(s->windowTitle(), "Select Site Folder");
    s->bCancel->click();
    EXPECT_FALSE(s->isVisible());
    form->updateActions();
    EXPECT_EQ(text("WindowSite1"), "Show Site Manager");
}

// With no media folder the browser roots at the top of the file system. Setting the folder asks a
// folder question, roots the browser there and saves the folder to the settings file.
TEST_F(PaletteShell, MediaFolderIsRememberedAndOpened)
{
    const QString media = QString::fromStdString(dir.file("media"));
    QDir().mkpath(media + "/photos");
    form->runCommand("WindowMedia1");
    auto* m = qobject_cast<MediaPalette*>(form->palettes().palette("media"));
    ASSERT_TRUE(m && m->isVisible());
    EXPECT_EQ(m->windowTitle(), "Media");
    EXPECT_EQ(m->rootFolder(), QString()) << "no media folder: the top of the file system";

    dialogs.answerFile(media);
    m->bSetMediaFolder->click();
    ASSERT_FALSE(dialogs.fileQuestions.empty());
    EXPECT_EQ(dialogs.fileQuestions.back().kind, FileQuestion::Kind::Folder);
    EXPECT_EQ(m->rootFolder(), media);
    EXPECT_EQ(Preferences::load(paths.settingsFile).mediaDirectory, media.toStdString());

    // The next start opens it; a media folder that has gone opens the top, silently.
    form->runCommand("WindowMedia1");
    form->prefs = Preferences::load(paths.settingsFile);
    form->runCommand("WindowMedia1");
    EXPECT_EQ(m->rootFolder(), media);
    form->runCommand("WindowMedia1");
    // A media folder that no longer exists roots the browser at the top, with no message shown.
    form->prefs.mediaDirectory = dir.file("gone");
    form->runCommand("WindowMedia1");
    EXPECT_EQ(m->rootFolder(), QString());
    EXPECT_TRUE(ui.messages.empty());
}

// The 300×120 picture is scaled to a width of 64 keeping its shape: 120 × 64 / 300 = 25.6, which
// comes out as 25. Text files, files with broken picture data and missing files all give a null
// icon.
TEST(MediaThumbnails, PicturesGetThumbnailsOtherFilesNone)
{
    TempDir dir;
    QImage picture(300, 120, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.file("wide.png"))));
    writeFile(dir.file("notes.txt"), "not a picture");
    writeFile(dir.file("broken.png"), "PNG but not really");
    const QIcon icon = ThumbnailModel::thumbnail(QString::fromStdString(dir.file("wide.png")));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes().front(), QSize(64, 25));
    EXPECT_TRUE(ThumbnailModel::thumbnail(QString::fromStdString(dir.file("notes.txt"))).isNull());
    EXPECT_TRUE(ThumbnailModel::thumbnail(QString::fromStdString(dir.file("broken.png"))).isNull());
    EXPECT_TRUE(ThumbnailModel::thumbnail(QString::fromStdString(dir.file("missing.png"))).isNull());
    // Files that may never answer a read are not opened at all.
    ASSERT_EQ(::mkfifo(dir.file("pipe.png").c_str(), 0600), 0);
    EXPECT_FALSE(ThumbnailModel::isPictureFile(QFileInfo(QString::fromStdString(dir.file("pipe.png")))));
    EXPECT_FALSE(ThumbnailModel::isPictureFile(QFileInfo("/proc/kmsg")));
    writeFile(dir.file("empty.jpg"), "");
    EXPECT_FALSE(ThumbnailModel::isPictureFile(QFileInfo(QString::fromStdString(dir.file("empty.jpg")))));
    EXPECT_TRUE(ThumbnailModel::isPictureFile(QFileInfo(QString::fromStdString(dir.file("wide.png")))));
}
