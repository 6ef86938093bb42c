#pragma once
// TransparentColorDialog, the "Transparent Color Selector": a white strip 10 pixels high
// with a black 10 x 10 square at its left end, the box's stored picture below it. A click
// (or the arrow keys, which move the pick point) takes the colour of the pixel there into
// the swatch and remembers the point.
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <optional>

class QLabel;
class QPushButton;

namespace brevora {

class TransparentPickImage;

class TransparentColorDialog : public QDialog {
    Q_OBJECT
public:
    explicit TransparentColorDialog(QWidget* parent = nullptr);

    static constexpr int kStrip = 10;

    // Shows the picture below the strip, with nothing picked.
    void setPicture(const QImage& picture);
    // Picks the pixel at a point of the image, strip included.
    void pick(QPoint at);
    std::optional<QPoint> picked() const { return picked_; }
    QRgb pickedColour() const;
    const QImage& image() const { return image_; }

    TransparentPickImage* imgPicture = nullptr;
    QLabel* swatch = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

private:
    QImage image_;
    std::optional<QPoint> picked_;
};

// The strip and the picture, clickable and keyboard-driven.
class TransparentPickImage : public QWidget {
    Q_OBJECT
public:
    explicit TransparentPickImage(TransparentColorDialog& dialog);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TransparentColorDialog& dialog_;
};

} // namespace brevora
