// The "Page" and "Page Style" tabs: the current page's title, file, encoding, alignment,
// size and master, its hyperlink styles and its background picture.
#include "canvas/DocumentWindow.h"
#include "canvas/DialogRunner.h"
#include "imports/ImportContext.h"
#include "imports/PictureImport.h"
#include "model/Pages.h"
#include "shell/dialogs/PreferencesDialog.h"
#include "shell/palettes/PropertyGeometry.h"
#include "shell/palettes/PropertyTabs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace brevora {

namespace {

// The settings the two tabs write.
auto pageSettings(const PageHeaderList& p)
{
    // Ties references to the seven fields the two tabs write, so editPage copies and compares
    // exactly these; a field added here is also compared.
    return std::tie(p.title, p.fileName, p.encoding, p.pageAlign, p.linkStyles, p.bgImage, p.bgPictureID);
}

// One edit of the page's own settings; a page whose settings stay as they were is not marked.
void editPage(const PropertyTarget& t, const std::function<void()>& f)
{
    // Does nothing without a window, a page or a live target. The settings are copied, f runs, and
    // a page edit is begun only if a setting changed, so storing the same title again marks
    // nothing.
    if (!t.child || !t.page || !t.alive())
        return;
    // A copy of the settings, from the one list of them.
    const auto before = std::apply([](const auto&... s) { return std::make_tuple(s...); }, pageSettings(*t.page));
    f();
    if (pageSettings(*t.page) != before)
        t.child->edits().begin().touchPage(t.page);
}

// The hyperlink style lists: "None", then every style sheet, by position.
void fillStyleList(QComboBox* c, const Document& doc, std::int32_t refID)
{
    // Index 0 is "None" and index i is doc.styles[i - 1]. The first sheet whose refID matches is
    // picked, so a refID of the second sheet picks index 2, and no match leaves "None".
    c->clear();
    c->addItem("None");
    int pick = 0, i = 1;
    for (const StyleSheet* s : doc.styles) {
        c->addItem(QString::fromStdString(s->name));
        if (s->refID == refID && pick == 0)
            pick = i;
        ++i;
    }
    c->setCurrentIndex(pick);
}

std::int32_t chosenStyle(const QComboBox* c, const Document& doc)
{
    // Reverses fillStyleList's mapping: combo index i reads the sheet at position i - 1 and yields
    // its refID, or -1 for a null entry.
    const StyleSheet* s = doc.styles.at(c->currentIndex() - 1);
    return s ? s->refID : -1;
}

} // namespace

PropertyPageTab::PropertyPageTab(PropertyPalette& palette) : PropertyTab(palette, "Page")
{
    auto* form = new QFormLayout(this);
    edTitle = new QLineEdit;
    edTitle->setObjectName("edTitle");
    form->addRow("Title", edTitle);
    edFile = new QLineEdit;
    edFile->setObjectName("edFile");
    lbFile = new QLabel("File");
    lbFile->setBuddy(edFile);
    form->addRow(lbFile, edFile);
    cbEncoding = new QComboBox;
    cbEncoding->setObjectName("cbEncoding");
    cbEncoding->addItems(encodingLabels());
    form->addRow("Encoding", cbEncoding);
    cbAlign = new QComboBox;
    cbAlign->setObjectName("cbAlign");
    cbAlign->addItems({"Left", "Middle", "Right"});
    form->addRow("Align", cbAlign);
    edPageW = new QLineEdit;
    edPageW->setObjectName("edPageW");
    form->addRow("W:", edPageW);
    edPageH = new QLineEdit;
    edPageH->setObjectName("edPageH");
    form->addRow("H:", edPageH);
    lbMaster = new QLabel;
    lbMaster->setObjectName("lbMaster");
    lbMasterCaption = new QLabel("Master:");
    lbMasterCaption->setBuddy(lbMaster);
    form->addRow(lbMasterCaption, lbMaster);

    // Encoding and alignment write the settings of both tabs at once, but only while writing() is
    // true, so fill's setCurrentIndex is not written back.
    auto changed = [this] {
        if (writing())
            writePageSettings(palette_);
    };
    connect(cbEncoding, &QComboBox::activated, this, changed);
    connect(cbAlign, &QComboBox::activated, this, changed);
    // The title goes to the page when the edit is left or the palette loses the focus.
    watch(edTitle, [this] { writePageSettings(palette_); });
    watch(edFile, [this] { writePageSettings(palette_); });
    // Width and height go through writeSize and the window's setPageSize, not through the page
    // settings.
    watch(edPageW, [this] { writeSize(); });
    watch(edPageH, [this] { writeSize(); });
}

void PropertyPageTab::fill(const PropertyTarget& t)
{
    const PageHeaderList* page = t.page;
    setEnabled(page != nullptr);
    if (!page || !t.child)
        return;
    show(edTitle, QString::fromStdString(page->title));
    show(edFile, QString::fromStdString(page->fileName));
    // An encoding outside the list shows the first entry; the alignment is clamped to the three
    // entries 0 to 2.
    cbEncoding->setCurrentIndex(page->encoding >= 0 && page->encoding < cbEncoding->count() ? page->encoding : 0);
    cbAlign->setCurrentIndex(std::clamp(page->pageAlign, 0, 2));
    show(edPageW, QString::number(page->pageW));
    show(edPageH, QString::number(page->pageH));
    const PageHeaderList* master = page->masterPage;
    lbMaster->setText(master ? QString::fromStdString(master->title) : QString("None"));
    // A master page has no file of its own and no master.
    lbFile->setVisible(!page->master);
    edFile->setVisible(!page->master);
    lbMaster->setVisible(!page->master);
    lbMasterCaption->setVisible(!page->master);
}

// A text with no leading number keeps the page's current value: W "800" and H "abc" on a 640 x 480
// page give setPageSize(800, 480). setPageSize is called only if one of them changed.
void PropertyPageTab::writeSize()
{
    const PropertyTarget& t = target();
    if (!t.child || !t.page)
        return;
    edPageW->setModified(false);
    edPageH->setModified(false);
    const int w = leadingNumber(edPageW->text()).value_or(t.page->pageW);
    const int h = leadingNumber(edPageH->text()).value_or(t.page->pageH);
    if (w != t.page->pageW || h != t.page->pageH)
        t.child->setPageSize(w, h);
}

PropertyPageStyleTab::PropertyPageStyleTab(PropertyPalette& palette) : PropertyTab(palette, "Page Style")
{
    auto* col = new QVBoxLayout(this);
    auto* links = new QGroupBox("Hyperlink Styles");
    auto* form = new QFormLayout(links);
    // Each hyperlink combo is added to the group's form and writes the page settings when the user
    // picks an entry.
    auto combo = [&](QComboBox*& c, const char* name, const char* label) {
        c = new QComboBox;
        c->setObjectName(name);
        form->addRow(label, c);
        connect(c, &QComboBox::activated, this, [this] {
            if (writing())
                writePageSettings(palette_);
        });
    };
    combo(cbNormal, "cbNormal", "Normal:");
    combo(cbActive, "cbActive", "Active:");
    combo(cbVisited, "cbVisited", "Visited:");
    col->addWidget(links);
    auto* background = new QGroupBox("Background Image");
    auto* row = new QHBoxLayout(background);
    lbBackground = new QLabel;
    lbBackground->setObjectName("lbBackground");
    btBackground = new QPushButton("Background Image");
    btBackground->setObjectName("btBackground");
    btClear = new QPushButton("Clear");
    btClear->setObjectName("btClear");
    row->addWidget(lbBackground, 1);
    row->addWidget(btBackground);
    row->addWidget(btClear);
    col->addWidget(background);
    col->addStretch();
    connect(btBackground, &QPushButton::clicked, this, &PropertyPageStyleTab::chooseBackground);
    connect(btClear, &QPushButton::clicked, this, &PropertyPageStyleTab::clearBackground);
}

void PropertyPageStyleTab::fill(const PropertyTarget& t)
{
    const PageHeaderList* page = t.page;
    setEnabled(page != nullptr);
    if (!page || !t.child)
        return;
    // linkStyles slots 1, 3 and 5 hold the normal, active and visited styles; the other slots are
    // neither shown nor written here.
    fillStyleList(cbNormal, t.child->doc, page->linkStyles[1]);
    fillStyleList(cbActive, t.child->doc, page->linkStyles[3]);
    fillStyleList(cbVisited, t.child->doc, page->linkStyles[5]);
    lbBackground->setText(QFileInfo(QString::fromStdString(page->bgImage)).fileName());
}

void PropertyPageStyleTab::chooseBackground()
{
    // The target is copied so the page it names stays the same while the file dialog is open, even
    // if the palette's target changes; alive() then checks that the page still exists.
    const PropertyTarget t = target();
    if (!t.child || !t.page)
        return;
    FileQuestion q;
    q.parent = &palette_;
    q.caption = "Get Page Background Image";
    q.filter = "JPEG or GIFF file|*.jpg;*.jpeg;*.gif;*.giff";
    q.proposed = QString::fromStdString(t.page->bgImage);
    q.directory = QFileInfo(q.proposed).absolutePath();
    const FileAnswer a = dialogs().chooseFile(q);
    // An empty path means the dialog was cancelled.
    if (a.path.isEmpty() || !t.alive())
        return;
    // The import context is prepared from the document, its swap file and messenger; the import
    // runs inside editPage, so the page is marked only if bgImage or bgPictureID changed.
    ImportContext context;
    prepareImportContext(context, t.child->doc, t.child->swapFile.toStdString(), t.child->messenger());
    editPage(t, [&] { importBackground(context, a.path.toStdString(), *t.page); });
}

void PropertyPageStyleTab::clearBackground()
{
    // Clears the path and the picture id in one edit; a page without a background stays unchanged
    // and unmarked.
    editPage(target(), [this] {
        target().page->bgImage.clear();
        target().page->bgPictureID = 0;
    });
}

// Both tabs' widgets are written together, so it needs both tabs and a window with a page. The
// title and file flags are cleared first, so their watch hooks do not write the same text again.
void writePageSettings(PropertyPalette& palette)
{
    auto* page = palette.tab<PropertyPageTab>();
    auto* style = palette.tab<PropertyPageStyleTab>();
    const PropertyTarget& t = palette.target();
    if (!page || !style || !t.child || !t.page)
        return;
    page->edTitle->setModified(false);
    page->edFile->setModified(false);
    const Document& doc = t.child->doc;
    PageHeaderList& p = *t.page;
    editPage(t, [&] {
        p.title = page->edTitle->text().toStdString();
        // The file name is written only for a page that is not a master, whose file field fill
        // hides.
        if (!p.master)
            p.fileName = page->edFile->text().toStdString();
        p.encoding = page->cbEncoding->currentIndex();
        p.pageAlign = page->cbAlign->currentIndex();
        p.linkStyles[1] = chosenStyle(style->cbNormal, doc);
        p.linkStyles[3] = chosenStyle(style->cbActive, doc);
        p.linkStyles[5] = chosenStyle(style->cbVisited, doc);
    });
}

} // namespace brevora
