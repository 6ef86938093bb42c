/*
 * Builds the two spelling dialogs. ask fills SpellCheckDialog for one word, and the dialog closes
 * through answer, which records the action and the replacement text in decision_. answer rejects
 * for Cancel and accepts for any other action, and the caller reads decision() after the dialog
 * closes. SpellingOptionsDialog shows a SpellOptions as five check boxes through load and hands
 * their states back from result.
 */
#include "shell/dialogs/SpellingDialogs.h"

#include "canvas/DialogButtons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace brevora {

SpellCheckDialog::SpellCheckDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSpellCheck");
    setWindowTitle("Spelling");
    auto* grid = new QGridLayout(this);
    lbProblem = new QLabel("Not in Dictionary:");
    mContext = new QTextEdit;
    mContext->setObjectName("mContext");
    mContext->setReadOnly(true);
    mContext->setMaximumHeight(80);
    lbProblem->setBuddy(mContext);
    auto* changeLabel = new QLabel("Change &To:");
    edChangeTo = new QLineEdit;
    edChangeTo->setObjectName("edChangeTo");
    changeLabel->setBuddy(edChangeTo);
    auto* suggestionsLabel = new QLabel("Suggestio&ns:");
    lbSuggestions = new QListWidget;
    lbSuggestions->setObjectName("lbSuggestions");
    suggestionsLabel->setBuddy(lbSuggestions);
    grid->addWidget(lbProblem, 0, 0);
    grid->addWidget(mContext, 1, 0);
    grid->addWidget(changeLabel, 2, 0);
    grid->addWidget(edChangeTo, 3, 0);
    grid->addWidget(suggestionsLabel, 4, 0);
    grid->addWidget(lbSuggestions, 5, 0);

    auto* buttons = new QVBoxLayout;
    // Each button made here calls answer with its action when clicked. Options is built separately
    // because it runs the optionsRequested callback instead of closing the dialog.
    auto button = [this, buttons](const QString& caption, SpellAction action) {
        auto* b = new QPushButton(caption);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, action] { answer(action); });
        return b;
    };
    btIgnore = button("&Ignore", SpellAction::Ignore);
    btIgnoreAll = button("I&gnore All", SpellAction::IgnoreAll);
    btChange = button("&Change", SpellAction::Change);
    btChangeAll = button("Change A&ll", SpellAction::ChangeAll);
    btAdd = button("&Add", SpellAction::Add);
    btUndo = button("&Undo", SpellAction::Undo);
    btCancel = button("Cancel", SpellAction::Cancel);
    btOptions = new QPushButton("&Options...");
    buttons->addWidget(btOptions);
    buttons->addStretch();
    connect(btOptions, &QPushButton::clicked, this, [this] {
        // When the callback is unset, Options does nothing.
        if (optionsRequested)
            optionsRequested();
    });
    // The button column spans the six rows of the left-hand column.
    grid->addLayout(buttons, 0, 1, 6, 1);
    btIgnore->setDefault(true);

    // Picking a suggestion copies it into Change To, so a double-click, which makes the item
    // current first, changes the word to that suggestion.
    connect(lbSuggestions, &QListWidget::currentTextChanged, edChangeTo, &QLineEdit::setText);
    connect(lbSuggestions, &QListWidget::itemDoubleClicked, this, [this] { answer(SpellAction::Change); });
}

void SpellCheckDialog::ask(const SpellQuestion& q)
{
    question_ = q;
    // The decision starts as Cancel with no text, so closing the dialog without pressing a button,
    // as by Escape, reports Cancel.
    decision_ = {SpellAction::Cancel, {}};
    lbProblem->setText(q.repeated ? "Repeated Word:" : "Not in Dictionary:");
    // The word stands out in its text.
    const QString before = q.text.left(q.position).toHtmlEscaped();
    const QString word = q.word.toHtmlEscaped();
    const QString after = q.text.mid(q.position + q.word.size()).toHtmlEscaped();
    mContext->setHtml("<span style=\"white-space:pre-wrap\">" + before + "<b style=\"color:#C00000\">" + word
                      + "</b>" + after + "</span>");
    lbSuggestions->clear();
    lbSuggestions->addItems(q.suggestions);
    // A repeated word is changed to nothing, which removes it.
    edChangeTo->setText(q.repeated ? QString() : q.suggestions.value(0, q.word));
    btChange->setText(q.repeated ? "&Delete" : "&Change");
    // For a repeated word only Ignore, Delete, Cancel, Options and, when canUndo is set, Undo stay
    // enabled.
    btChangeAll->setEnabled(!q.repeated);
    btIgnoreAll->setEnabled(!q.repeated);
    btAdd->setEnabled(!q.repeated);
    btUndo->setEnabled(q.canUndo);
}

void SpellCheckDialog::answer(SpellAction action)
{
    // The text in Change To is recorded with every action, not only with Change, and exec's result
    // tells Cancel apart from every other action.
    decision_ = {action, edChangeTo->text()};
    if (action == SpellAction::Cancel)
        reject();
    else
        accept();
}

SpellingOptionsDialog::SpellingOptionsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSpellingOptions");
    setWindowTitle("Spelling Options");
    auto* column = new QVBoxLayout(this);
    // Each box gets its object name and joins the column in call order.
    auto box = [column](const QString& caption, const QString& name) {
        auto* c = new QCheckBox(caption);
        c->setObjectName(name);
        column->addWidget(c);
        return c;
    };
    cbUpperCase = box("Ignore words in &UPPERCASE", "cbUpperCase");
    cbNumbers = box("Ignore words with &numbers", "cbNumbers");
    cbMainOnly = box("Use the &main dictionary only", "cbMainOnly");
    cbRepeated = box("Report &repeated words", "cbRepeated");
    cbDoubleCapitals = box("Report &DOuble CApitals", "cbDoubleCapitals");
    column->addWidget(dialogButtons(this));
}

void SpellingOptionsDialog::load(const SpellOptions& o)
{
    cbUpperCase->setChecked(o.ignoreUpperCase);
    cbNumbers->setChecked(o.ignoreWithNumbers);
    cbMainOnly->setChecked(o.mainDictionaryOnly);
    cbRepeated->setChecked(o.reportRepeated);
    cbDoubleCapitals->setChecked(o.reportDoubleCapitals);
}

SpellOptions SpellingOptionsDialog::result() const
{
    // The values are given by position, in the same order load reads the fields; moving one swaps
    // two options.
    return {cbUpperCase->isChecked(), cbNumbers->isChecked(), cbMainOnly->isChecked(), cbRepeated->isChecked(),
            cbDoubleCapitals->isChecked()};
}

} // namespace brevora
