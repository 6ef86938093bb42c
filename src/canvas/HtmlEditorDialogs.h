#pragma once
// The HTML editor's own dialogs: "Table Properties" and "Cell Properties" for the table at
// the caret, the picture dialog and the object dialog. Each one only
// shows and returns attributes; the editor reads them from its page and writes them back.
#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;

namespace brevora {

class Messenger;

// A colour of an HTML attribute ("#RRGGBB", or empty for none) with its swatch and a
// "Color" button that opens the colour dialog on it.
class ColourField : public QWidget {
    Q_OBJECT
public:
    ColourField(const QString& accessibleName, QWidget* parent = nullptr);
    QString value() const { return value_; }
    void setValue(const QString& value);
    // What "Color" does; tests may call it.
    void choose();

private:
    QString value_;
    QLabel* swatch_;
};

struct HtmlTableAttributes {
    int rows = 0;
    int columns = 0;
    QString width;   // a number, or empty
    bool percent = false;
    QString border, borderColor, background, bgColor, cellSpacing, cellPadding;
};

struct HtmlCellAttributes {
    QString width;
    bool widthPercent = false;
    QString height;
    bool heightPercent = false;
    QString align;  // "", "left", "center", "right"
    QString vAlign; // "", "top", "middle", "bottom", "baseline"
    QString background, bgColor, borderColor;
    bool noWrap = false;
};

struct HtmlPictureAttributes {
    QString src, alt, width, height, border, align;
};

// The most rows and columns a table may have.
inline constexpr int kMaxTableSize = 1000;

class TablePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TablePropertiesDialog(QWidget* parent = nullptr);
    void load(const HtmlTableAttributes& a);
    // The attributes to give the table: a field that is not a number keeps the value it
    // was loaded with; rows and columns outside 1 to kMaxTableSize too.
    HtmlTableAttributes result() const;

    QLineEdit *edRows, *edColumns, *edWidth, *edCellSpacing, *edCellPadding, *edBorder, *edBackground;
    QCheckBox* cbPercent;
    ColourField *borderColour, *backgroundColour;

private:
    HtmlTableAttributes loaded_;
};

class CellPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit CellPropertiesDialog(QWidget* parent = nullptr);
    void load(const HtmlCellAttributes& a);
    // The attributes to give the cell; nothing, after a message, when the width or the
    // height is neither empty nor a number.
    std::optional<HtmlCellAttributes> result(Messenger& messenger) const;

    QLineEdit *edWidth, *edHeight, *edBackground;
    QCheckBox *cbWidthPercent, *cbHeightPercent, *cbNoWrap;
    QComboBox *cbHorizontal, *cbVertical;
    ColourField *backgroundColour, *borderColour;
};

class PicturePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PicturePropertiesDialog(QWidget* parent = nullptr);
    void load(const HtmlPictureAttributes& a);
    HtmlPictureAttributes result() const;

    QLineEdit *edSource, *edAlt, *edWidth, *edHeight, *edBorder;
    QComboBox* cbAlign;
};

class InsertObjectDialog : public QDialog {
    Q_OBJECT
public:
    explicit InsertObjectDialog(QWidget* parent = nullptr);
    QLineEdit *edData, *edType, *edWidth, *edHeight;
};

} // namespace brevora
