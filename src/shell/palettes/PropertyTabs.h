#pragma once
// The tabs of the property palette and its common panel. Each tab fills its controls from
// the palette's target and writes them back as one edit; the form-control, line and table
// tabs are one table-driven tab each (PropertyFieldTab).
#include "shell/palettes/PropertyPalette.h"

#include <QStringList>
#include <QVariant>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace brevora {

// Every tab in the tab control's order.
std::vector<PropertyTab*> makePropertyTabs(PropertyPalette& palette);

// --- common panel -------------------------------------------------------------------------

class PropertyCommonPanel : public PropertyTab {
    Q_OBJECT
public:
    explicit PropertyCommonPanel(PropertyPalette& palette);
    void commitPending() override;
    // Where a box being dragged on the canvas would land, shown while the drag lasts.
    void showGeometryPreview(const QRect& box);

    QLineEdit* edX = nullptr;
    QLineEdit* edY = nullptr;
    QLineEdit* edW = nullptr;
    QLineEdit* edH = nullptr;
    QCheckBox* cbVisible = nullptr;
    QCheckBox* cbLock = nullptr;
    QCheckBox* cbPublish = nullptr;
    QCheckBox* cbMaster = nullptr;        // "Use Master Settings && Content"
    QCheckBox* cbMasterContent = nullptr; // "Use Master Content", kept hidden
    QSlider* tbOpacity = nullptr;
    QLineEdit* edOpacity = nullptr;
    QTimer* opacityTimer = nullptr;

protected:
    void fill(const PropertyTarget& target) override;

private:
    void applyPosition(bool horizontal, bool typedUnit);
    void applySize(bool horizontal, bool typedUnit);
    void writeFlags();
    void opacityMoved(int value);
    void writeOpacity();
    std::optional<int> pendingOpacity_;
};

// --- Picture, Build Settings and Text --------------------------------------------------------

class PropertyPictureTab : public PropertyTab {
    Q_OBJECT
public:
    explicit PropertyPictureTab(PropertyPalette& palette);
    // The offset of a picture being placed in its box with the edit tool, while it moves.
    void showOffsetPreview(const QPoint& offset);

    QLineEdit* edScaleX = nullptr;
    QLineEdit* edScaleY = nullptr;
    QLineEdit* edOffsetX = nullptr;
    QLineEdit* edOffsetY = nullptr;
    QLineEdit* edRotation = nullptr;
    QLineEdit* edAltText = nullptr;
    QLabel* swTransparent = nullptr; // solid in the transparent colour, hatched for none
    QPushButton* btSetColor = nullptr;
    QPushButton* btClearColor = nullptr;

protected:
    void fill(const PropertyTarget& target) override;

private:
    void writeScale();
    void writeOffset();
    void writeRotation();
    void setColour();
    void clearColour();
};

class PropertyBuildTab : public PropertyTab {
    Q_OBJECT
public:
    explicit PropertyBuildTab(PropertyPalette& palette);

    QComboBox* cbExportAs = nullptr;
    QCheckBox* cbPassThrough = nullptr;
    QCheckBox* cbBilinear = nullptr;
    QGroupBox* gbJPEG = nullptr;
    QSlider* tbQuality = nullptr;
    QLineEdit* edQuality = nullptr;
    QCheckBox* cbProgressive = nullptr;
    QGroupBox* gbGIF = nullptr;
    QSlider* tbColors = nullptr;
    QLineEdit* edColors = nullptr;
    QComboBox* cbDither = nullptr;
    QComboBox* cbPalette = nullptr;
    QComboBox* cbCompression = nullptr;

protected:
    void fill(const PropertyTarget& target) override;

private:
    void showFormat(int format);
    void write();
};

class PropertyTextTab : public PropertyTab {
    Q_OBJECT
public:
    explicit PropertyTextTab(PropertyPalette& palette);

    QToolButton* sbNormal = nullptr;
    QToolButton* sbBold = nullptr;
    QToolButton* sbItalic = nullptr;
    QToolButton* sbUnderline = nullptr;
    QToolButton* sbLeft = nullptr;
    QToolButton* sbCenter = nullptr;
    QToolButton* sbRight = nullptr;
    QComboBox* cbSize = nullptr;
    QComboBox* cbFont = nullptr;

protected:
    void fill(const PropertyTarget& target) override;

private:
    void write();
    void fillFonts();
};

// --- Page and Page Style ------------------------------------------------------------------

class PropertyPageTab : public PropertyTab {
    Q_OBJECT
public:
    explicit PropertyPageTab(PropertyPalette& palette);

    QLineEdit* edTitle = nullptr;
    QLineEdit* edFile = nullptr;
    QLabel* lbFile = nullptr;
    QComboBox* cbEncoding = nullptr;
    QComboBox* cbAlign = nullptr;
    QLineEdit* edPageW = nullptr;
    QLineEdit* edPageH = nullptr;
    QLabel* lbMaster = nullptr;
    QLabel* lbMasterCaption = nullptr;

protected:
    void fill(const PropertyTarget& target) override;

private:
    void writeSize();
};

class PropertyPageStyleTab : public PropertyTab {
    Q_OBJECT
public:
    explicit PropertyPageStyleTab(PropertyPalette& palette);

    QComboBox* cbNormal = nullptr;
    QComboBox* cbActive = nullptr;
    QComboBox* cbVisited = nullptr;
    QLabel* lbBackground = nullptr;
    QPushButton* btBackground = nullptr;
    QPushButton* btClear = nullptr;

protected:
    void fill(const PropertyTarget& target) override;

private:
    void chooseBackground();
    void clearBackground();
};

// Writes the page's settings from both page tabs at once: title, file, encoding, align
// and the three hyperlink styles.
void writePageSettings(PropertyPalette& palette);

// --- the table-driven tabs: Button, Check, Text Area, Text Field, Line, Table -----------------

struct PropertyField {
    enum class Kind { Line, Number, Check, Choice, Memo, Shown };
    Kind kind = Kind::Line;
    QString label;
    QStringList choices;        // Choice
    std::optional<int> fallback; // Number: what text that is not a number gives; none: the old value
    std::function<QVariant(const PageObjectBase&)> get;
    std::function<void(PageObjectBase&, const QVariant&)> set; // none for Shown
};

class PropertyFieldTab : public PropertyTab {
    Q_OBJECT
public:
    PropertyFieldTab(PropertyPalette& palette, const QString& caption, std::int32_t kind,
                     std::vector<PropertyField> fields);

    // The control of a field, by its label.
    QWidget* field(const QString& label) const;
    template <class W>
    W* field(const QString& label) const
    {
        return qobject_cast<W*>(field(label));
    }

protected:
    void fill(const PropertyTarget& target) override;
    // After every write, with the values the fields had before it.
    virtual void written(PageObjectBase& object, const std::vector<QVariant>& before);

private:
    void write();
    QVariant value(std::size_t i, const PageObjectBase& object) const;

    std::int32_t kind_;
    std::vector<PropertyField> fields_;
    std::vector<QWidget*> controls_;
};

// The Table tab: the cells are laid out again when a unit changed.
class PropertyTableTab : public PropertyFieldTab {
    Q_OBJECT
public:
    explicit PropertyTableTab(PropertyPalette& palette);

protected:
    void written(PageObjectBase& object, const std::vector<QVariant>& before) override;
};

// --- List Box -------------------------------------------------------------------------------

class PropertyListBoxTab : public PropertyTab {
    Q_OBJECT
public:
    explicit PropertyListBoxTab(PropertyPalette& palette);

    QLineEdit* edName = nullptr;
    QLineEdit* edSize = nullptr;
    QCheckBox* cbMultiple = nullptr;
    QTableWidget* grid = nullptr; // "Choice", "Value", "X"
    QToolButton* btAdd = nullptr;
    QToolButton* btEdit = nullptr;
    QToolButton* btDelete = nullptr;
    QToolButton* btUp = nullptr;
    QToolButton* btDown = nullptr;

protected:
    void fill(const PropertyTarget& target) override;

private:
    void write();
    void addOrEdit(bool add);
    void removeRow();
    void moveRow(int by);
};

// --- Cell, Media, HTML Box ----------------------------------------------------------------

class PropertyCellTab : public PropertyTab {
    Q_OBJECT
public:
    explicit PropertyCellTab(PropertyPalette& palette);

    QLabel* lbWidth = nullptr;
    QLabel* lbHeight = nullptr;
    QComboBox* cbAlign = nullptr;
    QPushButton* btCellExtended = nullptr;
    QPushButton* btRowExtended = nullptr;
    QPushButton* btRowMarkup = nullptr;

protected:
    void fill(const PropertyTarget& target) override;

private:
    void editAttributes(bool row);
    void editRowMarkup();
};

class PropertyMediaTab : public PropertyTab {
    Q_OBJECT
public:
    explicit PropertyMediaTab(PropertyPalette& palette);

    QLabel* lbMediaFile = nullptr;
    QComboBox* cbMediaType = nullptr;
    QLabel* lbDownload = nullptr;
    QLineEdit* edDownload = nullptr;
    QGroupBox* gbPDF = nullptr;
    QLineEdit* edShowPage = nullptr;
    QLineEdit* edDestination = nullptr;
    QCheckBox* cbShowToolbar = nullptr;
    QCheckBox* cbShowScrollbars = nullptr;
    QCheckBox* cbShowThumbnails = nullptr;
    QCheckBox* cbTransparent = nullptr;

protected:
    void fill(const PropertyTarget& target) override;

private:
    void showType(int type);
    void write();
};

class PropertyHtmlTab : public PropertyTab {
    Q_OBJECT
public:
    explicit PropertyHtmlTab(PropertyPalette& palette);

    QGroupBox* gbFont = nullptr;
    QComboBox* cbFont = nullptr;
    QComboBox* cbSize = nullptr;
    QToolButton* sbBold = nullptr;
    QToolButton* sbItalic = nullptr;
    QToolButton* sbUnderline = nullptr;
    QGroupBox* gbParagraph = nullptr;
    QToolButton* sbJustify[4] = {};
    QComboBox* cbStyle = nullptr;
    QToolButton* sbOutdent = nullptr;
    QToolButton* sbIndent = nullptr;
    QPushButton* btPicture = nullptr;
    QPushButton* btLink = nullptr;
    QPushButton* btTable = nullptr;
    QPushButton* btCell = nullptr;
    QPushButton* btSource = nullptr; // "Edit HTMLSource"

protected:
    void fill(const PropertyTarget& target) override;

private:
    // Gives the editor back its focus and selection, then runs the command on it.
    void onEditor(const std::function<void(HtmlEditorBridge&)>& command);
    void fillFonts();
    QPointer<HtmlEditorBridge> bridge_;
};

} // namespace brevora
