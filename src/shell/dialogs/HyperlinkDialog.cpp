/*
 * Builds the "Edit Hyperlink" dialog and converts between a link target string and its controls.
 * showTarget maps a target onto one of three radio choices, and target rebuilds the string from
 * whichever radio is checked. pageIDs_ and styleRefIDs_ run parallel to the page list and the
 * style combo, so row indexes map back to IDs. Typing, clicking or choosing in a control checks
 * that control's radio, so choice follows the user's last action. setPages must come before
 * showTarget, since matching a page ID needs pageIDs_.
 */
#include "shell/dialogs/HyperlinkDialog.h"

#include "shell/dialogs/DialogParts.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace brevora {

namespace {
const QString kPageLink = "#RefID";
}

HyperlinkDialog::HyperlinkDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmHyperlink");
    setWindowTitle("Edit Hyperlink");
    rbNone = new QRadioButton("&None");
    rbPage = new QRadioButton("&Existing Page");
    rbURL = new QRadioButton("External &URL");
    lbPages = new QListWidget;
    lbPages->setObjectName("lbPages");
    lbPages->setAccessibleName("Existing Page");
    edURL = new QLineEdit;
    edURL->setObjectName("edURL");
    edURL->setAccessibleName("External URL");
    cbScheme = new QComboBox;
    cbScheme->setObjectName("cbScheme");
    cbScheme->setAccessibleName("Scheme");
    // Only the names go into the combo; chooseScheme looks up the prefix in schemes() by the same
    // index.
    for (const auto& [name, prefix] : schemes())
        cbScheme->addItem(name);
    lbStyle = new QLabel("Hyperlink &Style:");
    cbStyle = new QComboBox;
    cbStyle->setObjectName("cbStyle");
    lbStyle->setBuddy(cbStyle);

    auto* col = new QVBoxLayout(this);
    col->addWidget(rbNone);
    col->addWidget(rbPage);
    col->addWidget(lbPages, 1);
    col->addWidget(rbURL);
    auto* urlRow = new QHBoxLayout;
    urlRow->addWidget(cbScheme);
    urlRow->addWidget(edURL, 1);
    col->addLayout(urlRow);
    col->addWidget(lbStyle);
    col->addWidget(cbStyle);
    addOkCancel(*this, *col);

    connect(lbPages, &QListWidget::itemPressed, this, [this] { rbPage->setChecked(true); });
    // Only row changes made while the list has focus check "Existing Page", so showTarget's
    // setCurrentRow calls and other changes made from code leave the radios alone.
    connect(lbPages, &QListWidget::currentRowChanged, this, [this] {
        if (lbPages->hasFocus())
            rbPage->setChecked(true);
    });
    connect(edURL, &QLineEdit::textEdited, this, [this] { rbURL->setChecked(true); });
    // Clicking the URL field checks "External URL" even when no text is edited; see eventFilter.
    edURL->installEventFilter(this);
    connect(cbScheme, &QComboBox::activated, this, &HyperlinkDialog::chooseScheme);
    resize(420, 420);
}

bool HyperlinkDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == edURL && e->type() == QEvent::MouseButtonPress)
        rbURL->setChecked(true);
    // The press is not consumed: the base filter's result is returned, so the field still receives
    // the click.
    return QDialog::eventFilter(watched, e);
}

const std::vector<std::pair<QString, QString>>& HyperlinkDialog::schemes()
{
    static const std::vector<std::pair<QString, QString>> list = {
        {"Other", ""},           {"file:", "file:///"},   {"ftp:", "ftp://"},     {"gopher:", "gopher://"},
        {"http:", "http://"},    {"https:", "https://"},  {"mailto:", "mailto:"}, {"news:", "news:"},
        {"telnet:", "telnet:"},  {"wais:", "wais:"},      {"javascript:", "javascript:"},
    };
    return list;
}

void HyperlinkDialog::setPages(const std::vector<PageEntry>& pages)
{
    lbPages->clear();
    pageIDs_.clear();
    for (const PageEntry& p : pages) {
        lbPages->addItem(p.name);
        pageIDs_.push_back(p.pageID);
    }
}

void HyperlinkDialog::setStyles(const std::vector<StyleEntry>& styles, std::int32_t refID)
{
    cbStyle->clear();
    // Index 0 of styleRefIDs_ belongs to the "None" item and holds RefID 0, keeping each combo
    // index aligned with its RefID.
    styleRefIDs_ = {0};
    cbStyle->addItem("None");
    int chosen = 0;
    for (const StyleEntry& s : styles) {
        // The first style with a matching refID is chosen, and a refID of 0 never matches, so
        // "None" stays chosen. For example, styles A=5 and B=7 with refID 7 choose index 2, B.
        if (s.refID == refID && refID != 0 && chosen == 0)
            chosen = cbStyle->count();
        cbStyle->addItem(s.name);
        styleRefIDs_.push_back(s.refID);
    }
    cbStyle->setCurrentIndex(chosen);
}

void HyperlinkDialog::offerStyles(bool offered)
{
    lbStyle->setVisible(offered);
    cbStyle->setVisible(offered);
}

std::optional<std::int32_t> HyperlinkDialog::linkedPageID(const QString& target)
{
    // Only the first "#RefID" counts. The ID is the optionally signed run of digits straight after
    // it, so "x.htm#RefID42a" gives 42 and "#RefIDx" gives nothing.
    const qsizetype at = target.indexOf(kPageLink);
    if (at < 0)
        return std::nullopt;
    static const QRegularExpression digits("^-?\\d+");
    const QRegularExpressionMatch m = digits.match(target.mid(at + kPageLink.size()));
    bool ok = false;
    const std::int32_t id = m.hasMatch() ? m.captured(0).toInt(&ok) : 0;
    // toInt fails on digits beyond int range, which gives nothing rather than a wrong ID.
    return ok ? std::optional<std::int32_t>(id) : std::nullopt;
}

void HyperlinkDialog::showTarget(const QString& target)
{
    // Clearing both controls first keeps a page row or URL left over from a previous target from
    // showing.
    lbPages->setCurrentRow(-1);
    edURL->clear();
    if (target.isEmpty()) {
        rbNone->setChecked(true);
        return;
    }
    if (target.contains(kPageLink)) {
        rbPage->setChecked(true);
        // A page ID that no listed page has leaves "Existing Page" checked with no row chosen.
        if (const auto id = linkedPageID(target))
            for (std::size_t i = 0; i < pageIDs_.size(); ++i)
                if (pageIDs_[i] == *id) {
                    lbPages->setCurrentRow(int(i));
                    break;
                }
        return;
    }
    rbURL->setChecked(true);
    edURL->setText(target);
}

HyperlinkDialog::Choice HyperlinkDialog::choice() const
{
    if (rbPage->isChecked())
        return kExistingPage;
    if (rbURL->isChecked())
        return kExternalURL;
    return kNone;
}

QString HyperlinkDialog::target() const
{
    switch (choice()) {
    case kNone: return {};
    case kExistingPage: {
        const int row = lbPages->currentRow();
        // With no row chosen, or a row past the ID list, the target is empty.
        if (row < 0 || row >= int(pageIDs_.size()))
            return {};
        return kPageLink + QString::number(pageIDs_[std::size_t(row)]);
    }
    case kExternalURL: return edURL->text();
    }
    return {};
}

std::int32_t HyperlinkDialog::styleRefID() const
{
    const int i = cbStyle->currentIndex();
    // Index -1 (an empty combo) or a row beyond the IDs reads as 0, "None".
    return i >= 0 && i < int(styleRefIDs_.size()) ? styleRefIDs_[std::size_t(i)] : 0;
}

void HyperlinkDialog::chooseScheme(int index)
{
    if (index < 0 || index >= int(schemes().size()))
        return;
    const QString url = edURL->text();
    const qsizetype cut = std::max(url.lastIndexOf('/'), url.lastIndexOf(':'));
    edURL->setText(schemes()[std::size_t(index)].second + url.mid(cut + 1));
    edURL->setCursorPosition(int(edURL->text().size()));
    rbURL->setChecked(true);
}

} // namespace brevora
