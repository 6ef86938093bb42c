#pragma once
// HyperlinkDialog, "Edit Hyperlink": where a box or some words of a graphic text box link
// to: nowhere, a page of the document ("#RefID" and its page ID) or an external URL, and
// the style sheet of the link.
#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace brevora {

class HyperlinkDialog : public QDialog {
    Q_OBJECT
public:
    explicit HyperlinkDialog(QWidget* parent = nullptr);

    enum Choice { kNone, kExistingPage, kExternalURL };

    struct PageEntry {
        QString name;
        std::int32_t pageID = 0;
    };
    struct StyleEntry {
        QString name;
        std::int32_t refID = 0;
    };
    // The ordinary pages to link to, in page-list order.
    void setPages(const std::vector<PageEntry>& pages);
    // "None" and the style sheets, the one with refID chosen ("None" when none has it).
    void setStyles(const std::vector<StyleEntry>& styles, std::int32_t refID);
    // Shows or hides the style chooser: words linked in an HTML box take their page's
    // link colours, not a style of their own.
    void offerStyles(bool offered);
    // Shows a link target: empty chooses "None"; one holding "#RefID" chooses "Existing
    // Page" and the page with that ID; anything else "External URL" with the text.
    void showTarget(const QString& target);

    Choice choice() const;
    // What the link becomes: empty for "None", "#RefID" and the page's ID for "Existing
    // Page" (empty without a page chosen), the URL's text for "External URL".
    QString target() const;
    // The chosen style's RefID; 0 for "None".
    std::int32_t styleRefID() const;

    // The schemes of the combo, "Other" first, and what each puts in front of the URL.
    static const std::vector<std::pair<QString, QString>>& schemes();
    // Replaces the URL up to and including its last "/" or ":" with the scheme's prefix,
    // puts the caret at the end and chooses "External URL".
    void chooseScheme(int index);
    // The page ID that a "#RefID" target names, or nothing.
    static std::optional<std::int32_t> linkedPageID(const QString& target);

    QRadioButton* rbNone = nullptr;
    QRadioButton* rbPage = nullptr;
    QRadioButton* rbURL = nullptr;
    QListWidget* lbPages = nullptr;
    QLineEdit* edURL = nullptr;
    QComboBox* cbScheme = nullptr;
    QLabel* lbStyle = nullptr;
    QComboBox* cbStyle = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::vector<std::int32_t> pageIDs_;
    std::vector<std::int32_t> styleRefIDs_;
};

} // namespace brevora
