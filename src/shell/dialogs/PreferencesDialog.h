#pragma once
// PreferencesDialog, the "Preferences" dialog with its pages "Application", "Text Box",
// "Pages" and "Picture Box".
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;
class QTabWidget;

namespace brevora {

struct Preferences;

class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDialog(QWidget* parent = nullptr);

    // Shows the values in the controls.
    void loadFrom(const Preferences& p);
    // Takes the controls back; text that is not a number stores the default.
    void storeInto(Preferences& p) const;

    QTabWidget* pages = nullptr;
    // Application
    QLineEdit* edPageW = nullptr;
    QLineEdit* edPageH = nullptr;
    QCheckBox* cbBackups = nullptr;
    QCheckBox* cbToolTips = nullptr;
    QLineEdit* edNudge = nullptr;
    QLineEdit* edPasteboard = nullptr;
    QComboBox* cbAfterDrawPic = nullptr;
    QCheckBox* cbWelcome = nullptr;
    // Text Box
    QComboBox* cbTxtPublish = nullptr;
    QComboBox* cbFontName = nullptr;
    QComboBox* cbFontSize = nullptr;
    QComboBox* cbFontUnit = nullptr;
    QComboBox* cbFontColor = nullptr;
    // Pages
    QComboBox* cbEncoding = nullptr;
    QLineEdit* edExt = nullptr;
    QComboBox* cbCssWriteMode = nullptr;
    QCheckBox* cbASPX = nullptr;
    QComboBox* cbAutoAlt = nullptr;
    // Picture Box
    QLineEdit* edGifColors = nullptr;
    QSlider* tbGifColors = nullptr;
    QComboBox* cbGifPalette = nullptr;
    QComboBox* cbGifDither = nullptr;
    QComboBox* cbGifCompression = nullptr;
    QLineEdit* edJpgQuality = nullptr;
    QSlider* tbJpgQuality = nullptr;
    QCheckBox* cbProgressive = nullptr;
    QCheckBox* cbBilinear = nullptr;
};

// The page encodings' labels, in index order.
QStringList encodingLabels();
// The font families the font lists offer: the screen's, and the Windows families that a
// metric-compatible font stands in for, sorted, each once.
QStringList screenFonts();

} // namespace brevora
