#pragma once
// The program's file dialogs, given their filters in the stored "Name|*.a;*.b|..." form.
// They go through the dialog runner, so tests answer them.
#include "canvas/DialogRunner.h"

#include <QString>

class QWidget;

namespace brevora {

// An open dialog; empty when cancelled.
QString askOpenFile(QWidget* parent, const QString& caption, const QString& storedFilter,
                    const QString& defaultSuffix);

// A save dialog that asks before overwriting; empty when cancelled.
QString askSaveFile(QWidget* parent, const QString& caption, const QString& storedFilter,
                    const QString& defaultSuffix);

// A folder dialog; empty when cancelled.
QString askFolder(QWidget* parent, const QString& caption, const QString& start = {});

} // namespace brevora
