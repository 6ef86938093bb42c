// The property palette's common panel: position and size in pixels or percent, the
// Visible, Lock, Publish and master flags, and the opacity track bar with its timer.
#include "canvas/DocumentWindow.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/TableLayout.h"
#include "model/UniqueIds.h"
#include "shell/palettes/PropertyGeometry.h"
#include "shell/palettes/PropertyTabs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

namespace brevora {

namespace {

// The opacity a box shows on the track bar: 0 and 100 both mean opaque.
int shownOpacity(int opacity) { return opacity <= 0 || opacity > 100 ? 100 : opacity; }

} // namespace

PropertyCommonPanel::PropertyCommonPanel(PropertyPalette& palette) : PropertyTab(palette, QString())
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 4, 0, 0);
    // The label is made the edit's buddy, so its mnemonic focuses the edit.
    auto addEdit = [&](QLineEdit*& e, const char* name, const char* label, int row, int col) {
        e = new QLineEdit;
        e->setObjectName(name);
        auto* l = new QLabel(label);
        l->setBuddy(e);
        grid->addWidget(l, row, col);
        grid->addWidget(e, row, col + 1);
    };
    addEdit(edX, "edX", "X:", 0, 0);
    addEdit(edY, "edY", "Y:", 1, 0);
    addEdit(edW, "edW", "W:", 0, 2);
    addEdit(edH, "edH", "H:", 1, 2);

    // Each check box spans two grid columns. Any toggle calls writeFlags, which writes every flag
    // from the boxes' current states at once.
    auto addCheck = [&](QCheckBox*& c, const char* name, const char* caption, int row, int col) {
        c = new QCheckBox(caption);
        c->setObjectName(name);
        grid->addWidget(c, row, col, 1, 2);
        connect(c, &QCheckBox::toggled, this, [this] { writeFlags(); });
    };
    addCheck(cbVisible, "cbVisible", "Visible", 2, 0);
    addCheck(cbLock, "cbLock", "Lock", 2, 2);
    addCheck(cbPublish, "cbPublish", "Publish", 3, 0);
    // The doubled "&&" shows one "&" in a Qt caption instead of marking a mnemonic.
    addCheck(cbMaster, "cbMaster", "Use Master Settings && Content", 4, 0);
    addCheck(cbMasterContent, "cbMasterContent", "Use Master Content", 5, 0);
    // The box stays hidden, yet writeFlags still stores its checked state, which fill sets.
    cbMasterContent->hide();

    tbOpacity = new QSlider(Qt::Horizontal);
    tbOpacity->setObjectName("tbOpacity");
    // The range starts at 1. A stored 0 shows as 100 through shownOpacity, so a box stored with 0
    // shows fully opaque.
    tbOpacity->setRange(1, 100);
    edOpacity = new QLineEdit;
    edOpacity->setObjectName("edOpacity");
    // The edit only mirrors the slider's value with a "%" added.
    edOpacity->setReadOnly(true);
    edOpacity->setFixedWidth(48);
    auto* opacityLabel = new QLabel("Opacity:");
    opacityLabel->setBuddy(tbOpacity);
    edOpacity->setAccessibleName("Opacity");
    grid->addWidget(opacityLabel, 6, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(tbOpacity, 1);
    row->addWidget(edOpacity);
    grid->addLayout(row, 6, 1, 1, 3);
    opacityTimer = new QTimer(this);
    // Each slider step restarts this single-shot timer. Only the value held for 400 ms is written,
    // as one edit instead of one per step.
    opacityTimer->setSingleShot(true);
    opacityTimer->setInterval(400);
    connect(tbOpacity, &QSlider::valueChanged, this, &PropertyCommonPanel::opacityMoved);
    connect(opacityTimer, &QTimer::timeout, this, &PropertyCommonPanel::writeOpacity);

    // Enter reads the unit from the text; leaving keeps the box's unit.
    connect(edX, &QLineEdit::returnPressed, this, [this] { applyPosition(true, true); });
    connect(edY, &QLineEdit::returnPressed, this, [this] { applyPosition(false, true); });
    connect(edW, &QLineEdit::returnPressed, this, [this] { applySize(true, true); });
    connect(edH, &QLineEdit::returnPressed, this, [this] { applySize(false, true); });
    // When an edit's change is taken without Enter, the box's stored unit is kept.
    watch(edX, [this] { applyPosition(true, false); });
    watch(edY, [this] { applyPosition(false, false); });
    watch(edW, [this] { applySize(true, false); });
    watch(edH, [this] { applySize(false, false); });
}

void PropertyCommonPanel::fill(const PropertyTarget& t)
{
    const PageObjectBase* o = t.box;
    // Without a box or a document window the fields keep whatever they showed.
    if (!o || !t.child)
        return;
    // Positions show relative to the page corner. For example, bBoxL 130 with marginX 10 shows
    // "120px".
    const int mx = t.child->marginX, my = t.child->marginY;
    show(edX, positionText(o->bBoxL - mx, o->bBoxL2, t.pageWidth()));
    show(edY, positionText(o->bBoxT - my, o->bBoxT2, t.pageHeight()));
    const TableBox* table = as<TableBox>(o);
    // A percent table shows its stored percentage rather than one derived from its pixel width.
    if (table && table->widthUnit == kUnitPercent)
        show(edW, QString::number(table->widthValue) + "%");
    else
        show(edW, positionText(o->bBoxW, o->bBoxW2, t.pageWidth()));
    if (table && table->heightUnit == kUnitPercent)
        show(edH, QString::number(table->heightValue) + "%");
    else
        show(edH, positionText(o->bBoxH, o->bBoxW2, t.pageHeight()));
    cbVisible->setChecked(o->visible);
    cbLock->setChecked(o->locked);
    cbPublish->setChecked(o->publish);
    cbMaster->setVisible(o->masterObject != nullptr);
    cbMaster->setChecked(o->useMasterSettings);
    cbMasterContent->setChecked(o->useMasterContent);
    // A pending opacity wins, so a refill during the 400 ms wait does not move the bar back to the
    // stored value.
    const int opacity = pendingOpacity_.value_or(shownOpacity(o->opacity));
    tbOpacity->setValue(opacity);
    edOpacity->setText(QString::number(opacity) + "%");
}

// Passing unit 0 to positionText shows the rectangle in pixels. Only the edit texts change;
// nothing is stored.
void PropertyCommonPanel::showGeometryPreview(const QRect& box)
{
    const PropertyTarget& t = target();
    if (!t.child || !t.box)
        return;
    edX->setText(positionText(box.left() - t.child->marginX, 0, t.pageWidth()));
    edY->setText(positionText(box.top() - t.child->marginY, 0, t.pageHeight()));
    edW->setText(positionText(box.width(), 0, t.pageWidth()));
    edH->setText(positionText(box.height(), 0, t.pageHeight()));
}

void PropertyCommonPanel::applyPosition(bool horizontal, bool readUnit)
{
    const PropertyTarget& t = target();
    PageObjectBase* o = t.box;
    if (!o || !t.child || !t.alive())
        return;
    QLineEdit* e = horizontal ? edX : edY;
    e->setModified(false);
    std::int32_t& unitField = horizontal ? o->bBoxL2 : o->bBoxT2;
    // With Enter, "25%" switches the box to percent. Otherwise the stored unit reads the same
    // text, so in a pixel box with margin 10 it gives a left of 35.
    const std::int32_t unit = readUnit ? typedUnit(e->text(), unitField) : unitField;
    const std::optional<int> at = typedPosition(e->text(), unit, horizontal ? t.child->marginX : t.child->marginY,
                                                horizontal ? t.pageWidth() : t.pageHeight());
    if (at) {
        editTarget(t, [&](EditSession::Edit&) {
            unitField = unit;
            (horizontal ? o->bBoxL : o->bBoxT) = *at;
        });
    }
    // The field shows what was stored: the old value for text without a number.
    palette_.refill(t.child);
}

void PropertyCommonPanel::applySize(bool horizontal, bool readUnit)
{
    const PropertyTarget& t = target();
    PageObjectBase* o = t.box;
    if (!o || !t.child || !t.alive())
        return;
    QLineEdit* e = horizontal ? edW : edH;
    e->setModified(false);
    const QString text = e->text();
    // The size's unit is read from, and written to, bBoxW2 for both width and height.
    const std::int32_t unit = readUnit ? typedUnit(text, o->bBoxW2) : o->bBoxW2;
    const int page = horizontal ? t.pageWidth() : t.pageHeight();
    TableBox* table = as<TableBox>(o);
    // For a percent table the typed text goes to typedTablePercent instead. For example, "150%"
    // stores 100 and "abc" keeps the old value, so the edit runs even when typedSize returns
    // nothing.
    const bool tablePercent = table && (horizontal ? table->widthUnit : table->heightUnit) == kUnitPercent;
    const std::optional<int> size = typedSize(text, unit, page);
    // Below 1 or not a number: the old size stays.
    if (tablePercent || size) {
        editTarget(t, [&](EditSession::Edit&) {
            o->bBoxW2 = unit;
            if (tablePercent) {
                std::int32_t& value = horizontal ? table->widthValue : table->heightValue;
                value = typedTablePercent(text, value);
            } else {
                (horizontal ? o->bBoxW : o->bBoxH) = *size;
            }
            // A table's cells are laid out again within the same edit, so they follow the new
            // size.
            if (table) {
                UniqueIds ids(t.child->doc);
                layoutCells(*table, t.pageWidth(), t.pageHeight(), ids);
            }
        });
    }
    palette_.refill(t.child);
}

void PropertyCommonPanel::writeFlags()
{
    if (!writing())
        return;
    const PropertyTarget& t = target();
    PageObjectBase* o = t.box;
    if (!o)
        return;
    editTarget(t, [&](EditSession::Edit& edit) {
        o->visible = cbVisible->isChecked();
        o->locked = cbLock->isChecked();
        o->publish = cbPublish->isChecked();
        // Objects without a master stop after the three flags.
        if (!o->masterObject)
            return;
        const bool follow = cbMaster->isChecked();
        if (follow && !o->useMasterSettings) {
            // Following the master again takes its settings and content at once.
            copyMasterSettings(*o);
        }
        o->useMasterContent = cbMasterContent->isChecked();
        o->useMasterSettings = follow;
        edit.keepMasterLink(o);
        if (follow)
            edit.repaintAll();
    });
}

// The edit's text follows every move, including moves from fill's setValue. Only user moves, while
// writing() is true, are kept and timed.
void PropertyCommonPanel::opacityMoved(int value)
{
    edOpacity->setText(QString::number(value) + "%");
    if (!writing() || !target().box)
        return;
    // The value is kept at once; the box is repainted once the bar rests.
    pendingOpacity_ = value;
    opacityTimer->start();
}

void PropertyCommonPanel::writeOpacity()
{
    opacityTimer->stop();
    // Taking the pending value clears it in the same step, so a second call, from the timer or
    // from commitPending, finds nothing to write.
    const std::optional<int> value = std::exchange(pendingOpacity_, std::nullopt);
    const PropertyTarget& t = target();
    if (!value || !t.box || !t.alive())
        return;
    tbOpacity->setEnabled(false);
    editTarget(t, [&](EditSession::Edit&) { t.box->opacity = *value; });
    tbOpacity->setEnabled(true);
}

// A value still waiting for the timer is written at once. writeOpacity stops the timer, so it does
// not write a second time.
void PropertyCommonPanel::commitPending()
{
    PropertyTab::commitPending();
    if (pendingOpacity_)
        writeOpacity();
}

} // namespace brevora
