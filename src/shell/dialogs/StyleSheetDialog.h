#pragma once
// StyleSheetDialog, "Style Sheet": a style's name, box colours and border width, font, size,
// style and text colour, and paragraph alignment. Shown for a new style (the colour combos
// refilled and set to "None", the second font, size 9, border 0) or for an edit (filled
// from the style); the edit mode ends when the dialog closes. Bold, italic and underline
// are three toggles; "Normal" clears them.
#include "model/Document.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace brevora {

// The sizes the size combos offer.
const QStringList& fontSizeChoices();

class StyleSheetDialog : public QDialog {
    Q_OBJECT
public:
    explicit StyleSheetDialog(QWidget* parent = nullptr);

    // Prepares the dialog for a new style named name.
    void prepareNew(const Document& doc, const QString& name);
    // Prepares the dialog to edit the style.
    void prepareEdit(const Document& doc, const StyleSheet& style);
    bool editing() const { return editing_; }

    // The style the dialog describes, its colours taken by position from the document.
    std::unique_ptr<StyleSheet> style(const Document& doc) const;
    // Writes the dialog into a style (name, colours with their RefIDs, width, font, size,
    // bold, italic, underline, align).
    void writeInto(const Document& doc, StyleSheet& style) const;

    QLineEdit* edName = nullptr;
    QComboBox* lbColors = nullptr;      // fill
    QComboBox* cbWidth = nullptr;
    QComboBox* lbBorderColor = nullptr;
    QComboBox* cbFonts = nullptr;
    QToolButton* sbNormal = nullptr;
    QToolButton* sbBold = nullptr;
    QToolButton* sbItalic = nullptr;
    QToolButton* sbUnderline = nullptr;
    QComboBox* cbFontSize = nullptr;
    QComboBox* lbTextColor = nullptr;
    QToolButton* sbLeft = nullptr;
    QToolButton* sbCenter = nullptr;
    QToolButton* sbRight = nullptr;

protected:
    void done(int result) override;

private:
    void refillColours(const Document& doc);
    bool editing_ = false;
};

} // namespace brevora
