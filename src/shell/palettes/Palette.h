#pragma once
// The palettes: tool windows of the main window that stay above it and describe the
// document window that was active last. The PaletteManager keeps every palette by name,
// refills them when another document window becomes active, when its selection changes
// or when it is edited, hides them while a window shows its built page (and brings back
// those that were shown), and hides those that need a document when the last document
// window closes. The Window menu's show and hide items toggle them by name. A palette
// first shows beside the document windows' area (right of the main window when the screen
// has room there); where the user puts it, its size, and whether the user shows or hides
// it are kept in the settings file for the next start, and a palette the user hid stays
// hidden until the user shows it again.
#include "shell/dialogs/DialogParts.h"
#include "shell/palettes/PaletteHost.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

namespace brevora {

class PaletteHost;
class DocumentWindow;

class Palette : public QWidget {
    Q_OBJECT
public:
    Palette(PaletteHost& host, const QString& caption);

    // Fills the palette from the document window (null: none). Called when the active
    // window changes, when its selection changes and after each of its edits.
    virtual void refill(DocumentWindow* child);
    // True when the palette only makes sense with a document open.
    virtual bool needsDocument() const { return true; }
    // True when the palette shows itself as a new document is made (isNew) or opened.
    virtual bool showsWithDocument(bool isNew) const
    {
        (void)isNew;
        return false;
    }
    PaletteHost& host() const { return host_; }
    // The window the palette describes now.
    DocumentWindow* document() const { return document_; }

protected:
    PaletteHost& host_;

private:
    friend class PaletteManager;
    QPointer<DocumentWindow> document_;
};

class PaletteManager : public QObject {
    Q_OBJECT
public:
    explicit PaletteManager(PaletteHost& host);

    // Takes a palette under a name; the main window owns it. With a Window menu action,
    // that item shows and hides it from now on.
    void add(const QString& name, Palette* palette, const QString& windowAction = {});
    Palette* palette(const QString& name) const { return palettes_.value(name); }
    template <class T>
    T* find() const
    {
        for (Palette* p : palettes_)
            if (auto* t = qobject_cast<T*>(p))
                return t;
        return nullptr;
    }
    bool visible(const QString& name) const;
    // Shows a hidden palette (refilled first) or hides a shown one, as the user asks.
    void toggle(const QString& name);
    void show(const QString& name);
    void hide(const QString& name);

    // Other windows that step aside with the palettes on the Preview tab (the tools bar).
    void addCompanion(QWidget* w) { companions_.append(w); }

    // What the main window tells the palettes.
    void activeChildChanged(DocumentWindow* child);
    // A document was just made (isNew) or opened in the active window.
    void documentOpened(bool isNew);
    void refill();
    void lastChildClosed();
    void designShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The user's choice of showing the palette, kept for the next start.
    void keepShown(const QString& name, bool shown);
    void keepGeometry(const Palette& p);
    // Where a palette with no kept place first shows.
    void placeBeside(Palette& p);

    PaletteHost& host_;
    QHash<QString, Palette*> palettes_;
    QSet<QString> userHidden_;
    QSet<QString> placed_;
    bool previewing_ = false;
    QList<QPointer<QWidget>> companions_;
    QList<QPointer<QWidget>> hiddenForPreview_;
    QPointer<DocumentWindow> child_;
};

} // namespace brevora
