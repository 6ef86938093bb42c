// The "Media" tab: a media box's file and type, the link text of a download and the
// options of an Acrobat PDF.
#include "builder/notation/GeneratedNames.h"
#include "imports/MediaImport.h"
#include "model/PageObjects.h"
#include "shell/palettes/PropertyTabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace brevora {

namespace {

// The types whose link text (the box's caption) the tab shows and writes.
bool showsLinkText(int type) { return type == kMediaDownload || type == kMediaMP3 || type == kMediaPDF; }

} // namespace

PropertyMediaTab::PropertyMediaTab(PropertyPalette& palette) : PropertyTab(palette, "Media")
{
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lbMediaFile = new QLabel;
    lbMediaFile->setObjectName("lbMediaFile");
    form->addRow("Media File:", lbMediaFile);
    cbMediaType = new QComboBox;
    cbMediaType->setObjectName("cbMediaType");
    // One entry per media type from 0 through kMediaDirector, so a combo index equals the stored
    // mediaType value.
    for (std::int32_t type = 0; type <= kMediaDirector; ++type)
        cbMediaType->addItem(mediaTypeName(type));
    form->addRow("Media Type", cbMediaType);
    edDownload = new QLineEdit;
    edDownload->setObjectName("edDownload");
    lbDownload = new QLabel("Download Link Text:");
    lbDownload->setBuddy(edDownload);
    form->addRow(lbDownload, edDownload);
    col->addLayout(form);
    gbPDF = new QGroupBox("Acrobat PDF");
    gbPDF->setObjectName("gbPDF");
    auto* pdf = new QFormLayout(gbPDF);
    edShowPage = new QLineEdit;
    edShowPage->setObjectName("edShowPage");
    pdf->addRow("Show Page:", edShowPage);
    edDestination = new QLineEdit;
    edDestination->setObjectName("edDestination");
    pdf->addRow("Destination:", edDestination);
    cbShowToolbar = new QCheckBox("Show Toolbar");
    cbShowScrollbars = new QCheckBox("Show Scrollbars");
    cbShowThumbnails = new QCheckBox("Show Thumbnails");
    cbTransparent = new QCheckBox("Transparent Background");
    for (QCheckBox* c : {cbShowToolbar, cbShowScrollbars, cbShowThumbnails, cbTransparent})
        pdf->addRow(c);
    col->addWidget(gbPDF);
    col->addStretch();

    // Combo and check box changes write only while writing() is true, so fill's own
    // setCurrentIndex and setChecked calls are not written back; the line edits write through
    // watch.
    auto changed = [this] {
        if (writing())
            write();
    };
    connect(cbMediaType, &QComboBox::activated, this, changed);
    for (QCheckBox* c : {cbShowToolbar, cbShowScrollbars, cbShowThumbnails, cbTransparent})
        connect(c, &QCheckBox::toggled, this, changed);
    for (QLineEdit* e : {edDownload, edShowPage, edDestination})
        watch(e, [this] { write(); });
}

// The link text field shows only for download, MP3 and PDF, and is cleared for other types, so no
// hidden text stays in it; the PDF group shows only for PDF.
void PropertyMediaTab::showType(int type)
{
    lbDownload->setVisible(showsLinkText(type));
    edDownload->setVisible(showsLinkText(type));
    if (!showsLinkText(type))
        edDownload->clear();
    gbPDF->setVisible(type == kMediaPDF);
}

void PropertyMediaTab::fill(const PropertyTarget& t)
{
    const auto* media = as<MediaBox>(t.box);
    setEnabled(media != nullptr);
    if (!media)
        return;
    lbMediaFile->setText(QString::fromStdString(fileNameOf(media->mediaFile)));
    // An out-of-range stored type is shown clamped: -1 shows type 0, and a type past the list
    // shows the last entry. Only the display is clamped; the value is stored again only when write
    // runs.
    const int type = std::clamp(media->mediaType, 0, cbMediaType->count() - 1);
    cbMediaType->setCurrentIndex(type);
    show(edDownload, QString::fromStdString(media->caption));
    // Slots 0 to 5 of params hold the PDF options as text: thumbnails use "bookmarks" or "none",
    // the other check boxes "true" or "false".
    show(edShowPage, QString::fromStdString(media->params[0]));
    show(edDestination, QString::fromStdString(media->params[1]));
    cbShowToolbar->setChecked(media->params[2] == "true");
    cbShowScrollbars->setChecked(media->params[3] == "true");
    cbShowThumbnails->setChecked(media->params[4] == "bookmarks");
    cbTransparent->setChecked(media->params[5] == "true");
    showType(type);
}

void PropertyMediaTab::write()
{
    const PropertyTarget& t = target();
    auto* media = as<MediaBox>(t.box);
    if (!media)
        return;
    for (QLineEdit* e : {edDownload, edShowPage, edDestination})
        e->setModified(false);
    const int type = cbMediaType->currentIndex();
    // The fields are shown or hidden for the chosen type before anything is stored, so edDownload
    // is already cleared when a type without link text is picked.
    showType(type);
    auto yes = [](const QCheckBox* c, const char* on, const char* off) { return std::string(c->isChecked() ? on : off); };
    editTarget(t, [&](EditSession::Edit&) {
        media->mediaType = type;
        // The options are reset first, so a type other than PDF stores none of them, and switching
        // away from PDF drops them.
        media->params = {};
        // For types without link text the caption is left as it was.
        if (showsLinkText(type))
            media->caption = edDownload->text().toStdString();
        if (type == kMediaPDF) {
            media->params[0] = edShowPage->text().toStdString();
            media->params[1] = edDestination->text().toStdString();
            media->params[2] = yes(cbShowToolbar, "true", "false");
            media->params[3] = yes(cbShowScrollbars, "true", "false");
            media->params[4] = yes(cbShowThumbnails, "bookmarks", "none");
            media->params[5] = yes(cbTransparent, "true", "false");
        }
    });
}

} // namespace brevora
