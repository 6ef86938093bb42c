/*
 * Lets the user pick one pixel of a picture as the transparent colour. setPicture builds the
 * dialog's image from a strip with the picture below it, and it clears any earlier pick.
 * TransparentPickImage draws that image, turns clicks and arrow keys into pick calls, and reads
 * the point back through picked. The dialog stores the point and shows its colour in the swatch.
 */
#include "shell/dialogs/TransparentColorDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brevora {

TransparentColorDialog::TransparentColorDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmTransparentColor");
    setWindowTitle("Transparent Color Selector");
    auto* col = new QVBoxLayout(this);
    imgPicture = new TransparentPickImage(*this);
    imgPicture->setObjectName("imgPicture");
    imgPicture->setAccessibleName("Picture");
    auto* scroll = new QScrollArea;
    scroll->setWidget(imgPicture);
    // The picker keeps the image's own size, so a large picture scrolls rather than being
    // squeezed.
    scroll->setWidgetResizable(false);
    col->addWidget(scroll, 1);
    auto* row = new QHBoxLayout;
    swatch = new QLabel;
    swatch->setObjectName("swatch");
    swatch->setAccessibleName("Transparent Color");
    swatch->setFixedSize(40, 20);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    row->addWidget(swatch);
    row->addStretch();
    btOk = new QPushButton("Ok");
    btOk->setDefault(true);
    btCancel = new QPushButton("Cancel");
    row->addWidget(btOk);
    row->addWidget(btCancel);
    col->addLayout(row);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 360);
}

void TransparentColorDialog::setPicture(const QImage& picture)
{
    // A picture narrower than the strip still gets the full square: a 4 x 3 picture gives a 10 x
    // 13 image, and the fill leaves its right part white.
    const int w = std::max(kStrip, picture.width());
    image_ = QImage(w, kStrip + picture.height(), QImage::Format_RGB32);
    image_.fill(Qt::white);
    QPainter g(&image_);
    g.fillRect(0, 0, kStrip, kStrip, Qt::black);
    g.drawImage(0, kStrip, picture);
    g.end();
    picked_.reset();
    swatch->setPalette(QPalette());
    imgPicture->resize(image_.size());
    imgPicture->update();
}

void TransparentColorDialog::pick(QPoint at)
{
    // Points off the image are ignored, so an arrow key pressed at an edge leaves the pick where
    // it was.
    if (!image_.rect().contains(at))
        return;
    picked_ = at;
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, QColor(pickedColour()));
    swatch->setPalette(p);
    imgPicture->update();
}

QRgb TransparentColorDialog::pickedColour() const
{
    return picked_ ? image_.pixel(*picked_) : qRgb(255, 255, 255);
}

TransparentPickImage::TransparentPickImage(TransparentColorDialog& dialog) : dialog_(dialog)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
}

QSize TransparentPickImage::sizeHint() const { return dialog_.image().size(); }

void TransparentPickImage::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.drawImage(0, 0, dialog_.image());
    if (const std::optional<QPoint> at = dialog_.picked()) {
        // The point picked, as a small cross that shows on any colour.
        g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        g.setPen(Qt::white);
        g.drawLine(at->x() - 4, at->y(), at->x() + 4, at->y());
        g.drawLine(at->x(), at->y() - 4, at->x(), at->y() + 4);
    }
}

void TransparentPickImage::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        dialog_.pick(e->position().toPoint());
}

void TransparentPickImage::keyPressEvent(QKeyEvent* e)
{
    // Arrow keys move from the current pick, or from the top-left corner when there is none. Space
    // picks that point again without moving it, so with nothing picked it takes the corner of the
    // black square.
    QPoint at = dialog_.picked().value_or(QPoint(0, 0));
    switch (e->key()) {
    case Qt::Key_Left: at.rx() -= 1; break;
    case Qt::Key_Right: at.rx() += 1; break;
    case Qt::Key_Up: at.ry() -= 1; break;
    case Qt::Key_Down: at.ry() += 1; break;
    case Qt::Key_Space: break;
    // Any other key is handed to QWidget, which ignores it, so it reaches the dialog.
    default: QWidget::keyPressEvent(e); return;
    }
    dialog_.pick(at);
}

} // namespace brevora
