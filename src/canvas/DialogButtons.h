#pragma once
// "&Ok" (the default) and "&Cancel" under a dialog's fields, accepting and rejecting it.
#include <QDialogButtonBox>

class QDialog;

namespace brevora {

QDialogButtonBox* okCancelButtons(QDialog& dialog);

} // namespace brevora
