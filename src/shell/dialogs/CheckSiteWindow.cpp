/*
 * Runs the site check on a document window's document and lists each problem as a row showing
 * page, box position and message. show stores the window and the problems and fills the list.
 * Activating a row maps it back to its stored problem through the index kept on the item. It then
 * finds that problem's page and box in the document as it stands now, shows the page and selects
 * the box.
 */
#include "shell/dialogs/CheckSiteWindow.h"

#include "canvas/DocumentWindow.h"
#include "model/PageObjects.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevora {

std::vector<SiteProblem> checkWindowSite(const DocumentWindow& child)
{
    // The document is checked against the site folder named in its own settings.
    return checkSite(child.doc, child.doc.settings.siteFolder);
}

// The Qt::Tool flag opens the list as a tool window beside the main window.
CheckSiteWindow::CheckSiteWindow(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("frmCheckSite");
    setWindowTitle("Check Site");
    auto* column = new QVBoxLayout(this);
    summary = new QLabel;
    summary->setObjectName("lbCheckSummary");
    summary->setWordWrap(true);
    list = new QTreeWidget;
    list->setObjectName("lvProblems");
    list->setAccessibleName("Problems");
    list->setAccessibleDescription("Activate a problem to show its page and select its box.");
    list->setHeaderLabels({"Page", "Box", "Problem"});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->header()->setStretchLastSection(true);
    summary->setBuddy(list);
    column->addWidget(summary);
    column->addWidget(list);
    resize(720, 320);
    // Double-click, Enter and an assistive tool's default action all activate a row.
    connect(list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { showProblem(item); });
}

void CheckSiteWindow::show(DocumentWindow* child, std::vector<SiteProblem> problems)
{
    // child_ is a QPointer, so it becomes null if the document window is destroyed, and
    // showProblem then does nothing.
    child_ = child;
    problems_ = std::move(problems);
    list->clear();
    for (std::size_t i = 0; i < problems_.size(); ++i) {
        const SiteProblem& p = problems_[i];
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, QString::number(p.pageNumber) + " " + QString::fromStdString(p.pageTitle));
        // The box column stays empty for a problem with no box (a boxID of 0), and such a problem
        // selects nothing when activated.
        item->setText(1, p.boxID ? QString("at %1, %2").arg(p.x).arg(p.y) : QString());
        item->setText(2, QString::fromStdString(p.message));
        item->setToolTip(2, QString::fromStdString(siteProblemLine(p)));
        // Each row stores its index into problems_, which showProblem uses to find the problem.
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
    }
    // Only the page and box columns are fitted to their contents; the problem column stretches to
    // fill the rest.
    for (int c = 0; c < 2; ++c)
        list->resizeColumnToContents(c);
    summary->setText(problems_.empty() ? "No problems found: a visitor meets nothing of what Check Site looks for."
                                       : QString("%1 problem%2 a visitor of the site would meet:")
                                             .arg(problems_.size())
                                             .arg(problems_.size() == 1 ? "" : "s"));
    if (!problems_.empty())
        list->setCurrentItem(list->topLevelItem(0));
    // QDialog::show is named explicitly because this class's own show, taking arguments, hides it.
    // raise brings a window that is already open to the front.
    QDialog::show();
    raise();
}

void CheckSiteWindow::showProblem(QTreeWidgetItem* item)
{
    if (!item || !child_)
        return;
    const std::size_t index = item->data(0, Qt::UserRole).toULongLong();
    if (index >= problems_.size())
        return;
    const SiteProblem& p = problems_[index];
    // The page and box are looked up again: the document may have changed since the check.
    int position = 0;
    for (const PageHeaderList* page : child_->doc.pages) {
        if (page->pageID == p.pageID)
            break;
        ++position;
    }
    // Stops unless showing the page succeeds and the current page really has the problem's ID,
    // which also covers a page deleted since the check.
    if (!child_->showPageAt(position) || !child_->currentPage || child_->currentPage->pageID != p.pageID)
        return;
    if (p.boxID == 0)
        return;
    // The box is matched by object ID on the page now shown, and only the first match is selected.
    for (PageObjectBase* box : child_->currentPage->objects)
        if (box->objID == p.boxID) {
            child_->selectObject(box);
            break;
        }
}

} // namespace brevora
