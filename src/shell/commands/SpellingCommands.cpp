// "Check Spelling" (Check Document, Check Page, Check Selection) and "Spelling Options":
// the walk over the document is the core's; here are its dictionary, its dialog and the
// edits that carry each correction into the document.
#include "canvas/DocumentWindow.h"
#include "canvas/DialogRunner.h"
#include "builder/drawing/Drawers.h"
#include "canvas/EditorHost.h"
#include "canvas/TextEditor.h"
#include "model/HunspellSpeller.h"
#include "model/Messenger.h"
#include "model/SpellWalk.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"
#include "shell/dialogs/SpellingDialogs.h"

#include <QFileInfo>
#include <QScrollArea>
#include <QSettings>
#include <QTextCursor>

#include <memory>

namespace brevora {

namespace {

// The dictionary and the options, for the life of the main window. The options live in
// the settings file, the user's own words in a list beside it.
class SpellingService : public QObject {
public:
    explicit SpellingService(MainWindow& form) : QObject(&form), form_(form) { setObjectName(kName); }
    static constexpr const char* kName = "spellingService";

    Speller& speller()
    {
        if (!speller_)
            speller_ = std::make_unique<HunspellSpeller>(HunspellSpeller::systemDictionary(), userWordsFile());
        return *speller_;
    }
    // Whether the dictionary is there; says so when it is not.
    bool ready()
    {
        speller();
        if (speller_->loaded())
            return true;
        form_.messenger().message("Check Spelling",
                                  "The spelling dictionary could not be found. Install the American English "
                                  "dictionary (hunspell-en-us) and check again.",
                                  MessageIcon::Warning);
        return false;
    }
    QString userWordsFile() const
    {
        return QFileInfo(form_.paths().settingsFile).absolutePath() + "/user-words.txt";
    }
    SpellOptions options() const
    {
        QSettings s(form_.paths().settingsFile, QSettings::IniFormat);
        s.beginGroup("Spelling");
        SpellOptions o;
        o.ignoreUpperCase = s.value("ignoreUpperCase", o.ignoreUpperCase).toBool();
        o.ignoreWithNumbers = s.value("ignoreWithNumbers", o.ignoreWithNumbers).toBool();
        o.mainDictionaryOnly = s.value("mainDictionaryOnly", o.mainDictionaryOnly).toBool();
        o.reportRepeated = s.value("reportRepeated", o.reportRepeated).toBool();
        o.reportDoubleCapitals = s.value("reportDoubleCapitals", o.reportDoubleCapitals).toBool();
        return o;
    }
    void setOptions(const SpellOptions& o)
    {
        QSettings s(form_.paths().settingsFile, QSettings::IniFormat);
        s.beginGroup("Spelling");
        s.setValue("ignoreUpperCase", o.ignoreUpperCase);
        s.setValue("ignoreWithNumbers", o.ignoreWithNumbers);
        s.setValue("mainDictionaryOnly", o.mainDictionaryOnly);
        s.setValue("reportRepeated", o.reportRepeated);
        s.setValue("reportDoubleCapitals", o.reportDoubleCapitals);
    }

private:
    MainWindow& form_;
    std::unique_ptr<HunspellSpeller> speller_;
};

SpellingService& service(MainWindow& f)
{
    if (auto* s = f.findChild<QObject*>(SpellingService::kName, Qt::FindDirectChildrenOnly))
        return *static_cast<SpellingService*>(s);
    return *new SpellingService(f);
}

void spellingOptions(MainWindow& f)
{
    SpellingOptionsDialog& dlg = f.form<SpellingOptionsDialog>();
    dlg.load(service(f).options());
    if (dialogs().exec(dlg) == QDialog::Accepted)
        service(f).setOptions(dlg.result());
}

// The "Spelling" dialog answers each question; while the whole document is walked it
// shows the page of the word first, and the box scrolls into view.
class DialogPrompt : public SpellPrompt {
public:
    DialogPrompt(MainWindow& form, DocumentWindow& child) : form_(form), child_(child) {}

    SpellDecision ask(const SpellQuestion& q) override
    {
        if (q.place.wholeDocument && q.place.page && q.place.page != child_.currentPage)
            child_.showPage(q.place.page->pageNumber);
        if (const PageObjectBase* box = q.place.box; box && q.place.page == child_.currentPage) {
            const QRect r = objectRect(*box);
            child_.scrollArea->ensureVisible(int(r.center().x() * child_.zoom), int(r.center().y() * child_.zoom),
                                             int(r.width() * child_.zoom / 2) + 10,
                                             int(r.height() * child_.zoom / 2) + 10);
        }
        SpellCheckDialog& dlg = form_.form<SpellCheckDialog>();
        dlg.optionsRequested = [this] { spellingOptions(form_); };
        dlg.ask(q);
        dlg.move(form_.pos()); // at the main window's left and top
        dialogs().exec(dlg);
        return dlg.decision();
    }

private:
    MainWindow& form_;
    DocumentWindow& child_;
};

// One check: the dialog, the run's choices, and the walk that stores each corrected box
// as an edit of the window (marked and repainted).
struct SpellRun {
    SpellRun(MainWindow& form, DocumentWindow& child)
        : prompt(form, child), checking(service(form).speller(), prompt, service(form).options()), walk(checking)
    {
        walk.store = [&child](PageHeaderList& page, PageObjectBase& box, const std::function<void()>& change) {
            auto edit = child.edits().begin();
            edit.touch(&box, &page);
            change();
        };
    }
    DialogPrompt prompt;
    SpellChecking checking;
    SpellWalk walk;
};

// The walk reads the boxes themselves: open editors are written back and closed first.
void closeEditors(DocumentWindow& c)
{
    if (EditorHost* host = EditorHost::of(c))
        host->close();
    c.edits().commitPending();
}

void checkDocument(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    if (!c || !c->currentPage || !service(f).ready())
        return;
    closeEditors(*c);
    // The document is checked at 100 % and stays there.
    c->setZoom(1.0);
    SpellRun run(f, *c);
    checkDocumentSpelling(c->doc, run.walk, f.messenger());
}

void checkPage(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    if (!c || !c->currentPage || !service(f).ready())
        return;
    closeEditors(*c);
    c->redrawAll();
    SpellRun run(f, *c);
    checkPageSpelling(*c->currentPage, run.walk, f.messenger());
}

void checkSelection(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    if (!c || !c->currentPage || !service(f).ready())
        return;
    EditorHost* host = EditorHost::of(*c);
    SpellRun run(f, *c);
    if (host && host->textEditing()) {
        // The selected text, or all of it; the correction stays in the editor until it closes.
        TextEditor& editor = host->textEditor();
        QTextCursor cursor = editor.textCursor();
        if (!cursor.hasSelection())
            cursor.select(QTextCursor::Document);
        QString text = cursor.selectedText();
        text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
        const QString before = text;
        run.checking.check(text, {c->currentPage, host->target(), false});
        if (text != before)
            cursor.insertText(text);
    } else if (auto* box = c->selection().current<GraphicTextBox>()) {
        c->edits().commitPending();
        run.walk.checkBox(*c->currentPage, *box);
    }
    f.messenger().message("Brevora", kDoneSelectionSpelling);
}

} // namespace

void registerSpellingCommands(CommandRegistry& r)
{
    r.add("CheckDocument1", checkDocument);
    r.add("CheckPage1", checkPage);
    r.add("CheckSelection1", checkSelection);
    r.add("SpellingOptions1", spellingOptions);
}

} // namespace brevora
