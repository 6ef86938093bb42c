#pragma once
// The pictures that travel with a box on the internal clipboard. A copied picture box, or a
// table with pictures in its cells, takes the pictures it shows out of its document's
// picture store; a paste gives the new box picture IDs that are valid in the store of the
// document it lands in.
#include "model/Messenger.h"
#include "model/PageObjectBase.h"

#include <QImage>
#include <cstdint>
#include <map>
#include <string>

namespace brevora {

class UniqueIds;

// The pictures of a copied box, by the IDs the box gave them.
using ClipboardPictures = std::map<std::int32_t, QImage>;

// Reads every picture the box shows (a picture box with a file; each cell of a table whose
// picture has a file) from the store. Pictures the store cannot give are left out.
ClipboardPictures readBoxPictures(const PageObjectBase& box, const std::string& store,
                                  Messenger& messenger = silentMessenger());

// Gives a box taken from the clipboard picture IDs that name its pictures in this store.
// An ID is kept when the box came from this document and the store still holds it;
// otherwise the clipboard's picture is stored under a new ID from ids (one new ID per
// picture), and an ID that has neither becomes 0, no picture. False when storing a
// picture failed; the box then names no picture it could not store.
bool adoptPictures(PageObjectBase& box, bool sameDocument, const ClipboardPictures& pictures,
                   const std::string& store, UniqueIds& ids, Messenger& messenger = silentMessenger());

} // namespace brevora
