// The "Build Settings" tab: how a box is published ("HTML", "JPEG", "GIF") and the JPEG and
// GIF options of picture boxes, cell pictures and graphic text boxes.
#include "model/PageObjects.h"
#include "model/Arrange.h"
#include "shell/palettes/PropertyGeometry.h"
#include "shell/palettes/PropertyTabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace brevora {

namespace {

// An edit with a track bar that only writes its position into the edit.
QWidget* editWithTrack(QLineEdit*& edit, QSlider*& track, const char* name, int lo, int hi)
{
    // The new edit and slider are handed back through the reference parameters, which is how the
    // constructor's members get set. Their object names are "ed" and "tb" plus the name, for
    // example "edQuality" and "tbQuality". The slider takes all the spare width, and the edit
    // stays 48 pixels wide.
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit;
    edit->setObjectName(QString("ed") + name);
    edit->setAccessibleName(name);
    edit->setFixedWidth(48);
    track = new QSlider(Qt::Horizontal);
    track->setObjectName(QString("tb") + name);
    track->setRange(lo, hi);
    track->setAccessibleName(name);
    row->addWidget(edit);
    row->addWidget(track, 1);
    return w;
}

// The export settings of the target: a picture's, a text box's, or none.
PictureExportSettings* exportSettings(const PropertyTarget& t)
{
    // A picture is checked first, and the box is tested for a GraphicTextBox only when there is
    // none. Any other box gives null, which disables the option groups in fill and ends write
    // after the format is stored.
    if (PictureBox* p = t.picture())
        return &p->exportSettings;
    if (GraphicTextBox* text = as<GraphicTextBox>(t.box))
        return &text->exportSettings;
    return nullptr;
}

// The object whose "Export As" the tab shows: the cell's picture stands in for the table.
PageObjectBase* exported(const PropertyTarget& t)
{
    // With a cell selected, expformat is read and written on the cell's picture rather than on
    // t.box.
    if (t.cell)
        return &t.cell->picture;
    return t.box;
}

} // namespace

PropertyBuildTab::PropertyBuildTab(PropertyPalette& palette) : PropertyTab(palette, "Build Settings")
{
    auto* col = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    cbExportAs = new QComboBox;
    cbExportAs->setObjectName("cbExportAs");
    // The combo index is stored unchanged as expformat and compared with the kExport constants, so
    // the item order must follow those values.
    cbExportAs->addItems({"HTML", "JPEG", "GIF"});
    top->addRow("Export As", cbExportAs);
    col->addLayout(top);
    cbPassThrough = new QCheckBox("Pass-through");
    cbPassThrough->setObjectName("cbPassThrough");
    cbBilinear = new QCheckBox("Bilinear Scaling");
    cbBilinear->setObjectName("cbBilinear");
    col->addWidget(cbPassThrough);
    col->addWidget(cbBilinear);

    gbJPEG = new QGroupBox("JPEG Options");
    gbJPEG->setObjectName("gbJPEG");
    auto* jpeg = new QFormLayout(gbJPEG);
    // The slider's range 0..100 is the same range write clamps the typed quality to.
    jpeg->addRow("Quality", editWithTrack(edQuality, tbQuality, "Quality", 0, 100));
    cbProgressive = new QCheckBox("Progressive");
    jpeg->addRow(cbProgressive);
    col->addWidget(gbJPEG);

    gbGIF = new QGroupBox("GIF Options");
    gbGIF->setObjectName("gbGIF");
    auto* gif = new QFormLayout(gbGIF);
    // The range 1..256 is the same range write clamps the typed color count to.
    gif->addRow("Colors:", editWithTrack(edColors, tbColors, "Colors", 1, 256));
    cbDither = new QComboBox;
    // The nine entries match the clamp to 0..8 in fill. The index is stored as gifDither, so
    // reordering them changes what stored values mean.
    cbDither->addItems({"Nearest color", "Floyd Steinberg Diffusion", "Stucki Diffusion", "Sierra Diffusion",
                        "Jarvis, Judice & Ninke Diffusion", "Stevenson & Arche Diffusion",
                        "Burkes Error Diffusion", "Ordered", "None"});
    gif->addRow("Dither Mode", cbDither);
    cbPalette = new QComboBox;
    cbPalette->addItems({"Adaptive", "Windows 256", "Web 216"});
    gif->addRow("Palette", cbPalette);
    cbCompression = new QComboBox;
    cbCompression->addItems({"LZW", "RLE"});
    gif->addRow("Compression", cbCompression);
    col->addWidget(gbGIF);
    col->addStretch();

    // The writing() test keeps values that fill sets from being written back. QCheckBox::toggled
    // fires on setChecked and QSlider::valueChanged fires on setValue, both of which fill calls.
    auto changed = [this] {
        if (writing())
            write();
    };
    // QComboBox::activated fires only on a user's choice, not on setCurrentIndex.
    connect(cbExportAs, &QComboBox::activated, this, changed);
    for (QCheckBox* c : {cbPassThrough, cbBilinear, cbProgressive})
        connect(c, &QCheckBox::toggled, this, changed);
    for (QComboBox* c : {cbDither, cbPalette, cbCompression})
        connect(c, &QComboBox::activated, this, changed);
    // A track bar writes its position into its edit; the edit's change writes the value.
    connect(tbQuality, &QSlider::valueChanged, this, [this, changed](int v) {
        edQuality->setText(QString::number(v));
        changed();
    });
    connect(tbColors, &QSlider::valueChanged, this, [this, changed](int v) {
        edColors->setText(QString::number(v));
        changed();
    });
    // The edits call write() directly, without the writing() test the other controls go through.
    watch(edQuality, [this] { write(); });
    watch(edColors, [this] { write(); });
}

// Only the group of the chosen format shows, so HTML shows neither group. Bilinear scaling is
// offered only for the picture formats.
void PropertyBuildTab::showFormat(int format)
{
    gbJPEG->setVisible(format == kExportJPEG);
    gbGIF->setVisible(format == kExportGIF);
    cbBilinear->setEnabled(format != kExportHTML);
}

void PropertyBuildTab::fill(const PropertyTarget& t)
{
    const PageObjectBase* o = exported(t);
    setEnabled(o != nullptr);
    if (!o)
        return;
    // The combo shows a clamped index, while showFormat gets the stored value as it is.
    cbExportAs->setCurrentIndex(std::clamp(o->expformat, 0, 2));
    showFormat(o->expformat);
    const PictureBox* p = t.picture();
    // Pass-through is offered only for a picture box itself, not for a cell's picture.
    cbPassThrough->setVisible(p && !t.cell);
    cbPassThrough->setChecked(p && p->passThrough);
    cbBilinear->setChecked(p && p->bilinear);
    const PictureExportSettings* s = exportSettings(t);
    // When the target has no settings, a default-constructed PictureExportSettings fills the
    // fields. The groups are then disabled further down.
    const PictureExportSettings none;
    const PictureExportSettings& e = s ? *s : none;
    show(edQuality, QString::number(e.jpegQuality));
    tbQuality->setValue(e.jpegQuality);
    cbProgressive->setChecked(e.jpegProgressive);
    show(edColors, QString::number(e.gifColors));
    tbColors->setValue(e.gifColors);
    cbDither->setCurrentIndex(std::clamp(e.gifDither, 0, 8));
    cbPalette->setCurrentIndex(std::clamp(e.gifPalette, 0, 2));
    cbCompression->setCurrentIndex(std::clamp(e.gifCompression, 0, 1));
    gbJPEG->setEnabled(s != nullptr);
    gbGIF->setEnabled(s != nullptr);
}

void PropertyBuildTab::write()
{
    const PropertyTarget& t = target();
    PageObjectBase* o = exported(t);
    if (!o)
        return;
    // Both edits are read below whichever control changed, so both modified flags are cleared.
    edQuality->setModified(false);
    edColors->setModified(false);
    const int format = cbExportAs->currentIndex();
    PictureBox* p = t.picture();
    // Pass-through that changes the picture's placement takes an undo step first.
    const bool passThrough = p && !t.cell && cbPassThrough->isChecked();
    // The trial runs on a copy, so the picture is not moved before editTarget starts. Its result
    // becomes editTarget's last argument.
    bool placing = false;
    if (passThrough) {
        PictureBox trial = *p;
        placing = placeForPassThrough(trial);
    }
    editTarget(t, [&](EditSession::Edit&) {
        o->expformat = format;
        if (p) {
            p->bilinear = cbBilinear->isChecked();
            // A cell's picture keeps its passThrough flag unchanged.
            if (!t.cell)
                p->passThrough = passThrough;
            if (passThrough)
                placeForPassThrough(*p);
        }
        PictureExportSettings* s = exportSettings(t);
        if (!s)
            return;
        // Only the chosen format's options are stored, and the other format's values stay as they
        // were.
        if (format == kExportGIF) {
            // Text without a number stores 256. For example, "300" stores 256 and "0" stores 1.
            s->gifColors = std::clamp(leadingNumber(edColors->text()).value_or(256), 1, 256);
            s->gifDither = cbDither->currentIndex();
            s->gifPalette = cbPalette->currentIndex();
            s->gifCompression = cbCompression->currentIndex();
        } else if (format == kExportJPEG) {
            // Text without a number stores 100. For example, "150" stores 100.
            s->jpegQuality = std::clamp(leadingNumber(edQuality->text()).value_or(100), 0, 100);
            s->jpegProgressive = cbProgressive->isChecked();
        }
    }, placing);
    // Called after the edit, so the groups follow the format just stored.
    showFormat(format);
}

} // namespace brevora
