#pragma once
// The undo record of a document window: one level of undo for the last change to one
// object. A command about to change an object captures it (Modify); deleting an object
// hands it to the record (Delete). Undo puts the object back as captured. Every capture
// replaces the previous one and an undo empties the record; there is no redo.
//
// The record never points at memory it does not know to be alive: a modified object is
// looked up in the document before anything is written to it, and the objects of a
// deletion belong to the record until the next capture, an undo, or clear(). Commands
// that destroy objects they do not own, or rewrite master links, call clear() first.
#include "model/Document.h"
#include "model/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brevora {

enum class UndoOperation : std::uint8_t { Modify = 1, Delete = 2 };

// A linked copy of a deleted master item, taken off its page along with the item.
struct RemovedCopy {
    PageHeaderList* page = nullptr;
    int position = 0; // its place in the page's list, from the back
    std::unique_ptr<PageObjectBase> object;
};

class Undo {
public:
    Undo() = default;
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;

    bool available() const { return available_; }
    UndoOperation operation() const { return operation_; }
    // The object's rectangle (left, top, right, bottom) when it was captured.
    const Rect4& rectangle() const { return rect_; }

    // Captures the object's fields before a change. Text, picture, button, check box,
    // text field, text area, media and image-map boxes keep every field of their kind;
    // the other kinds their common fields. A null object empties the record.
    void capture(PageObjectBase* object);

    // Takes over an object just removed from `page`, with the linked copies removed
    // along with it when it was a master item.
    void captureDeletion(std::unique_ptr<PageObjectBase> object, PageHeaderList& page,
                         std::vector<RemovedCopy> copies);

    // Forgets everything and frees the objects of a deletion.
    void clear();

    // The object a Modify record would write to, when it still lies on a page of the
    // document; nullptr otherwise (and for a Delete record).
    PageObjectBase* liveObject(const Document& doc) const;

    struct Result {
        PageObjectBase* object = nullptr;     // the object put back, or null: nothing done
        PageHeaderList* page = nullptr;       // the page it lies on
        std::vector<PageHeaderList*> others;  // pages whose copies came back
    };

    // Modify: writes the captured fields back into the object, keeping its identity and
    // links as they are now. Delete: appends the object on top of `currentPage`, taking
    // that page's master rules; only when that is the page it was deleted from do its
    // removed copies come back, relinked. Empties the record either way.
    Result undo(Document& doc, PageHeaderList& currentPage);

private:
    bool available_ = false;
    UndoOperation operation_ = UndoOperation::Modify;
    Rect4 rect_;
    PageObjectBase* object_ = nullptr;           // Modify: the captured object
    std::int32_t objID_ = 0;                     // ... and its ID, to recognise it
    std::unique_ptr<PageObjectBase> snapshot_;   // Modify: its fields
    std::unique_ptr<PageObjectBase> deleted_;    // Delete: the object itself
    PageHeaderList* deletedFrom_ = nullptr;
    std::vector<RemovedCopy> copies_;
};

// True for the kinds whose every field the record keeps.
bool undoKeepsKindFields(std::int32_t kind);

} // namespace brevora
