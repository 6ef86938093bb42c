#pragma once
// The spelling check's dialogs: "Spelling", which asks about one word, and "Spelling
// Options".
#include "model/Spelling.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace brevora {

class SpellCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit SpellCheckDialog(QWidget* parent = nullptr);

    // Shows the question; the answer is ready when the dialog closes.
    void ask(const SpellQuestion& question);
    SpellDecision decision() const { return decision_; }
    const SpellQuestion& question() const { return question_; }
    // What each button does; tests press them.
    void answer(SpellAction action);

    // Opens "Spelling Options" from the dialog.
    std::function<void()> optionsRequested;

    QLabel* lbProblem;
    QTextEdit* mContext;
    QLineEdit* edChangeTo;
    QListWidget* lbSuggestions;
    QPushButton *btIgnore, *btIgnoreAll, *btChange, *btChangeAll, *btAdd, *btUndo, *btCancel, *btOptions;

private:
    SpellQuestion question_;
    SpellDecision decision_;
};

class SpellingOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SpellingOptionsDialog(QWidget* parent = nullptr);
    void load(const SpellOptions& o);
    SpellOptions result() const;

    QCheckBox *cbUpperCase, *cbNumbers, *cbMainOnly, *cbRepeated, *cbDoubleCapitals;
};

} // namespace brevora
