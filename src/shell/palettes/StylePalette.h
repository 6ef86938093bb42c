#pragma once
// StylePalette, the style palette ("Style"): the document's named colours on the "Colors" page
// and its style sheets on the "Style Sheets" page. A click on a colour applies it to the
// target chosen by four grouped buttons (the selected box's border, its text, its fill, or
// the page); a click on a style applies it to the selected box. The lists are views of the
// active document, rebuilt from it, and map to its colours and styles by position.
#include "model/Types.h"
#include "shell/palettes/Palette.h"

#include <cstdint>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace brevora {

class CommandRegistry;

enum class ColourTarget { Border = 1, Text = 2, Fill = 3, Page = 4 };

// Applies a colour (with the RefID of its named colour) to a target of the window's
// selection, as a click in the colour list does: an undo step for a box, the border made
// 1 pixel wide where a width-0 border had a colour, table cells and the open HTML editor
// served as the target asks.
void applyColour(DocumentWindow& child, ColourTarget target, Colour colour, std::int32_t refID);

class StylePalette : public Palette {
    Q_OBJECT
public:
    explicit StylePalette(PaletteHost& host);

    void refill(DocumentWindow* child) override;
    bool showsWithDocument(bool isNew) const override { return isNew; }

    ColourTarget target() const;
    // Shows a page: 0 "Colors", 1 "Style Sheets".
    void showPage(int page);

    // What the list clicks and the buttons (and the Style menu) run.
    void colourClicked(int index);
    void targetClicked();
    void addColour();
    void editColour();
    void deleteColour();
    void styleClicked(int index);
    void addStyle();
    void editStyle();
    void deleteStyle();

    QTabWidget* pages = nullptr;
    QToolButton* sbOutLineClr = nullptr;
    QToolButton* sbTextClr = nullptr;
    QToolButton* sbFillClr = nullptr;
    QToolButton* sbPageColor = nullptr;
    // "Applies to: " and the target's caption.
    QLabel* lbTarget = nullptr;
    QListWidget* lbColors = nullptr;
    QPushButton* bColorAdd = nullptr;
    QPushButton* bEditColor = nullptr;
    QPushButton* bColorDelete = nullptr;
    QListWidget* lbStyles = nullptr;
    QPushButton* sbAddStyle = nullptr;
    QPushButton* bEditStyle = nullptr;
    QPushButton* bDeleteStyle = nullptr;

    // The colour each target has now in the active window (its selected box or cell, or
    // its page); nothing when the target does not apply there. None is kNoColour.
    std::optional<Colour> targetColour(ColourTarget t) const;

private:
    void enableButtons();
    // Each target button shows the target's colour now and is enabled where it applies;
    // the label names the chosen target.
    void showTargets();
    DocumentWindow* child() const;
    QPointer<DocumentWindow> shown_;
    // The target the user chose; the one shown gives way while it does not apply.
    QToolButton* wanted_ = nullptr;
};

} // namespace brevora
