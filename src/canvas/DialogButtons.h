#pragma once
// The "&Ok" (or another caption for the default button) and "&Cancel" row at the foot of
// the program's dialogs: the default button ("bOk") accepts, "bCancel" rejects.
#include <QDialogButtonBox>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace brevora {

QDialogButtonBox* dialogButtons(QDialog* dialog, const char* ok = "&Ok");

// The same row added at the foot of the dialog's layout, with its two buttons.
struct OkCancel {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
OkCancel addOkCancel(QDialog& dialog, QBoxLayout& layout);

} // namespace brevora
