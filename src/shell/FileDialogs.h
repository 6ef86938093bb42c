#pragma once
// The program's file dialogs, given their filters in the stored "Name|*.a;*.b|..." form.
#include <QString>

class QWidget;

namespace brevora {

// "Brevora Document|*.bvd|All files (*.*)|*.*" -> "Brevora Document (*.bvd);;All files (*.*) (*)"
QString qtFilter(const QString& storedFilter);

// An open dialog; empty when cancelled.
QString askOpenFile(QWidget* parent, const QString& caption, const QString& storedFilter,
                    const QString& defaultSuffix);

// A save dialog that asks before overwriting; empty when cancelled.
QString askSaveFile(QWidget* parent, const QString& caption, const QString& storedFilter,
                    const QString& defaultSuffix);

} // namespace brevora
