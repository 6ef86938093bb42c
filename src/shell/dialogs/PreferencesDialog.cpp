/*
 * Builds the Preferences dialog's four tabs of controls and copies a Preferences record into them
 * and back. The constructor creates every control and keeps it in a public member. loadFrom then
 * puts stored values into the controls, clamping each combo index to that combo's range and
 * falling back to a listed item when a font or size is not offered. storeInto reads the controls
 * back and stores a fixed default for any edit whose text is not a whole number. encodingLabels
 * and screenFonts supply the item lists that this loading and storing depend on.
 */
#include "shell/dialogs/PreferencesDialog.h"

#include "builder/notation/PageEncodings.h"
#include "model/TextContent.h"
#include "settings/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <set>

namespace brevora {

// Each label's position in the result is its encoding index, and that index is what cbEncoding's
// current index stands for in loadFrom and storeInto.
QStringList encodingLabels()
{
    QStringList labels;
    const PageEncodings encodings;
    for (const std::string& label : encodings.labels())
        labels << QString::fromStdString(label);
    return labels;
}

QStringList screenFonts()
{
    // The std::set sorts the names by QString comparison and drops duplicates, so a family that is
    // both installed and added below appears once.
    std::set<QString> names;
    for (const QString& f : QFontDatabase::families())
        names.insert(f);
    // The Windows families documents name, where a metric-compatible font stands in.
    for (const char* family : {"Arial", "Times New Roman", "Courier New"})
        if (systemFonts().has(family))
            names.insert(family);
    names.insert("Arial");
    return QStringList(names.begin(), names.end());
}

namespace {

// Makes a combo with the given items and no parent; adding it to a form or layout later gives it
// one, so each widget made here ends up owned by the dialog.
QComboBox* choices(const QStringList& items)
{
    auto* c = new QComboBox;
    c->addItems(items);
    return c;
}

// The number in the edit, or the fallback when it is not a number.
int numberOr(const QLineEdit* e, int fallback)
{
    bool ok = false;
    // Only surrounding spaces are trimmed; anything else that is not a whole int fails. " 12 "
    // gives 12, while "12px", "1.5", an empty edit or a number beyond int range give the fallback,
    // and "-3" gives -3.
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// An edit with a track bar that writes its position into it.
QWidget* editWithTrack(QLineEdit*& edit, QSlider*& track, int lo, int hi, const QString& name)
{
    // The edit and the slider go back to the caller through the reference arguments, and the
    // returned row widget holds both.
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit;
    edit->setFixedWidth(60);
    track = new QSlider(Qt::Horizontal);
    track->setRange(lo, hi);
    edit->setAccessibleName(name);
    track->setAccessibleName(name);
    row->addWidget(edit);
    row->addWidget(track);
    // The lambda keeps the edit's pointer value and uses the edit as the connection's context, so
    // the link ends when the edit is destroyed. It runs one way only, from slider to edit: typing
    // in the edit does not move the slider.
    QLineEdit* e = edit;
    QObject::connect(track, &QSlider::valueChanged, e, [e](int v) { e->setText(QString::number(v)); });
    return w;
}

// These are the preset sizes. cbFontSize is editable, so other sizes can be typed, and "12" here
// is the size loadFrom falls back to.
const QStringList kFontSizes = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};

} // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPreferences");
    setWindowTitle("Preferences");
    auto* col = new QVBoxLayout(this);
    pages = new QTabWidget;
    col->addWidget(pages);

    // Application
    auto* app = new QWidget;
    auto* appForm = new QFormLayout(app);
    edPageW = new QLineEdit;
    edPageH = new QLineEdit;
    appForm->addRow("Default page width:", edPageW);
    appForm->addRow("Default page height:", edPageH);
    cbBackups = new QCheckBox("Make Backups");
    cbToolTips = new QCheckBox("Show Tool Tips");
    appForm->addRow(cbBackups);
    appForm->addRow(cbToolTips);
    edNudge = new QLineEdit;
    edPasteboard = new QLineEdit;
    appForm->addRow("Nudge Amount:", edNudge);
    appForm->addRow("Pasteboard width:", edPasteboard);
    cbAfterDrawPic = choices({"Activate Content Tool", "Activate Move Tool"});
    cbAfterDrawPic->setCurrentIndex(0);
    appForm->addRow("After adding picture box:", cbAfterDrawPic);
    cbWelcome = new QCheckBox("Show Welcome Dialog Box at Start-Up");
    appForm->addRow(cbWelcome);
    pages->addTab(app, "Application");

    // Text Box
    auto* text = new QWidget;
    auto* textForm = new QFormLayout(text);
    cbTxtPublish = choices({"HTML", "GIFF", "JPG", "PNG"});
    textForm->addRow("Default textbox publish:", cbTxtPublish);
    auto* font = new QGroupBox("Font");
    auto* fontForm = new QFormLayout(font);
    cbFontName = choices(screenFonts());
    cbFontSize = choices(kFontSizes);
    cbFontSize->setEditable(true);
    cbFontUnit = choices({"Points", "Pixels"});
    cbFontColor = choices({"Black", "White"});
    fontForm->addRow("Name", cbFontName);
    fontForm->addRow("Size", cbFontSize);
    fontForm->addRow("Unit", cbFontUnit);
    fontForm->addRow("Color", cbFontColor);
    textForm->addRow(font);
    pages->addTab(text, "Text Box");

    // Pages
    auto* pg = new QWidget;
    auto* pgForm = new QFormLayout(pg);
    cbEncoding = choices(encodingLabels());
    edExt = new QLineEdit;
    cbCssWriteMode = choices({"Inline", "in Header", "in External CSS file"});
    cbASPX = new QCheckBox("Publish controls as ASP.NET controls when page extension is .ASPX");
    cbAutoAlt = choices({"Off", "On"});
    pgForm->addRow("Default encoding:", cbEncoding);
    pgForm->addRow("Default page extension:", edExt);
    pgForm->addRow("Write CSS Attributes:", cbCssWriteMode);
    pgForm->addRow(cbASPX);
    pgForm->addRow("Automatic Alt Text:", cbAutoAlt);
    pages->addTab(pg, "Pages");

    // Picture Box
    auto* pic = new QWidget;
    auto* picCol = new QVBoxLayout(pic);
    auto* gif = new QGroupBox("GIF");
    auto* gifForm = new QFormLayout(gif);
    // GIF colours run from 1 to 256 and JPEG quality from 0 to 100, the same ranges loadFrom
    // clamps the sliders to.
    gifForm->addRow("Colors:", editWithTrack(edGifColors, tbGifColors, 1, 256, "GIF Colors"));
    cbGifPalette = choices({"Adaptive", "Windows 256", "Web 216"});
    cbGifDither = choices({"Nearest color", "Floyd Steinberg Diffusion", "Stucki Diffusion",
                           "Sierra Diffusion", "Jarvis, Judice & Ninke Diffusion",
                           "Stevenson & Arche Diffusion", "Burkes Error Diffusion", "Ordered", "None"});
    cbGifCompression = choices({"LZW", "RLE"});
    gifForm->addRow("Palette", cbGifPalette);
    gifForm->addRow("Dither Mode", cbGifDither);
    gifForm->addRow("Compression", cbGifCompression);
    auto* jpg = new QGroupBox("JPEG");
    auto* jpgForm = new QFormLayout(jpg);
    jpgForm->addRow("Quality", editWithTrack(edJpgQuality, tbJpgQuality, 0, 100, "JPEG Quality"));
    cbProgressive = new QCheckBox("Progressive");
    jpgForm->addRow(cbProgressive);
    // Bilinear sits alone below the two groups, not inside the JPEG box.
    cbBilinear = new QCheckBox("Bilinear");
    picCol->addWidget(gif);
    picCol->addWidget(jpg);
    picCol->addWidget(cbBilinear);
    picCol->addStretch(1);
    pages->addTab(pic, "Picture Box");

    auto* buttons = new QDialogButtonBox;
    // Ok is the default button, so Enter in an edit accepts. The button box's accepted and
    // rejected signals close the dialog with the matching result.
    QPushButton* ok = buttons->addButton("&Ok", QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);
}

void PreferencesDialog::loadFrom(const Preferences& p)
{
    edPageW->setText(QString::number(p.defPageW));
    edPageH->setText(QString::number(p.defPageH));
    cbBackups->setChecked(p.backups);
    cbToolTips->setChecked(p.tooltips);
    edNudge->setText(QString::number(p.nudge));
    edPasteboard->setText(QString::number(p.pasteboardW));
    // Each index is clamped to its combo's item range, so a stored value outside that range picks
    // the nearest end.
    cbAfterDrawPic->setCurrentIndex(std::clamp(p.afterDrawPic, 0, 1));
    cbWelcome->setChecked(p.welcome);
    cbTxtPublish->setCurrentIndex(std::clamp(p.defTxtPublish, 0, cbTxtPublish->count() - 1));
    const int font = cbFontName->findText(QString::fromStdString(p.defFont));
    // A font not in the list falls back to Arial, which screenFonts always supplies, so the index
    // here is not -1.
    cbFontName->setCurrentIndex(font >= 0 ? font : cbFontName->findText("Arial"));
    const int size = cbFontSize->findText(QString::number(p.defFontSize));
    // A stored size that is not among kFontSizes, such as 13, is not found, and the combo selects
    // "12" instead.
    cbFontSize->setCurrentIndex(size >= 0 ? size : cbFontSize->findText("12"));
    cbFontUnit->setCurrentIndex(std::clamp(p.defFontSizeUnit, 0, 1));
    // Any nonzero colour shows as White; storeInto writes White back as 0xFFFFFF and Black as 0.
    cbFontColor->setCurrentIndex(p.defFontColor != 0 ? 1 : 0);
    cbEncoding->setCurrentIndex(std::clamp(p.defEncoding, 0, cbEncoding->count() - 1));
    edExt->setText(QString::fromStdString(p.defExt));
    // For example, a cssWriteMode of 5 shows "in External CSS file" and -1 shows "Inline".
    cbCssWriteMode->setCurrentIndex(std::clamp(p.cssWriteMode, 0, 2));
    cbASPX->setChecked(p.ASPXcontrols);
    cbAutoAlt->setCurrentIndex(std::clamp(p.autoAltText, 0, 1));
    // The slider is set first, and its valueChanged writes the clamped number into the edit. The
    // edit is then overwritten with the stored number itself, so 300 colours shows 300 in the edit
    // and 256 on the slider.
    tbGifColors->setValue(std::clamp(p.defGiffColors, 1, 256));
    edGifColors->setText(QString::number(p.defGiffColors));
    cbGifPalette->setCurrentIndex(std::clamp(p.defGifPal, 0, 2));
    cbGifDither->setCurrentIndex(std::clamp(p.defGifDither, 0, 8));
    cbGifCompression->setCurrentIndex(std::clamp(p.defGiCompress, 0, 1));
    tbJpgQuality->setValue(std::clamp(p.defJPGQuality, 0, 100));
    edJpgQuality->setText(QString::number(p.defJPGQuality));
    cbProgressive->setChecked(p.defJPGProgressive);
    cbBilinear->setChecked(p.biLinear);
}

void PreferencesDialog::storeInto(Preferences& p) const
{
    // Each fallback is stored only when its edit is not a whole number: a 640 by 480 page, nudge
    // 1, pasteboard 100, 256 GIF colours and JPEG quality 75. Numbers that do parse are stored as
    // typed, without the ranges loadFrom clamps to.
    p.defPageW = numberOr(edPageW, 640);
    p.defPageH = numberOr(edPageH, 480);
    p.backups = cbBackups->isChecked();
    p.tooltips = cbToolTips->isChecked();
    p.nudge = numberOr(edNudge, 1);
    p.pasteboardW = numberOr(edPasteboard, 100);
    p.afterDrawPic = cbAfterDrawPic->currentIndex();
    p.welcome = cbWelcome->isChecked();
    p.defTxtPublish = cbTxtPublish->currentIndex();
    p.defFont = cbFontName->currentText().toStdString();
    bool ok = false;
    // The size is read from the combo's text because the combo is editable; text that is not a
    // whole number stores 12.
    const int size = cbFontSize->currentText().trimmed().toInt(&ok);
    p.defFontSize = ok ? size : 12;
    p.defFontSizeUnit = cbFontUnit->currentIndex();
    p.defFontColor = cbFontColor->currentIndex() == 1 ? 0xFFFFFF : 0;
    p.defEncoding = cbEncoding->currentIndex();
    p.defExt = edExt->text().toStdString();
    p.cssWriteMode = cbCssWriteMode->currentIndex();
    p.ASPXcontrols = cbASPX->isChecked();
    p.autoAltText = cbAutoAlt->currentIndex();
    p.defGiffColors = numberOr(edGifColors, 256);
    p.defGifPal = cbGifPalette->currentIndex();
    p.defGifDither = cbGifDither->currentIndex();
    p.defGiCompress = cbGifCompression->currentIndex();
    p.defJPGQuality = numberOr(edJpgQuality, 75);
    p.defJPGProgressive = cbProgressive->isChecked();
    p.biLinear = cbBilinear->isChecked();
}

} // namespace brevora
