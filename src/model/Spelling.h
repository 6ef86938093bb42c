#pragma once
// Spell checking of text: the words of a text, the dictionary that knows them, and one
// check run that asks about each unknown word (through a prompt the program answers with
// its dialog, and tests with a script) and corrects the text in place.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace brevora {

struct PageHeaderList;
struct PageObjectBase;

// What the user chose in "Spelling Options".
struct SpellOptions {
    bool ignoreUpperCase = true;     // words in capitals only pass
    bool ignoreWithNumbers = true;   // words holding digits pass
    bool mainDictionaryOnly = false; // the user's own word list is not consulted
    bool reportRepeated = true;      // "the the"
    bool reportDoubleCapitals = true; // "THis" is reported even when "This" is a word
};

// A dictionary.
class Speller {
public:
    virtual ~Speller() = default;
    // True when the word is spelt right; userWords: the user's own list counts too.
    virtual bool known(const QString& word, bool userWords) const = 0;
    virtual QStringList suggestions(const QString& word) const = 0;
    // Adds the word to the user's own list for good.
    virtual void addWord(const QString& word) = 0;
};

// Where the text being checked belongs, for the prompt to show it.
struct SpellPlace {
    PageHeaderList* page = nullptr;
    PageObjectBase* box = nullptr;
    bool wholeDocument = false; // "Check Document" is walking the pages
};

// One question of the check dialog.
struct SpellQuestion {
    QString word;
    QString text;            // the text it stands in, as it reads now
    qsizetype position = 0;  // where the word starts in text
    bool repeated = false;   // the same word twice in a row
    QStringList suggestions;
    bool canUndo = false;
    SpellPlace place;
};

enum class SpellAction { Ignore, IgnoreAll, Change, ChangeAll, Add, Undo, Cancel };

struct SpellDecision {
    SpellAction action = SpellAction::Ignore;
    QString replacement; // Change and Change All; empty removes a repeated word
};

class SpellPrompt {
public:
    virtual ~SpellPrompt() = default;
    virtual SpellDecision ask(const SpellQuestion& question) = 0;
};

// A word of a text: [start, end).
struct SpellWord {
    qsizetype start = 0;
    qsizetype end = 0;
};

// The next word at or after `from` that the options let the dictionary judge (internet
// addresses, abbreviations, and as the options say words in capitals or with digits are
// passed over); end == start when there is none.
SpellWord nextWord(const QString& text, qsizetype from, const SpellOptions& options);

// One check run: "Ignore All" and "Change All" hold until it ends.
class SpellChecking {
public:
    SpellChecking(Speller& speller, SpellPrompt& prompt, SpellOptions options = {});

    // Checks the texts in order and corrects them in place; false when the user cancelled
    // (corrections made before stay). Undo steps back over the questions of this call.
    bool check(std::vector<QString>& texts, const SpellPlace& place = {});
    bool check(QString& text, const SpellPlace& place = {});

    const SpellOptions& options() const { return options_; }

private:
    bool known(const QString& word) const;
    Speller& speller_;
    SpellPrompt& prompt_;
    SpellOptions options_;
    QSet<QString> ignoreAll_;
    QHash<QString, QString> changeAll_;
};

} // namespace brevora
