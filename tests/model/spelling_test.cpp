// Spell checking: the words of a text, one check run's answers, the walk over a document,
// and the real dictionary.
#include "model/HunspellSpeller.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/SpellWalk.h"
#include "model/Spelling.h"
#include "recording_messenger.h"
#include "settings/Preferences.h"
#include "test_support.h"

#include <QFile>
#include <gtest/gtest.h>

#include <deque>

using namespace brevora;

namespace {

// Knows a few words; remembers what is added.
struct FakeSpeller : Speller {
    // The word is lowercased before the lookup, so "Hello" is known. Added words are matched as
    // written, and only when userWords is true.
    QSet<QString> words{"the", "cat", "sat", "on", "mat", "a", "dog", "hello", "world", "this"};
    QStringList added;
    bool known(const QString& w, bool userWords) const override
    {
        return words.contains(w.toLower()) || (userWords && added.contains(w));
    }
    // The brackets show that a suggestion came from this speller.
    QStringList suggestions(const QString& w) const override { return {"[" + w + "]"}; }
    void addWord(const QString& w) override { added << w; }
};

// Answers in order and records every question; Cancel when it runs out of answers.
struct ScriptedPrompt : SpellPrompt {
    // Answers are taken from the front, and every question is recorded, including the ones
    // answered with Undo.
    std::deque<SpellDecision> answers;
    std::vector<SpellQuestion> asked;
    SpellDecision ask(const SpellQuestion& q) override
    {
        asked.push_back(q);
        if (answers.empty())
            return {SpellAction::Cancel, {}};
        SpellDecision d = answers.front();
        answers.pop_front();
        return d;
    }
    QStringList words() const
    {
        QStringList out;
        for (const SpellQuestion& q : asked)
            out << q.word;
        return out;
    }
};

// to is the replacement text that Change and ChangeAll use.
SpellDecision act(SpellAction a, const QString& to = {}) { return {a, to}; }

QStringList wordsOf(const QString& text, const SpellOptions& options = {})
{
    QStringList out;
    // Each search starts where the last word ended, and an empty span ends the loop.
    for (SpellWord w = nextWord(text, 0, options); w.end > w.start; w = nextWord(text, w.end, options))
        out << text.mid(w.start, w.end - w.start);
    return out;
}

} // namespace

TEST(Spelling, WordsLeaveOutAddressesAbbreviationsCapitalsAndNumbers)
{
    // The web address, the URL, the mail address, "e.g.", the all-caps NASA and "3rd" are all left
    // out. The apostrophe inside "Don't" stays part of the word.
    EXPECT_EQ(wordsOf("Don't visit www.exmaple.com or http://x.y/z, mail me@hoem.org (e.g. NASA) on 3rd May."),
              (QStringList{"Don't", "visit", "or", "mail", "on", "May"}));
    SpellOptions strict;
    strict.ignoreUpperCase = false;
    strict.ignoreWithNumbers = false;
    // With both ignore options off, NASA and 3rd are checked too. Hyphens and quotes split
    // rock-'n'-roll into three words.
    EXPECT_EQ(wordsOf("NASA flew 3rd; rock-'n'-roll", strict), (QStringList{"NASA", "flew", "3rd", "rock", "n", "roll"}));
}

TEST(Spelling, AnswersCorrectTheTextAndHoldForTheRun)
{
    FakeSpeller speller;
    ScriptedPrompt prompt;
    // A SpellChecking object keeps its run's answers from one check call to the next.
    SpellChecking checking(speller, prompt);
    // Change All "teh" once, Ignore All "zork", Add "Brevora", Change "sadt".
    prompt.answers = {act(SpellAction::ChangeAll, "the"), act(SpellAction::IgnoreAll), act(SpellAction::Add),
                      act(SpellAction::Change, "sat")};
    std::vector<QString> texts = {"teh cat zork teh Brevora", "zork sadt on teh mat Brevora"};
    // The texts are checked in turn and corrected in place, and the result is true because the run
    // was not cancelled.
    EXPECT_TRUE(checking.check(texts));
    EXPECT_EQ(texts, (std::vector<QString>{"the cat zork the Brevora", "zork sat on the mat Brevora"}));
    // The second "teh", "zork" and "Brevora" are never asked about, because of Change All, Ignore
    // All and Add.
    EXPECT_EQ(prompt.words(), (QStringList{"teh", "zork", "Brevora", "sadt"}));
    EXPECT_EQ(prompt.asked[0].suggestions, QStringList{"[teh]"});
    // Add passes the word to the speller's user list, and from then on known accepts it.
    EXPECT_EQ(speller.added, QStringList{"Brevora"});
    // "Change All" and "Ignore All" last for the run: a later text is corrected unasked.
    QString later = "teh zork";
    EXPECT_TRUE(checking.check(later));
    EXPECT_EQ(later, "the zork");
    // The count is still 4, so the later text was handled without a question.
    EXPECT_EQ(prompt.asked.size(), 4u);
}

TEST(Spelling, UndoStepsBackAndCancelKeepsWhatWasDone)
{
    FakeSpeller speller;
    ScriptedPrompt prompt;
    SpellChecking checking(speller, prompt);
    // Change "aa", ignore "bb", then take both back: "aa" is asked again and changed anew.
    prompt.answers = {act(SpellAction::Change, "a"), act(SpellAction::Ignore), act(SpellAction::Undo),
                      act(SpellAction::Undo), act(SpellAction::Change, "cat"), act(SpellAction::Ignore),
                      act(SpellAction::Change, "dog"), act(SpellAction::Cancel)};
    QString text = "aa bb cc dd";
    // The result is false because the run ended with Cancel.
    EXPECT_FALSE(checking.check(text));
    // "cc" is answered Undo (back to "bb"), "bb" Undo again (back to "aa", restored).
    EXPECT_EQ(prompt.words(), (QStringList{"aa", "bb", "cc", "bb", "aa", "bb", "cc", "dd"}));
    // The first question has nothing to undo, while the third does.
    EXPECT_FALSE(prompt.asked[0].canUndo);
    EXPECT_TRUE(prompt.asked[2].canUndo);
    // Cancel on "dd" keeps the corrections made before it.
    EXPECT_EQ(text, "cat bb dog dd");
}

TEST(Spelling, RepeatedWordsAreReportedAndCanBeRemoved)
{
    FakeSpeller speller;
    ScriptedPrompt prompt;
    SpellChecking checking(speller, prompt);
    // Changing the repeated "the" to an empty string removes it along with the extra space. The
    // repeated "a" is then ignored, so "a a" stays.
    prompt.answers = {act(SpellAction::Change, ""), act(SpellAction::Ignore)};
    QString text = "the  the cat sat on a a mat";
    EXPECT_TRUE(checking.check(text));
    EXPECT_EQ(text, "the cat sat on a a mat");
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_TRUE(prompt.asked[0].repeated);
    EXPECT_EQ(prompt.asked[1].word, "a");

    SpellOptions quiet;
    quiet.reportRepeated = false;
    SpellChecking relaxed(speller, prompt, quiet);
    QString again = "the the cat";
    EXPECT_TRUE(relaxed.check(again));
    // With reportRepeated off, "the the" raises no question and the count stays at 2.
    EXPECT_EQ(prompt.asked.size(), 2u);
}

namespace {

// A document with a master page and two pages: text, HTML and other boxes.
struct WalkDocument {
    // The master is added last, but master pages are stored first, so its box is checked first.
    WalkDocument()
    {
        Preferences prefs;
        PageHeaderList* p1 = addPage(doc, false, prefs);
        PageHeaderList* p2 = addPage(doc, false, prefs);
        PageHeaderList* master = addPage(doc, true, prefs);
        text(*p1, "page one helo");
        box(*p1, kPictureBox);
        html(*p1, "<html><head><title>ttile</title></head><body><p title=\"atr\">wrold <a href=\"http://lnik/\">lnik</a></p></body></html>");
        text(*p2, "page two");
        box(*p2, kFormButton);
        text(*master, "mastr");
    }
    GraphicTextBox* text(PageHeaderList& p, const char* t)
    {
        auto* o = static_cast<GraphicTextBox*>(box(p, kGraphicTextBox));
        o->text = t;
        return o;
    }
    HtmlTextBox* html(PageHeaderList& p, const char* h)
    {
        auto* o = static_cast<HtmlTextBox*>(box(p, kHtmlTextBox));
        o->html = h;
        return o;
    }
    // Objects are appended straight from makeObject, with no drag geometry.
    PageObjectBase* box(PageHeaderList& p, std::int32_t kind) { return p.objects.append(makeObject(kind)); }
    Document doc;
};

} // namespace

TEST(SpellWalk, ChecksMasterPagesFirstThenEachPageInStackingOrder)
{
    WalkDocument d;
    FakeSpeller speller;
    speller.words += {"page", "one", "two"};
    ScriptedPrompt prompt;
    prompt.answers = {act(SpellAction::Change, "master"), act(SpellAction::Change, "hello"),
                      act(SpellAction::Change, "world"), act(SpellAction::Ignore)};
    SpellChecking checking(speller, prompt);
    SpellWalk walk(checking);
    std::vector<const PageObjectBase*> stored;
    // store gets each box along with a callback that applies the correction. Here the callback
    // runs at once, and the box is recorded.
    walk.store = [&](PageHeaderList&, PageObjectBase& box, const std::function<void()>& change) {
        stored.push_back(&box);
        change();
    };
    test::RecordingMessenger ui;
    EXPECT_TRUE(checkDocumentSpelling(d.doc, walk, ui));
    // Only text reaches the check: not the title, the attribute or the address.
    EXPECT_EQ(prompt.words(), (QStringList{"mastr", "helo", "wrold", "lnik"}));
    for (const SpellQuestion& q : prompt.asked)
        EXPECT_TRUE(q.place.wholeDocument);
    // The first question comes from the master page (number 0), the second from page 1.
    EXPECT_EQ(prompt.asked[0].place.page->pageNumber, 0);
    EXPECT_EQ(prompt.asked[1].place.page->pageNumber, 1);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Done checking document spelling"});
    // Only boxes whose text changed reach store: the master text, page one's text and the HTML
    // box. Page two has no misspelling.
    ASSERT_EQ(stored.size(), 3u);
    const auto* h = static_cast<const HtmlTextBox*>(stored[2]);
    // Only body text was rewritten: the title, the title attribute and the href are untouched, and
    // "lnik" was ignored.
    EXPECT_EQ(h->html, "<html><head><title>ttile</title></head><body><p title=\"atr\">world "
                       "<a href=\"http://lnik/\">lnik</a></p></body></html>");
    EXPECT_EQ(static_cast<const GraphicTextBox*>(stored[1])->text, "page one hello");
}

TEST(SpellWalk, CancelStopsWithoutAMessageAndKeepsCorrections)
{
    WalkDocument d;
    FakeSpeller speller;
    speller.words += {"page", "one", "two"};
    ScriptedPrompt prompt;
    // Cancel is the answer to the second question, "helo", on page 1.
    prompt.answers = {act(SpellAction::Change, "master"), act(SpellAction::Cancel)};
    SpellChecking checking(speller, prompt);
    SpellWalk walk(checking);
    test::RecordingMessenger ui;
    EXPECT_FALSE(checkDocumentSpelling(d.doc, walk, ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(prompt.asked.size(), 2u);
    // The master's correction survives the cancel; the master is at the head of the list.
    EXPECT_EQ(static_cast<GraphicTextBox*>(d.doc.pages.head()->objects.head())->text, "master");

    // A page of pictures and controls only asks nothing and is done.
    Preferences prefs;
    PageHeaderList* plain = addPage(d.doc, false, prefs);
    d.box(*plain, kPictureBox);
    d.box(*plain, kFormTextField);
    // A page with no text asks nothing and still counts as done, with its message.
    EXPECT_TRUE(checkPageSpelling(*plain, walk, ui));
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Done checking page spelling"});
    // No new question was asked.
    EXPECT_EQ(prompt.asked.size(), 2u);
}

TEST(Hunspell, TheSystemDictionaryKnowsEnglishAndTheUserListGrows)
{
    const std::string dictionary = HunspellSpeller::systemDictionary();
    // This test needs the system's en_US Hunspell dictionary.
    ASSERT_FALSE(dictionary.empty()) << "the en_US dictionary (hunspell-en-us) is missing";
    test::TempDir dir;
    const QString list = QString::fromStdString(dir.file("conf/user-words.txt"));
    {
        HunspellSpeller speller(dictionary, list);
        ASSERT_TRUE(speller.loaded());
        EXPECT_TRUE(speller.known("hello", true));
        EXPECT_TRUE(speller.known("Don't", true));
        EXPECT_FALSE(speller.known("helo", true));
        EXPECT_TRUE(speller.suggestions("helo").contains("hello"));
        EXPECT_FALSE(speller.known("Brevora", true));
        speller.addWord("Brevora");
        EXPECT_TRUE(speller.known("Brevora", true));
        // With userWords false, only the main dictionary is consulted.
        EXPECT_FALSE(speller.known("Brevora", false)); // the main dictionary only
    }
    // The word list is kept for the next run.
    HunspellSpeller again(dictionary, list);
    // A new speller reading the same list already knows the added word.
    EXPECT_TRUE(again.known("Brevora", true));
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The list file holds one word per line.
    EXPECT_EQ(f.readAll(), "Brevora\n");

    // A check with the real dictionary finds the misspelt word only.
    ScriptedPrompt prompt;
    prompt.answers = {act(SpellAction::Change, "quick")};
    SpellChecking checking(again, prompt);
    QString text = "The qiuck brown fox jumps over the lazy dog.";
    EXPECT_TRUE(checking.check(text));
    // The real dictionary accepts every other word, so only "qiuck" is asked about.
    EXPECT_EQ(prompt.words(), QStringList{"qiuck"});
    EXPECT_TRUE(prompt.asked[0].suggestions.contains("quick"));
    EXPECT_EQ(text, "The quick brown fox jumps over the lazy dog.");
}
