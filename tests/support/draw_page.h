#pragma once
// A page on the default pasteboard (100 pixels on every side), drawn into its own bitmap
// with pictures held in memory: what the canvas tests and the redraw benchmark draw on.
#include "builder/drawing/DrawPass.h"
#include "builder/drawing/HtmlBoxImages.h"
#include "builder/drawing/PictureSource.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "settings/Preferences.h"

#include <QImage>
#include <map>
#include <memory>

namespace brevora::test {

// Pictures held in memory under their IDs, as the picture store hands them out.
class MemoryPictures : public PictureSource {
public:
    std::map<std::int32_t, QImage> pictures;
    bool readPicture(std::int32_t id, QImage& out) const override
    {
        auto it = pictures.find(id);
        if (it == pictures.end())
            return false;
        out = it->second;
        return true;
    }
};

struct DrawPage {
    explicit DrawPage(int width = 640, int height = 480)
    {
        doc.settings.pageW = width;
        doc.settings.pageH = height;
        page = addPage(doc, false, prefs);
        page->pageW = width;
        page->pageH = height;
        bitmap = QImage(width + 200, height + 200, QImage::Format_RGB32);
        bitmap.fill(Qt::magenta);
        ctx.bitmap = &bitmap;
        ctx.page = page;
        ctx.document = &doc;
        ctx.pictures = &store;
        ctx.htmlImages = &html;
    }

    // A box of the kind with its place and size, on top of the others.
    PageObjectBase& add(std::int32_t kind, int l, int t, int w, int h)
    {
        auto o = makeObject(kind);
        o->objID = 1000 + page->objects.count();
        o->bBoxL = l;
        o->bBoxT = t;
        o->bBoxW = w;
        o->bBoxH = h;
        return *page->objects.append(std::move(o));
    }
    template <class T>
    T& add(int l, int t, int w, int h)
    {
        auto o = std::make_unique<T>();
        o->objID = 1000 + page->objects.count();
        o->bBoxL = l;
        o->bBoxT = t;
        o->bBoxW = w;
        o->bBoxH = h;
        return static_cast<T&>(*page->objects.append(std::move(o)));
    }

    // Draws the area (the whole bitmap by default); the area actually drawn.
    QRect redraw(const QRect& area = QRect())
    {
        QRect dirty = area.isNull() ? bitmap.rect() : area;
        return drawPass(ctx, dirty, DrawSelection{});
    }
    QColor at(int x, int y) const { return bitmap.pixelColor(x, y); }

    Preferences prefs;
    Document doc;
    PageHeaderList* page = nullptr;
    QImage bitmap;
    MemoryPictures store;
    HtmlBoxImages html;
    DrawContext ctx;
};

} // namespace brevora::test
