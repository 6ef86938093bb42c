#pragma once
// The one way a command changes the document of a window. An edit names what it is about
// to change (objects, pages, the document's lists), optionally takes an undo step first,
// makes its change and commits: every page whose objects or settings changed is marked
// changed and dirty, the document modified, a master-linked copy edited on an ordinary
// page stops following its master's settings, the union of the old and new areas is
// repainted, and the listeners (canvas, palettes, menus) are told. An object whose stored
// fields did not change marks nothing.
//
//     auto edit = child->edits().begin();
//     edit.capture(box);            // an undo step, where the command takes one
//     edit.touch(box);              // before changing it
//     box->bBoxL += 10;
//     edit.commit();                // or let it go out of scope
//
// Open editors and palette fields with changes not yet written register a committer;
// commitPending() writes them to their objects before anything reads or replaces the
// document (selection change, page switch, delete, undo, save, build, close).
#include "model/Undo.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

namespace brevora {

class DocumentWindow;
struct PageObjectBase;
struct PageHeaderList;

// What one committed edit changed.
struct EditSummary {
    std::vector<PageHeaderList*> pages;          // pages marked changed and dirty
    std::vector<const PageObjectBase*> objects;  // objects whose stored fields changed
    bool document = false;                       // the document is marked modified
    bool removed = false;                        // objects left the document
    QRect area;                                  // what was repainted of the page shown
};

class EditSession : public QObject {
    Q_OBJECT
public:
    explicit EditSession(DocumentWindow& window);

    class Edit {
    public:
        explicit Edit(EditSession& session) : session_(&session) {}
        Edit(Edit&& other) noexcept;
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;
        Edit& operator=(Edit&&) = delete;
        ~Edit() { commit(); }

        // Takes the object into the undo record before it changes.
        Edit& capture(PageObjectBase* object);
        // The object is about to change; page: the page it lies on (the current page
        // when null).
        Edit& touch(PageObjectBase* object, PageHeaderList* page = nullptr);
        // The object was just made on the page.
        Edit& created(PageObjectBase* object, PageHeaderList* page = nullptr);
        // Deletes the object from its page into the undo record (a master item takes its
        // linked copies along).
        Edit& remove(PageObjectBase* object, PageHeaderList* page = nullptr);
        // The page's own settings change (or objects in bulk): the page is marked and, when
        // shown, redrawn whole; the window tells that its page lists changed (titles and
        // pages shown in the page palette and the page selector).
        Edit& touchPage(PageHeaderList* page = nullptr);
        // The document's lists or settings change (colours, styles, pages, site folder).
        Edit& touchDocument();
        // The edit sets the touched object's own link to its master ("Use Master Settings
        // && Content"): the commit keeps what it set instead of detaching the copy.
        Edit& keepMasterLink(PageObjectBase* object);
        // An area of the current page to repaint, in page-bitmap pixels.
        Edit& repaint(const QRect& area);
        Edit& repaintAll();

        // Marks, repaints and notifies; nothing happens twice.
        void commit();

    private:
        struct Touched {
            PageObjectBase* object = nullptr;
            PageHeaderList* page = nullptr;
            std::string before; // stored bytes; empty for a new object
            QRect area;
            bool created = false;
            bool removed = false;
            bool keepLink = false;
        };
        Touched* find(const PageObjectBase* object);

        EditSession* session_ = nullptr;
        std::vector<Touched> objects_;
        std::vector<PageHeaderList*> pages_;
        bool pageSettings_ = false;
        bool document_ = false;
        QRect repaint_;
        bool repaintAll_ = false;
    };

    Edit begin() { return Edit(*this); }

    Undo& undoRecord() { return undo_; }
    // Puts back what the undo record holds, as an edit. False when there was nothing.
    bool undo();

    // A change held by an open editor or a palette field: commit() writes it.
    void addPendingCommitter(QObject* owner, std::function<void()> commit);
    // Writes every pending change now.
    void commitPending();

signals:
    void edited(const EditSummary& summary);

private:
    DocumentWindow& window_;
    Undo undo_;
    struct Committer {
        QPointer<QObject> owner;
        std::function<void()> commit;
    };
    std::vector<Committer> committers_;
    bool committing_ = false;
};

} // namespace brevora
