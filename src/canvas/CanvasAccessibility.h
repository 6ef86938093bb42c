#pragma once
// What assistive tools see of the canvas: a canvas named after the page it shows, with one
// accessible child per selected box. A box's name is its kind and its text or Alt-Text
// ("Graphic text 'Harbour Bakery'"), its description its size and place from the page
// corner in page pixels ("120 by 40 at 20, 12") and its extents where it shows on the
// screen. When the selection changes, the selected box is announced as selected, and as
// focused while the canvas has the keyboard focus.
#include <QAccessible>
#include <QObject>
#include <QString>
#include <map>
#include <vector>

namespace brevora {

class DocumentWindow;
struct PageObjectBase;

// "Graphic text 'Harbour Bakery'": the kind of box, then its text or Alt-Text when it
// has any (long texts are cut short).
QString boxAccessibleName(const PageObjectBase& box);
// "120 by 40 at 20, 12": width by height at X, Y from the page corner.
QString boxAccessibleDescription(const PageObjectBase& box, int marginX, int marginY);

class CanvasAccessibility : public QObject {
    Q_OBJECT
public:
    // Made by the window with its canvas; teaches Qt the canvas's accessible interface.
    explicit CanvasAccessibility(DocumentWindow& window);
    ~CanvasAccessibility() override;

    DocumentWindow& window() const { return window_; }
    // The selected boxes, the selected item first.
    std::vector<PageObjectBase*> boxes() const;
    // The accessible interface of a selected box, made on first ask; null for a box that
    // is not selected.
    QAccessibleInterface* boxInterface(PageObjectBase* box);

signals:
    // The box was announced to the assistive tools (as selected, and as focused).
    void announced(QAccessibleInterface* box, QAccessible::Event event);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void selectionChanged();
    // Tells the assistive tools that the selected box is selected (and focused).
    void announce(bool focus);
    void forget(PageObjectBase* box);

    DocumentWindow& window_;
    std::map<PageObjectBase*, QAccessible::Id> ids_;
};

} // namespace brevora
