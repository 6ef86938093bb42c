// "Check Site" in the window: the list of problems, a row that leads to its box, and the
// question before an upload.
#include "shell_fixture.h"

#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/PageOperations.h"
#include "shell/dialogs/CheckSiteWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

using namespace brevora;
using namespace brevora::test;

namespace {

// Fixture whose document has two pages, each holding one problem for Check Site to find.
class CheckSiteShell : public ShellTest {
protected:
    // Two pages: the first without a description, the second with a picture that has no
    // Alt-Text.
    DocumentWindow* twoPages()
    {
        DocumentWindow* c = newDoc();
        PageHeaderList* first = c->currentPage;
        first->title = "Home";
        // front() is the one page just added.
        PageHeaderList* second = addPages(c->doc, 1, nullptr, c->prefs).front();
        second->title = "Gallery";
        second->metaTags = {"description=Our pictures"};
        auto* picture = static_cast<PictureBox*>(
            createObjectFromDrag(c->doc, *second, kPictureBox, 200, 200, 300, 300, 1.0, c->prefs));
        // The picture gets content but no altText, which is the second problem; its objID is kept
        // so the test can check which box Enter selects.
        picture->dynContent = "\"photo.jpg\"";
        pictureID = picture->objID;
        // Starting on the first page shows that Enter on a row switches the page.
        c->showPage(first->pageNumber);
        QApplication::processEvents();
        return c;
    }
    std::int32_t pictureID = 0;
};

} // namespace

TEST_F(CheckSiteShell, TheListLeadsToThePageAndBoxOfAProblem)
{
    DocumentWindow* c = twoPages();
    ASSERT_TRUE(form->runCommand("CheckSite1"));
    // The window is a child of the main window and is found by its type.
    auto* window = form->findChild<CheckSiteWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // There is one row per problem, the first page's first, and the summary label names the list
    // as its buddy.
    ASSERT_EQ(window->list->topLevelItemCount(), 2);
    EXPECT_EQ(window->summary->text(), "2 problems a visitor of the site would meet:");
    EXPECT_EQ(window->summary->buddy(), window->list);
    EXPECT_EQ(window->list->topLevelItem(0)->text(2).toStdString(),
              "The page has no description (a \"description\" meta tag).");
    EXPECT_EQ(window->list->topLevelItem(1)->text(2).toStdString(), "The picture has no Alt-Text.");

    // Enter on the second row shows the gallery page with the picture selected.
    window->list->setFocus();
    window->list->setCurrentItem(window->list->topLevelItem(1));
    QTest::keyClick(window->list, Qt::Key_Return);
    ASSERT_NE(c->currentPage, nullptr);
    EXPECT_EQ(c->currentPage->title, "Gallery");
    ASSERT_NE(c->selectedItem(), nullptr);
    EXPECT_EQ(c->selectedItem()->objID, pictureID);

    // Once mended, a new check finds nothing.
    as<PictureBox>(c->selectedItem())->altText = "The harbour";
    c->doc.pages.head()->metaTags = {"description=The bakery by the harbour"};
    // Running the check again reuses the open window: there is still one CheckSiteWindow, now with
    // an empty list.
    ASSERT_TRUE(form->runCommand("CheckSite1"));
    EXPECT_EQ(window->list->topLevelItemCount(), 0);
    EXPECT_EQ(form->findChildren<CheckSiteWindow*>().size(), 1);
}

TEST_F(CheckSiteShell, UploadAsksFirstAndShowsTheProblemsInstead)
{
    DocumentWindow* c = twoPages();
    // The site folder is what gets built, and remote is a local folder used as the upload target,
    // so an upload shows up as files on disk.
    const std::string site = dir.file("site"), remote = dir.file("remote");
    QDir().mkpath(QString::fromStdString(site));
    QDir().mkpath(QString::fromStdString(remote));
    c->doc.settings.siteFolder = site;
    c->doc.upload.mode = kUploadLocalFolder;
    c->doc.upload.localFolder = remote;

    // The scripted No answers the question that Upload asks when the check finds problems; the
    // upload is dropped and the Check Site window is shown.
    ui.answers.push_back(Answer::No);
    ASSERT_TRUE(form->runCommand("UploadSite1"));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Upload anyway");
    EXPECT_NE(ui.questions[0].text.find("Check Site found 2 problems"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(remote + "/index.html"))); // nothing built or sent
    auto* window = form->findChild<CheckSiteWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());

    // With Yes the upload runs, and the first page's file appears in the remote folder.
    ui.answers.push_back(Answer::Yes);
    ASSERT_TRUE(form->runCommand("UploadSite1"));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(remote + "/" + c->doc.pages.head()->fileName)));
}
