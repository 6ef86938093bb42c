#pragma once
// The program's named cursors, drawn by the program itself: CURMAGPLUS (zoom), CURHAND
// (panning, moving a picture in its box), CURLOCK (a locked box), CURSMALLCROSS (drawing).
#include <QCursor>

namespace brevora {

enum class NamedCursor { MagPlus = 5, Hand = 6, Lock = 7, SmallCross = 8 };

const QCursor& namedCursor(NamedCursor c);

} // namespace brevora
