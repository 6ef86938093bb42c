#pragma once
// The "&Ok" and "&Cancel" row at the foot of the program's dialogs: Ok is the default
// button and accepts, Cancel rejects.
class QBoxLayout;
class QDialog;
class QPushButton;

namespace brevora {

struct OkCancel {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// Adds the row to the dialog's layout and connects it.
OkCancel addOkCancel(QDialog& dialog, QBoxLayout& layout);

} // namespace brevora
