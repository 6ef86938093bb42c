#pragma once
// What the internal clipboard keeps beside its object (MainWindow's clipboard holders):
// the document window the object was copied from and the pictures the object showed
// there. The main window holds one, made when a box is first copied
// (MainWindow::form<ClipboardOrigin>()).
#include "storage/BoxClipboard.h"

#include <QObject>
#include <QPointer>

namespace brevora {

class DocumentWindow;

class ClipboardOrigin : public QObject {
    Q_OBJECT
public:
    explicit ClipboardOrigin(QObject* parent);

    // The window the object came from; null once that window has closed.
    QPointer<DocumentWindow> source;
    ClipboardPictures pictures;
};

} // namespace brevora
