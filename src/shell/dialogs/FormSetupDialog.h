#pragma once
// FormSetupDialog, "Form Setup": the method and action of the form a page is wrapped in.
#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace brevora {

class FormSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit FormSetupDialog(QWidget* parent = nullptr);

    // method: 0 "None", 1 "POST", 2 "GET" (anything else shows "None").
    void load(int method, const QString& action);
    int method() const;
    QString action() const;

    QLabel* lbMethod = nullptr;
    QComboBox* cbMethod = nullptr;
    QLabel* lbAction = nullptr;
    QPlainTextEdit* mAction = nullptr;
};

} // namespace brevora
