#pragma once
// DynamicContentDialog, "Dynamic Content Markup": the markup a box's generated content is
// replaced by, between two labels that show which markup it replaces for the box's kind.
#include <QDialog>

#include <cstdint>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace brevora {

// The labels around the markup: what the content stands in for.
struct DynamicContentTags {
    const char* before; // lbTag
    const char* after;  // lbEndTag
};

// The kind code the dialog uses for a table cell.
inline constexpr std::int32_t kDynamicCellKind = 10;

// The labels for a kind of box (kDynamicCellKind for a table cell); nothing for the
// kinds whose dynamic content is not edited here (tables, guides, media boxes).
std::optional<DynamicContentTags> dynamicContentTags(std::int32_t kind);

class DynamicContentDialog : public QDialog {
    Q_OBJECT
public:
    explicit DynamicContentDialog(QWidget* parent = nullptr);

    // Shows the labels and the box's markup.
    void setup(const DynamicContentTags& tags, const QString& markup);
    // The markup typed, its lines ended by CR LF.
    QString markup() const;

    QLabel* lbTag = nullptr;
    QPlainTextEdit* edMarkup = nullptr;
    QLabel* lbEndTag = nullptr;
};

} // namespace brevora
