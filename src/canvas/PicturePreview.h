#pragma once
// Placing a picture inside its box with the edit tool: while the pointer drags, the box is
// shown on the canvas with its picture at the dragged offset, drawn as the draw pass would
// draw it over what lies beneath; the page bitmap is not touched until the release stores
// the offset.
#include <QImage>
#include <QPoint>
#include <QRect>

namespace brevora {

class DocumentWindow;
struct PictureBox;
struct PageObjectBase;

// A picture in its box: a picture box's own, or a table cell's.
struct PlacedPicture {
    PictureBox* picture = nullptr;
    PageObjectBase* owner = nullptr; // the box that changes: the picture box or the table
    QRect area;                      // where the picture's box lies on the page
};

// The current picture: the selected picture box's, or the picture of the current cell of
// the selected table.
PlacedPicture currentPicture(DocumentWindow& window);

// The picture the edit tool places: the current picture when it holds one, a cell's only
// in "Picture" mode.
PlacedPicture placedPicture(DocumentWindow& window);

class PicturePreview {
public:
    // Shows the picture moved by delta from its stored offset. The picture is read from
    // the store once per drag.
    void show(DocumentWindow& window, const PlacedPicture& target, QPoint delta);
    bool active() const { return active_; }
    QPoint offset() const { return offset_; }
    // Ends the preview and takes it off the canvas.
    void end(DocumentWindow& window);

private:
    bool active_ = false;
    QImage picture_;
    QPoint offset_;
};

} // namespace brevora
