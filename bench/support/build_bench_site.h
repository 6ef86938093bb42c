#pragma once
// The site the build benchmarks build: 1,000 pages of 20 boxes each (graphic text published
// as HTML text with linked words, lines and every kind of form control), 7.9 MB of pages.
#include "model/Document.h"
#include "model/PageObjects.h"
#include "../tests/builder/builder_fixtures.h"

#include <memory>
#include <string>

namespace brevora::bench {

// Page p of a benchmark site: "Page p" in "pagep.html" in the site folder.
inline PageHeaderList& addBenchPage(Document& doc, std::int32_t id, int p, int width, int height)
{
    auto page = std::make_unique<PageHeaderList>();
    page->pageID = id;
    page->pageNumber = p;
    page->title = "Page " + std::to_string(p);
    page->fileName = "page" + std::to_string(p) + ".html";
    page->path = "[site]";
    page->pageW = width;
    page->pageH = height;
    return *doc.pages.append(std::move(page));
}

inline std::unique_ptr<Document> makeBuildBenchDocument(int pages)
{
    auto doc = std::make_unique<Document>();
    std::int32_t id = 1'000'000;
    for (int p = 1; p <= pages; ++p) {
        PageHeaderList& pg = addBenchPage(*doc, p, p, 800, 1000);
        for (int i = 0; i < 8; ++i) {
            auto* t = test::addBox<GraphicTextBox>(pg, ++id, 10, 10 + 60 * i, 380, 50);
            t->text = "Paragraph " + std::to_string(i) + " of page " + std::to_string(p)
                + ".\r\nIt links to the next page and to the home page.";
            t->linkList = {"next page=#RefID" + std::to_string(p % pages + 1), "home page=#RefID1"};
        }
        for (int i = 0; i < 4; ++i)
            test::addBox<LineBox>(pg, ++id, 400, 10 + 120 * i, 380, 1)->lineWidth = 2;
        test::addBox<FormButton>(pg, ++id, 400, 500, 100, 24)->value = "Send";
        test::addBox<FormCheckBox>(pg, ++id, 400, 530, 150, 20)->text = "Subscribe";
        test::addBox<FormTextField>(pg, ++id, 400, 560, 200, 22)->name = "email";
        test::addBox<FormTextArea>(pg, ++id, 400, 590, 300, 80)->name = "message";
        auto* list = test::addBox<FormList>(pg, ++id, 400, 680, 150, 22);
        list->items = {"Red=r", "Green=g", "Blue=b"};
        test::addBox<FormTextField>(pg, ++id, 400, 710, 200, 22)->password = true;
        test::addBox<FormButton>(pg, ++id, 510, 500, 100, 24)->buttonType = kButtonReset;
        test::addBox<FormCheckBox>(pg, ++id, 400, 740, 150, 20)->checkKind = kRadioButton;
    }
    return doc;
}

} // namespace brevora::bench
