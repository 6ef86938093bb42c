// The "Picture" tab: scale, offset, rotation and alt text of a picture box (or of the
// current cell's picture), and its transparent colour.
#include "builder/drawing/BoxRenderer.h"
#include "builder/notation/StoredColour.h"
#include "canvas/DocumentWindow.h"
#include "canvas/DialogRunner.h"
#include "builder/drawing/PictureSource.h"
#include "model/PageObjects.h"
#include "shell/palettes/PropertyGeometry.h"
#include "shell/palettes/PropertyTabs.h"
#include "shell/dialogs/TransparentColorDialog.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevora {

namespace {

// The largest scale the fields take, in percent: far beyond any page, still far from
// the limits of the pixel arithmetic.
constexpr double kMaxScalePercent = 100000.0;

// "0.##": the scale as a percentage with at most two decimals.
QString percentText(double scale)
{
    QString s = QString::number(scale * 100.0, 'f', 2);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    return s;
}

// The swatch: solid in the colour, or hatched when there is none.
QPixmap swatchPixmap(Colour c)
{
    QPixmap p(32, 16);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(Qt::black);
    if (c == kNoColour)
        g.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
    else
        g.setBrush(qColorFromColour(c));
    g.drawRect(p.rect().adjusted(0, 0, -1, -1));
    return p;
}

// The first pixel of the colour in the picture, if it has one.
std::optional<QPoint> firstPixelOf(const QImage& picture, QRgb colour)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return QPoint(x, y);
    return std::nullopt;
}

} // namespace

PropertyPictureTab::PropertyPictureTab(PropertyPalette& palette) : PropertyTab(palette, "Picture")
{
    auto* col = new QVBoxLayout(this);
    auto group = [&](const char* title) {
        auto* g = new QGroupBox(title);
        auto* form = new QFormLayout(g);
        col->addWidget(g);
        return form;
    };
    auto edit = [](const char* name) {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        return e;
    };
    QFormLayout* scale = group("Scale %");
    scale->addRow("X%:", edScaleX = edit("edScaleX"));
    scale->addRow("Y%:", edScaleY = edit("edScaleY"));
    QFormLayout* offset = group("Offset");
    offset->addRow("X+:", edOffsetX = edit("edOffsetX"));
    offset->addRow("Y+:", edOffsetY = edit("edOffsetY"));
    QFormLayout* rotation = group("Rotation");
    rotation->addRow("R:", edRotation = edit("edRotation"));
    auto* alt = new QFormLayout;
    alt->addRow("Alt-Text:", edAltText = edit("edAltText"));
    col->addLayout(alt);

    auto* transparency = new QGroupBox("Picture Transparency");
    auto* row = new QHBoxLayout(transparency);
    swTransparent = new QLabel;
    swTransparent->setObjectName("swTransparent");
    swTransparent->setAccessibleName("Transparent Color");
    btSetColor = new QPushButton("Set Color");
    btClearColor = new QPushButton("Clear Color");
    row->addWidget(swTransparent);
    row->addWidget(btSetColor);
    row->addWidget(btClearColor);
    col->addWidget(transparency);
    col->addStretch();

    // Either scale edit writes both; Enter and leaving do the same.
    watch(edScaleX, [this] { writeScale(); });
    watch(edScaleY, [this] { writeScale(); });
    watch(edOffsetX, [this] { writeOffset(); });
    watch(edOffsetY, [this] { writeOffset(); });
    watch(edRotation, [this] { writeRotation(); });
    watch(edAltText, [this] {
        if (PictureBox* p = target().picture())
            editTarget(target(), [&](EditSession::Edit&) { p->altText = edAltText->text().toStdString(); });
    });
    connect(btSetColor, &QPushButton::clicked, this, &PropertyPictureTab::setColour);
    connect(btClearColor, &QPushButton::clicked, this, &PropertyPictureTab::clearColour);
}

void PropertyPictureTab::showOffsetPreview(const QPoint& offset)
{
    if (!as<PictureBox>(target().box))
        return;
    edOffsetX->setText(QString::number(offset.x()));
    edOffsetY->setText(QString::number(offset.y()));
}

void PropertyPictureTab::fill(const PropertyTarget& t)
{
    const PictureBox* p = t.picture();
    setEnabled(p != nullptr);
    if (!p)
        return;
    show(edScaleX, percentText(p->scaleX));
    show(edScaleY, percentText(p->scaleY));
    show(edOffsetX, QString::number(p->offsetX));
    show(edOffsetY, QString::number(p->offsetY));
    show(edRotation, QString::number(p->rotation));
    show(edAltText, QString::fromStdString(p->altText));
    swTransparent->setPixmap(swatchPixmap(p->transparentColor));
    const bool gif = p->expformat == kExportGIF;
    btSetColor->setEnabled(gif);
    btClearColor->setEnabled(gif);
}

void PropertyPictureTab::writeScale()
{
    const PropertyTarget& t = target();
    PictureBox* p = t.picture();
    if (!p || !t.child)
        return;
    edScaleX->setModified(false);
    edScaleY->setModified(false);
    double scale[2];
    QLineEdit* edits[2] = {edScaleX, edScaleY};
    for (int i = 0; i < 2; ++i) {
        const QString text = edits[i]->text().trimmed();
        bool ok = false;
        scale[i] = text.toDouble(&ok);
        if (!ok || !(scale[i] > 0) || scale[i] > kMaxScalePercent) {
            // Both scales stay as they were.
            t.child->messenger().message(
                "Brevora",
                ok ? "'" + text.toStdString() + "' is not a valid scale: enter a percentage above 0 and up to "
                         + QString::number(kMaxScalePercent).toStdString()
                   : "'" + text.toStdString() + "' is not a valid floating point value",
                MessageIcon::Error);
            return;
        }
    }
    // A write that changes nothing leaves the undo step there is.
    if (p->scaleX == scale[0] / 100.0 && p->scaleY == scale[1] / 100.0)
        return;
    editTarget(t, [&](EditSession::Edit&) {
        p->scaleX = scale[0] / 100.0;
        p->scaleY = scale[1] / 100.0;
    }, true);
}

void PropertyPictureTab::writeOffset()
{
    const PropertyTarget& t = target();
    PictureBox* p = t.picture();
    if (!p)
        return;
    edOffsetX->setModified(false);
    edOffsetY->setModified(false);
    const int x = leadingNumber(edOffsetX->text()).value_or(p->offsetX);
    const int y = leadingNumber(edOffsetY->text()).value_or(p->offsetY);
    if (x == p->offsetX && y == p->offsetY)
        return;
    editTarget(t, [&](EditSession::Edit&) {
        p->offsetX = x;
        p->offsetY = y;
    }, true);
}

void PropertyPictureTab::writeRotation()
{
    const PropertyTarget& t = target();
    PictureBox* p = t.picture();
    if (!p)
        return;
    const int r = leadingNumber(edRotation->text()).value_or(0);
    if (r == p->rotation)
        return;
    editTarget(t, [&](EditSession::Edit&) { p->rotation = r; }, true);
}

void PropertyPictureTab::setColour()
{
    const PropertyTarget t = target();
    PictureBox* p = t.picture();
    if (!p || !t.child)
        return;
    QImage stored;
    if (const PictureSource* source = t.child->drawContext().pictures)
        source->readPicture(p->pictureID, stored);
    auto& dlg = ownedDialog<TransparentColorDialog>(*host().hostWidget());
    dlg.setPicture(stored);
    if (dialogs().exec(dlg) != QDialog::Accepted || !dlg.picked() || !t.alive())
        return;
    const QPoint at = *dlg.picked();
    const QRgb colour = dlg.pickedColour();
    // The GIF writer reads the point in the box as rendered: a pixel of the picture is
    // taken back through the strip, the picture factor, the scales and the offset; a
    // swatch of the strip takes a pixel of its colour in the picture, when there is one.
    std::optional<QPoint> pixel;
    if (at.y() >= TransparentColorDialog::kStrip)
        pixel = QPoint(at.x(), at.y() - TransparentColorDialog::kStrip);
    else
        pixel = firstPixelOf(stored, colour);
    if (pixel && !stored.rect().contains(*pixel))
        pixel.reset();
    editTarget(t, [&](EditSession::Edit& edit) {
        p->transparentColor = colourFromRgb(colour);
        const QPoint point = pixel ? renderedPoint(*p, *pixel) : QPoint(-1, -1);
        p->transpix = {point.x(), point.y()};
        p->expformat = kExportGIF;
        edit.repaintAll();
    });
}

void PropertyPictureTab::clearColour()
{
    const PropertyTarget& t = target();
    PictureBox* p = t.picture();
    if (!p)
        return;
    editTarget(t, [&](EditSession::Edit& edit) {
        p->transparentColor = kNoColour;
        edit.repaintAll();
    });
}

} // namespace brevora
