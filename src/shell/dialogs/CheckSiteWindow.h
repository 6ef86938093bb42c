#pragma once
// "Check Site": the list of what a visitor of the built site would meet, one row per
// problem. Activating a row (double-click or Enter) shows its page in the document window
// and selects its box.
#include "builder/site/SiteCheck.h"

#include <QDialog>
#include <QPointer>

#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace brevora {

class DocumentWindow;

class CheckSiteWindow : public QDialog {
    Q_OBJECT
public:
    explicit CheckSiteWindow(QWidget* parent = nullptr);

    // Shows what a check of the window's document found.
    void show(DocumentWindow* child, std::vector<SiteProblem> problems);
    const std::vector<SiteProblem>& problems() const { return problems_; }

    QTreeWidget* list = nullptr;
    QLabel* summary = nullptr;

private:
    void showProblem(QTreeWidgetItem* item);

    QPointer<DocumentWindow> child_;
    std::vector<SiteProblem> problems_;
};

// The window's document checked as "Check Site" does it.
std::vector<SiteProblem> checkWindowSite(const DocumentWindow& child);

} // namespace brevora
