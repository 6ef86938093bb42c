#pragma once
// NameValueDialog, "Edit Name / Value": one entry of a name=value list, its name on one line
// and its value in a memo.
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brevora {

class NameValueDialog : public QDialog {
    Q_OBJECT
public:
    explicit NameValueDialog(QWidget* parent = nullptr);

    struct Entry {
        QString name;
        QString value;
    };
    // Shows the dialog on an entry (empty for a new one); the entry typed on OK.
    std::optional<Entry> edit(const Entry& entry = {});

    QLabel* lbName = nullptr;
    QLineEdit* edName = nullptr;
    QLabel* lbValue = nullptr;
    QPlainTextEdit* mValue = nullptr;
    QPushButton* bOk = nullptr;
    QPushButton* bCancel = nullptr;
};

} // namespace brevora
