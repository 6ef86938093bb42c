#pragma once
// PropertyPalette, the property palette ("Properties"): the settings of the selected box, of
// the current table cell or of the current page, in a tab control of fifteen tabs above a
// common panel of position, size, flags and opacity. Filling never writes; every control
// writes its tab back into the document through the window's edit session. Text being
// typed into a field is written on Enter, when the field is left, and whenever the window
// commits pending changes (before a selection change, a page switch, save, build, close),
// always to the object the palette was filled from.
#include "canvas/DocumentWindow.h"
#include "canvas/EditSession.h"
#include "shell/palettes/Palette.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QTabWidget;
class QTimer;

namespace brevora {

class HtmlEditorBridge;
class DocumentWindow;
class PropertyTab;
class PropertyCommonPanel;
struct TableCell;
struct PageHeaderList;
struct PageObjectBase;
struct PictureBox;
struct TableBox;
struct GraphicTextBox;

// What the palette was filled from.
struct PropertyTarget {
    QPointer<DocumentWindow> child;
    PageHeaderList* page = nullptr;
    PageObjectBase* box = nullptr;
    TableCell* cell = nullptr; // the current cell of the selected table

    bool operator==(const PropertyTarget& o) const
    {
        return child == o.child && page == o.page && box == o.box && cell == o.cell;
    }
    // The picture record the picture and build tabs edit: the cell's picture when a cell
    // is current, else the selected picture box.
    PictureBox* picture() const;
    // The text the text tab edits: the cell's text, else the selected graphic text box.
    GraphicTextBox* text() const;
    TableBox* table() const;
    // The page's size, for percentages.
    int pageWidth() const;
    int pageHeight() const;
    // True while the window, its page and the box are still there.
    bool alive() const;
};

// One edit of what the palette shows: the box is captured into the undo record when
// asked, touched, changed by f and committed. Nothing without a window and a box.
void editTarget(const PropertyTarget& target, const std::function<void(EditSession::Edit&)>& f,
                bool capture = false);

class PropertyPalette : public Palette {
    Q_OBJECT
public:
    explicit PropertyPalette(PaletteHost& host);
    ~PropertyPalette() override;

    void refill(DocumentWindow* child) override;
    bool showsWithDocument(bool) const override { return true; }

    // Writes every field with typing not yet written, to the object it was filled from.
    void commitPending();
    const PropertyTarget& target() const { return target_; }
    bool filling() const { return filling_; }

    // The tab of a caption ("Picture" ... "HTML Box"), and its page in the tab control.
    PropertyTab* tab(const QString& caption) const;
    template <class T>
    T* tab() const
    {
        for (PropertyTab* t : tabs_)
            if (auto* found = qobject_cast<T*>(t))
                return found;
        return nullptr;
    }
    bool tabShown(const QString& caption) const;
    QString frontTab() const;

    QTabWidget* PageControl = nullptr;
    PropertyCommonPanel* common = nullptr;

    // The fifteen tabs, in the order the tab control shows them.
    static const char* const kTabCaptions[15];

    // The font families of the font lists, read from the screen when the palette shows.
    const QStringList& fonts() const { return fonts_; }

signals:
    // The font families were read again.
    void fontsChanged();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fill();
    void showTabs(const PageObjectBase* box, bool cell);
    void watchWindow(DocumentWindow* child);

    std::vector<PropertyTab*> tabs_;
    PropertyTarget target_;
    bool filling_ = false;
    bool committing_ = false;
    bool refillAfterCommit_ = false;
    QStringList fonts_;
    std::vector<QPointer<DocumentWindow>> watched_;
};

// The base of the palette's tabs. A tab fills its controls from the target and writes
// them back through editTarget; its line edits and memos are watched for typing not yet
// written (their modified mark), which is written on Enter, on leaving and on commit.
class PropertyTab : public QWidget {
    Q_OBJECT
public:
    PropertyTab(PropertyPalette& palette, const QString& caption);

    QString caption() const { return caption_; }
    // Fills the controls from the target (see fill).
    void refresh(const PropertyTarget& target);
    // Writes the watched fields that carry typing not yet written.
    virtual void commitPending();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Copies the target's values into the controls. A field with typing not yet written
    // keeps it while the palette refills for the same target.
    virtual void fill(const PropertyTarget& target) = 0;

    // Watches a field: `write` runs on Enter, on leaving and on commit, once per change.
    void watch(QLineEdit* edit, std::function<void()> write);
    void watch(QPlainTextEdit* memo, std::function<void()> write);
    // Sets a field's text unless it carries typing for the same target.
    void show(QLineEdit* edit, const QString& text);
    void show(QPlainTextEdit* memo, const QString& text);
    // Runs a write of a control's change unless the palette is filling.
    bool writing() const { return !palette_.filling() && palette_.target().child; }
    const PropertyTarget& target() const { return palette_.target(); }
    PaletteHost& host() const;

    PropertyPalette& palette_;

private:
    struct Watched {
        QWidget* field;
        std::function<bool()> modified;
        std::function<void()> clear;
        std::function<void()> write;
    };
    void writeIfModified(Watched& w);
    QString caption_;
    std::vector<Watched> watched_;
    PropertyTarget filledFor_;
    bool sameTarget_ = false;
};

} // namespace brevora
