// Writes the example site: a master page with the site's header and navigation, and three
// pages that between them hold every kind of box, imported pictures, a tiled page
// background, a media file and named colours.
//
//   brevora-make-example OUT.bvd SOURCES SITE
//       imports the pictures and the menu from SOURCES (examples/site in the repository)
//       the way "Get Picture" and "Get Media" do, so the document refers to files that
//       exist with the times they have on this machine, and names SITE (created when
//       missing) as its site folder. The build runs it (target example-site).
//   brevora-make-example --write-sources SOURCES
//       draws the pictures and the menu that examples/site ships.
#include "imports/MediaImport.h"
#include "imports/PictureImport.h"
#include "model/Colours.h"
#include "model/Messenger.h"
#include "model/ObjectCreation.h"
#include "model/ObjectId.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "settings/Preferences.h"
#include "storage/DocumentFile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QRadialGradient>
#include <cstdio>
#include <cstring>

using namespace brevora;

namespace {

// Builder::add adds this to both coordinates of every box, so an x of 20 lands at 120.
constexpr int kMargin = 100; // boxes are placed in page-bitmap pixels

// Colours in the document's layout, 0x00BBGGRR.
constexpr Colour rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Holds the document being built and what its boxes need: preferences for creation defaults, the
// swap path and the import context. add makes every box; text, pictureBox and mediaBox build on
// it. failed records a failed import so that main does not save.
struct Builder {
    Document doc;
    Preferences prefs;
    std::string swap;

    template <class T>
    T& add(PageHeaderList& page, int x, int y, int w, int h)
    {
        // A fresh box of type T with the next object ID; its master flag follows the page it goes
        // on.
        auto o = std::make_unique<T>();
        o->objID = nextObjectID();
        o->onMaster = page.master;
        o->bBoxL = kMargin + x;
        o->bBoxT = kMargin + y;
        o->bBoxW = w;
        o->bBoxH = h;
        // The ordinal passed is the box's place on the page, counted before objectCount is raised:
        // the first box on an empty page gets 1. Defaults land after the geometry and before the
        // caller's own settings, so those settings win.
        applyCreationDefaults(*o, page.objectCount + 1, prefs);
        page.objectCount += 1;
        // The page takes ownership; the reference returned is the T just made, which stays valid
        // while the page holds it.
        return static_cast<T&>(*page.objects.append(std::move(o)));
    }

    GraphicTextBox& text(PageHeaderList& page, int x, int y, int w, int h, const std::string& s, int size,
                  Colour colour = kBlack, Colour bg = kNoColour)
    {
        // Text, size and colours are set after add, so they replace the creation defaults; the
        // background stays without colour unless one is given.
        auto& t = add<GraphicTextBox>(page, x, y, w, h);
        t.text = s;
        t.fontSize = size;
        t.textColor = colour;
        t.bgclr = bg;
        return t;
    }

    ImportContext imports;
    std::string sources; // the folder of the shipped files, ending in "/"
    bool failed = false;

    // A picture box filled by "Get Picture" from a shipped file.
    PictureBox& pictureBox(PageHeaderList& page, int x, int y, int w, int h, const std::string& file)
    {
        auto& p = add<PictureBox>(page, x, y, w, h);
        // A failed import is printed and marks the build failed, but the box is still returned so
        // that the caller can go on setting it up.
        if (!importPicture(imports, sources + file, p, kFirstProxyScale, true)) {
            std::fprintf(stderr, "brevora-make-example: could not import %s%s\n", sources.c_str(), file.c_str());
            failed = true;
        }
        return p;
    }

    // A media box filled by "Get Media".
    MediaBox& mediaBox(PageHeaderList& page, int x, int y, int w, int h, const std::string& file)
    {
        auto& m = add<MediaBox>(page, x, y, w, h);
        importMedia(imports, sources + file, m);
        return m;
    }
};

// 320 by 200 pixels: the home page's hero box of 360 by 220 scales it by 360/320 and 220/200.
QImage sunrise()
{
    QImage img(320, 200, QImage::Format_RGB32);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(40, 70, 160));
    sky.setColorAt(0.7, QColor(250, 170, 90));
    sky.setColorAt(1, QColor(250, 220, 140));
    g.fillRect(img.rect(), sky);
    QRadialGradient sun(160, 150, 60);
    sun.setColorAt(0, QColor(255, 250, 200));
    sun.setColorAt(1, QColor(255, 200, 60, 0));
    g.setBrush(sun);
    g.setPen(Qt::NoPen);
    g.drawEllipse(QPoint(160, 150), 60, 60);
    g.setBrush(QColor(40, 90, 60));
    g.drawPolygon(QPolygon({QPoint(0, 200), QPoint(0, 150), QPoint(80, 120), QPoint(170, 165), QPoint(250, 130),
                            QPoint(320, 160), QPoint(320, 200)}));
    return img;
}

// 160 by 60, the size of the logo box on the master page, so it shows unscaled.
QImage logo()
{
    // White is the transparent colour of the box that shows it.
    QImage img(160, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(230, 90, 40));
    g.setPen(Qt::NoPen);
    g.drawEllipse(6, 8, 44, 44);
    g.setPen(QColor(255, 236, 190));
    QFont f("Liberation Sans");
    f.setPixelSize(30);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(58, 0, 100, 60), Qt::AlignVCenter, "Tide");
    return img;
}

// A 40 by 40 tile with one diagonal line and a dot, used as the gallery's page background.
QImage tile()
{
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(QColor(246, 248, 252));
    QPainter g(&img);
    g.setPen(QColor(228, 234, 244));
    g.drawLine(0, 39, 39, 0);
    g.drawPoint(10, 10);
    return img;
}

// Bars stand on the baseline at y 130: bar i starts at x 15 + 30i, 20 wide with 10 between, and
// the first, 40 high, spans y 90 to 130.
QImage chart()
{
    QImage img(200, 140, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter g(&img);
    const int heights[] = {40, 70, 55, 100, 85, 120};
    for (int i = 0; i < 6; ++i)
        g.fillRect(15 + i * 30, 130 - heights[i], 20, heights[i], QColor::fromHsv(200 + i * 8, 160, 200));
    g.setPen(Qt::black);
    g.drawLine(10, 130, 195, 130);
    return img;
}

// The menu that the media boxes offer: one page of text.
bool writeMenu(const QString& path)
{
    // At 72 per inch the painter's units are points; an A5 page is about 420 by 595 of them, so
    // the 30 to 390 text columns fit.
    QPdfWriter pdf(path);
    pdf.setTitle("Tide Harbour Cafe - Menu");
    pdf.setCreator("Brevora example site");
    pdf.setPageSize(QPageSize(QPageSize::A5));
    pdf.setResolution(72);
    QPainter g(&pdf);
    // The painter is inactive when the PDF file could not be opened.
    if (!g.isActive())
        return false;
    QFont title("Liberation Serif");
    title.setPixelSize(24);
    title.setBold(true);
    g.setFont(title);
    g.drawText(QRect(30, 30, 360, 40), Qt::AlignLeft, "Tide Harbour Cafe");
    QFont body("Liberation Sans");
    body.setPixelSize(13);
    g.setFont(body);
    const char* dishes[][2] = {{"Espresso", "2.20"},       {"Cappuccino", "2.90"},   {"Fish soup", "7.50"},
                               {"Catch of the day", "14.00"}, {"Apple cake", "3.80"}};
    // Rows start at 90 and step 26, so the fifth dish sits at 194.
    int y = 90;
    for (const auto& d : dishes) {
        g.drawText(QRect(30, y, 260, 20), Qt::AlignLeft, d[0]);
        g.drawText(QRect(290, y, 80, 20), Qt::AlignRight, d[1]);
        y += 26;
    }
    return true;
}

// Draws the files that examples/site ships.
int writeSources(const QString& folder)
{
    QDir dir(folder);
    // Both folders are made first; a failure here or in any save below gives exit status 1.
    if (!dir.mkpath("pictures") || !dir.mkpath("media"))
        return 1;
    const std::pair<const char*, QImage> pictures[] = {
        {"pictures/sunrise.png", sunrise()}, {"pictures/logo.png", logo()},
        {"pictures/tile.png", tile()},       {"pictures/chart.png", chart()}};
    for (const auto& [name, image] : pictures)
        if (!image.save(dir.filePath(name), "PNG"))
            return 1;
    return writeMenu(dir.filePath("media/menu.pdf")) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen, so the program runs with no display; a platform already set in the environment is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A GUI application is needed for QPainter, fonts and QPdfWriter, even offscreen.
    QGuiApplication app(argc, argv);
    // The source-writing form is checked first, so its three arguments do not fall into the usage
    // error below.
    if (argc == 3 && std::strcmp(argv[1], "--write-sources") == 0)
        return writeSources(QString::fromLocal8Bit(argv[2]));
    if (argc != 4) {
        std::fprintf(stderr, "usage: brevora-make-example OUT.bvd SOURCES SITE\n"
                             "       brevora-make-example --write-sources SOURCES\n");
        return 2;
    }
    // All three paths are made absolute against the current folder; the site path goes into the
    // document's settings as it is.
    const QString out = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString sources = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const QString site = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
    // The folder for OUT and the site folder are created when missing; a failure here shows up
    // later, when the save fails.
    QDir().mkpath(QFileInfo(out).absolutePath());
    QDir().mkpath(site);

    Builder b;
    b.doc.settings.pageW = 800;
    b.doc.settings.pageH = 600;
    b.doc.settings.guidesShow = true;
    b.doc.settings.rulersShow = true;
    b.doc.settings.siteFolder = site.toStdString();
    // A new swap file under the system temporary folder; the import context and the save both use
    // it, and it is removed at the end whether or not the save worked.
    b.swap = DocumentFile::newSwapPath(QDir::tempPath().toStdString());
    b.sources = sources.toStdString() + "/";
    StreamMessenger ui;
    // Must run before any pictureBox, mediaBox or importBackground call, which all go through this
    // context.
    prepareImportContext(b.imports, b.doc, b.swap, ui);

    // Colours take their RefIDs from the clock; a pause between them keeps them apart, as
    // the time between a user's clicks does.
    const std::pair<const char*, Colour> colours[] = {
        {"Tide Blue", rgb(30, 50, 110)}, {"Sunset", rgb(230, 90, 40)}, {"Mist", rgb(236, 241, 248)}};
    for (const auto& [name, value] : colours) {
        nextObjectID();
        addColour(b.doc, name, value, ui);
    }

    // The master page: header band, logo, navigation links and guides.
    PageHeaderList& master = *addPage(b.doc, true, b.prefs, std::string("Site Master"));
    // The header band is an empty text box drawn only by its background, locked.
    auto& band = b.text(master, 0, 0, 800, 80, "", 12, kBlack, rgb(30, 50, 110));
    band.locked = true;
    auto& logoBox = b.pictureBox(master, 20, 10, 160, 60, "pictures/logo.png");
    logoBox.transparentColor = kWhite;
    logoBox.bgclr = kNoColour;
    logoBox.expformat = kExportGIF; // transparent on the page too: white at its corner
    logoBox.transpix = PointXY{0, 0};
    logoBox.href = "#RefID";
    const char* nav[] = {"Home", "Gallery", "Contact"};
    for (int i = 0; i < 3; ++i) {
        auto& link = b.text(master, 480 + i * 100, 28, 90, 24, nav[i], 12, kWhite);
        link.bold = true;
        link.align = kAlignCentre;
    }
    auto& rule = b.add<LineBox>(master, 0, 560, 800, 2);
    rule.lineWidth = 2;
    rule.bgclr = rgb(230, 90, 40);
    b.text(master, 20, 570, 500, 20, "(c) Tide Harbour Cafe - an example site made with Brevora", 8, rgb(90, 90, 90));
    // add offsets both coordinates by the margin; each guide then keeps the margin only on its own
    // axis: the vertical one at x 120 from y 0, the horizontal one at y 200 from x 0.
    auto& left = b.add<Guide>(master, 20, 0, 2, 800);
    left.orientation = kGuideVertical;
    left.bBoxL = kMargin + 20;
    left.bBoxT = 0;
    auto& top = b.add<Guide>(master, 0, 100, 1000, 2);
    top.orientation = kGuideHorizontal;
    top.bBoxL = 0;
    top.bBoxT = kMargin + 100;

    // Home: a picture, graphic text, an HTML box, a table and a media box.
    PageHeaderList& home = *addPage(b.doc, false, b.prefs, std::string("index"));
    home.title = "Home";
    home.bgColor = rgb(236, 241, 248);
    // The last colour added, the one whose value matches this background, gives the RefID; 1 is
    // used when the list is empty.
    home.bgColorRefID = b.doc.colours.tail() ? b.doc.colours.tail()->refID : 1;
    // After applying the master, the page's link to it is set by hand, by ID and by pointer; the
    // gallery and contact pages repeat the same three steps.
    applyMasterPage(b.doc, master, home);
    home.masterPageID = master.pageID;
    home.masterPage = &master;
    auto& hero = b.pictureBox(home, 20, 100, 360, 220, "pictures/sunrise.png");
    // Scales the 320 by 200 picture up to fill the 360 by 220 box.
    hero.scaleX = 360.0 / 320.0;
    hero.scaleY = 220.0 / 200.0;
    hero.brdsize = 3;
    hero.brdclr = rgb(30, 50, 110);
    auto& welcome = b.text(home, 400, 100, 380, 60, "Welcome to the Tide Harbour Cafe", 20, rgb(30, 50, 110));
    welcome.bold = true;
    welcome.expformat = kExportGIF; // the heading is published as a picture in its own font
    b.text(home, 400, 165, 380, 90,
           "Fresh coffee, fish from the morning boats and a table by the water. Open every day from seven "
           "until the last ferry leaves.",
           11);
    auto& html = b.add<HtmlTextBox>(home, 400, 260, 380, 130);
    html.bgclr = kWhite;
    html.brdsize = 1;
    html.brdclr = rgb(180, 190, 210);
    // The page takes the body's content only, so the look is set on a block inside it.
    html.html = "<html><head></head><body><div style=\"padding:6px;font-family:Arial;font-size:13px\">"
                "<h3 style=\"margin:0 0 4px 0;color:#1E326E\">This week</h3><ul style=\"margin:0\">"
                "<li><b>Monday</b>: harbour walk at ten</li><li><b>Thursday</b>: jazz on the terrace</li>"
                "<li><b>Sunday</b>: <a href=\"#\">brunch menu</a></li></ul></div></body></html>";
    auto& table = b.add<TableBox>(home, 20, 340, 360, 120);
    table.rows = 2;
    table.columns = 2;
    table.borderWidth = 1;
    // One cell per row and column, 2 by 2; cell i goes to row i/2, column i%2, so cell 3 is at row
    // 1, column 1, offset 180 by 60 inside the table.
    table.cells.resize(4);
    const char* cellText[] = {"Espresso", "2.20", "Fish soup", "7.50"};
    for (int i = 0; i < 4; ++i) {
        TableCell& cell = table.cells[std::size_t(i)];
        cell.row = i / 2;
        cell.column = i % 2;
        cell.bBoxL = (i % 2) * 180;
        cell.bBoxT = (i / 2) * 60;
        cell.bBoxW = 180;
        cell.bBoxH = 60;
        cell.bgclr = kNoColour;
        cell.text.text = cellText[i];
        cell.text.fontSize = 12;
        cell.text.bgclr = kNoColour;
        cell.picture.bgclr = kNoColour;
    }
    auto& menu = b.mediaBox(home, 400, 410, 380, 24, "media/menu.pdf");
    menu.mediaType = kMediaDownload;
    menu.caption = "Download our menu (PDF)";
    // Lies over the hero picture (20,100 to 380,320), so part of the photo links to the gallery.
    auto& map = b.add<HotSpot>(home, 40, 120, 120, 80);
    map.href = "gallery.html";

    // Gallery: pictures rotated, blended, scaled and moved inside their boxes.
    PageHeaderList& gallery = *addPage(b.doc, false, b.prefs, std::string("gallery"));
    gallery.title = "Gallery";
    applyMasterPage(b.doc, master, gallery);
    gallery.masterPageID = master.pageID;
    gallery.masterPage = &master;
    // A failed background import stops the save, as a failed picture import does.
    if (!importBackground(b.imports, b.sources + "pictures/tile.png", gallery))
        b.failed = true;
    b.text(gallery, 20, 100, 400, 40, "Gallery", 24, rgb(30, 50, 110)).bold = true;
    auto& tilted = b.pictureBox(gallery, 40, 160, 240, 160, "pictures/sunrise.png");
    tilted.rotation = 8;
    // The rotated photo is also drawn at three quarters of its size inside its 240 by 160 box.
    tilted.scaleX = tilted.scaleY = 0.75;
    auto& faded = b.pictureBox(gallery, 300, 160, 240, 160, "pictures/sunrise.png");
    faded.opacity = 50;
    // The half-transparent copy is shifted 40 left and 20 up inside its box.
    faded.offsetX = -40;
    faded.offsetY = -20;
    auto& stats = b.pictureBox(gallery, 560, 160, 200, 140, "pictures/chart.png");
    stats.brdsize = 1;
    b.add<PictureBox>(gallery, 40, 360, 200, 150); // an empty box waiting for its picture
    auto& dynamic = b.add<PictureBox>(gallery, 280, 360, 200, 150);
    // A picture box with dynamic content in place of an imported picture.
    dynamic.dynContent = "<%= photo_of_the_day %>";
    auto& caption = b.text(gallery, 520, 360, 240, 150,
                           "Half-transparent boxes let the page show through; the tilted photo is turned "
                           "by eight degrees.",
                           11, kBlack, rgb(255, 255, 255));
    caption.opacity = 70;
    caption.brdsize = 2;
    caption.brdclr = rgb(230, 90, 40);

    // Contact: every form control.
    PageHeaderList& contact = *addPage(b.doc, false, b.prefs, std::string("contact"));
    contact.title = "Contact";
    applyMasterPage(b.doc, master, contact);
    contact.masterPageID = master.pageID;
    contact.masterPage = &master;
    contact.formAction = "mailto:hello@example.org";
    contact.formMethod = kFormPost;
    b.text(contact, 20, 100, 400, 40, "Book a table", 24, rgb(30, 50, 110)).bold = true;
    b.text(contact, 20, 150, 120, 24, "Name", 11);
    auto& name = b.add<FormTextField>(contact, 140, 150, 260, 24);
    name.value = "Your name";
    b.text(contact, 20, 185, 120, 24, "Day", 11);
    auto& day = b.add<FormList>(contact, 140, 185, 160, 22);
    day.size = 1;
    day.items = {"Monday=mon", "Tuesday=tue", "Saturday=sat"};
    auto& seats = b.add<FormList>(contact, 320, 185, 80, 70);
    seats.size = 3;
    seats.items = {"2=2", "4=4", "6=6"};
    auto& terrace = b.add<FormCheckBox>(contact, 140, 265, 200, 20);
    terrace.text = "Table on the terrace";
    terrace.selected = true;
    auto& lunch = b.add<FormCheckBox>(contact, 140, 290, 120, 20);
    // Creation defaults are applied again, with ordinals 1 and 2 and the extra flag, over those
    // that add gave these two check boxes.
    applyCreationDefaults(lunch, 1, b.prefs, true);
    lunch.text = "Lunch";
    lunch.selected = true;
    auto& dinner = b.add<FormCheckBox>(contact, 270, 290, 120, 20);
    applyCreationDefaults(dinner, 2, b.prefs, true);
    dinner.text = "Dinner";
    auto& note = b.add<FormTextArea>(contact, 140, 320, 260, 90);
    note.text = "Anything we should know?";
    auto& send = b.add<FormButton>(contact, 140, 425, 90, 26);
    send.buttonType = kButtonSubmit;
    auto& reset = b.add<FormButton>(contact, 240, 425, 90, 26);
    reset.buttonType = kButtonReset;
    auto& call = b.add<FormButton>(contact, 340, 425, 120, 26);
    call.value = "Call us";
    call.buttonType = kButtonButton;
    auto& pdf = b.mediaBox(contact, 460, 150, 300, 60, "media/menu.pdf");
    pdf.mediaType = kMediaPDF;
    auto& mapLink = b.pictureBox(contact, 460, 230, 300, 180, "pictures/chart.png");
    mapLink.href = "http://example.org/map";
    mapLink.scaleX = 1.5;
    mapLink.scaleY = 1.25;

    // The document opens on the home page.
    b.doc.settings.activePage = home.pageNumber;
    // Links are resolved once every page and box exists, before the save.
    resolveLinks(b.doc);
    DocumentFile file(ui);
    // The save is skipped when any import failed.
    const bool ok = !b.failed && file.save(out.toStdString(), b.doc, b.swap);
    // The swap file goes whether or not the save worked.
    QFile::remove(QString::fromStdString(b.swap));
    if (!ok) {
        std::fprintf(stderr, "brevora-make-example: could not write %s\n", qPrintable(out));
        return 1;
    }
    // On success, the absolute path of the written document goes to standard output.
    std::printf("%s\n", qPrintable(out));
    return 0;
}
