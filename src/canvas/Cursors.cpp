/*
 * Draws the program's four custom cursors with QPainter onto 32 by 32 transparent pixmaps, each
 * with its own hot spot, and hands them out through namedCursor. A cursor is only drawn the first
 * time it is asked for; after that the same object is returned from a function-local map. Several
 * makers draw each stroke twice, wide in white and then narrower in black, so the shape stays
 * readable on both light and dark pages.
 */
#include "canvas/Cursors.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <map>

namespace brevora {

namespace {

QPixmap canvas32()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    return p;
}

// The hot spot 10,10 is the centre of the lens (the ellipse spans 2 to 18), which is also where
// the plus sign's two strokes cross.
QCursor makeMagPlus()
{
    QPixmap p = canvas32();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 4));
    g.drawEllipse(2, 2, 16, 16);
    g.drawLine(16, 16, 27, 27);
    g.setPen(QPen(Qt::black, 2));
    g.drawEllipse(2, 2, 16, 16);
    g.setPen(QPen(Qt::black, 3));
    g.drawLine(16, 16, 27, 27);
    g.setPen(QPen(Qt::black, 2));
    g.drawLine(6, 10, 14, 10);
    g.drawLine(10, 6, 10, 14);
    return QCursor(p, 10, 10);
}

QCursor makeHand()
{
    QPixmap p = canvas32();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1.2));
    g.setBrush(Qt::white);
    // Palm and four fingers.
    g.drawRoundedRect(8, 13, 16, 13, 4, 4);
    for (int i = 0; i < 4; ++i)
        g.drawRoundedRect(8 + i * 4, 4 + (i == 0 || i == 3 ? 3 : 0), 4, 13, 2, 2);
    g.drawRoundedRect(3, 14, 7, 4, 2, 2);
    return QCursor(p, 15, 15);
}

QCursor makeLock()
{
    QPixmap p = canvas32();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 2));
    g.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half of the
    // ellipse as the shackle.
    g.drawArc(9, 4, 12, 14, 0, 180 * 16);
    g.drawLine(9, 11, 9, 14);
    g.drawLine(21, 11, 21, 14);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(QColor(230, 190, 40));
    g.drawRect(6, 14, 18, 13);
    g.drawEllipse(13, 18, 4, 4);
    return QCursor(p, 15, 20);
}

QCursor makeSmallCross()
{
    QPixmap p = canvas32();
    QPainter g(&p);
    g.setPen(QPen(Qt::white, 3));
    g.drawLine(15, 8, 15, 22);
    g.drawLine(8, 15, 22, 15);
    g.setPen(QPen(Qt::black, 1));
    g.drawLine(15, 8, 15, 22);
    g.drawLine(8, 15, 22, 15);
    return QCursor(p, 15, 15);
}

} // namespace

const QCursor& namedCursor(NamedCursor c)
{
    // A static map, so each cursor is built once per run and a returned reference remains usable
    // by later callers.
    static std::map<NamedCursor, QCursor> cursors;
    auto it = cursors.find(c);
    if (it != cursors.end())
        return it->second;
    QCursor made;
    switch (c) {
    case NamedCursor::MagPlus: made = makeMagPlus(); break;
    case NamedCursor::Hand: made = makeHand(); break;
    case NamedCursor::Lock: made = makeLock(); break;
    case NamedCursor::SmallCross: made = makeSmallCross(); break;
    }
    // std::map nodes never move on later inserts, so the reference returned here stays valid as
    // other cursors are added.
    return cursors.emplace(c, made).first->second;
}

} // namespace brevora
