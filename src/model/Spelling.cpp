/*
 * Finds checkable words in text, asks a SpellPrompt about each one the Speller does not know, and
 * applies the answers to the texts in place. nextWord skips separators, whole blank-delimited
 * chunks that look like addresses, abbreviations and, by option, capitals or words with digits.
 * check walks the texts word by word and tracks the previous word for repeat detection. Ignore All
 * and Change All live in members and so last across calls on the same object, while the Undo
 * history is local to one call.
 */
#include "model/Spelling.h"

#include <utility>

namespace brevora {

namespace {

// Marks count so that combining accents stay inside their word.
bool wordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }
bool apostrophe(QChar c) { return c == u'\'' || c == QChar(0x2019); }

bool hasDigit(QStringView w)
{
    for (QChar c : w)
        if (c.isDigit())
            return true;
    return false;
}

bool allCapitals(QStringView w)
{
    bool letter = false;
    for (QChar c : w) {
        if (c.isLower())
            return false;
        letter = letter || c.isLetter();
    }
    // A single capital such as "I" still goes to the dictionary, and so does a word with no
    // letters at all.
    return letter && w.size() > 1;
}

// Web and mail addresses are never words.
bool address(QStringView chunk)
{
    return chunk.contains(u"://") || chunk.startsWith(u"www.", Qt::CaseInsensitive)
           || chunk.startsWith(u"mailto:", Qt::CaseInsensitive)
           || (chunk.contains(u'@') && chunk.indexOf(u'.', chunk.indexOf(u'@')) > 0);
}

} // namespace

SpellWord nextWord(const QString& text, qsizetype from, const SpellOptions& options)
{
    const qsizetype n = text.size();
    qsizetype i = std::max<qsizetype>(from, 0);
    while (i < n) {
        if (!wordChar(text[i])) {
            ++i;
            continue;
        }
        // The chunk is the whole run of non-blanks around the word, so every part of an address is
        // skipped at once by jumping to chunkEnd.
        qsizetype chunkStart = i, chunkEnd = i;
        while (chunkStart > 0 && !text[chunkStart - 1].isSpace())
            --chunkStart;
        while (chunkEnd < n && !text[chunkEnd].isSpace())
            ++chunkEnd;
        const QStringView chunk = QStringView(text).mid(chunkStart, chunkEnd - chunkStart);
        if (address(chunk)) {
            i = chunkEnd;
            continue;
        }
        qsizetype end = i;
        // An apostrophe stays inside the word only when a word character follows it: "don't" is
        // one word, "dogs'" ends before the apostrophe.
        while (end < n && (wordChar(text[end]) || (apostrophe(text[end]) && end + 1 < n && wordChar(text[end + 1]))))
            ++end;
        const QStringView word = QStringView(text).mid(i, end - i);
        // Abbreviations written with inner full stops ("e.g.", "U.S.A.").
        const bool abbreviation = (end + 1 < n && text[end] == u'.' && wordChar(text[end + 1]))
                                  || (i >= 2 && text[i - 1] == u'.' && wordChar(text[i - 2]));
        // For "e.g." the word "e" is skipped because a '.' and a word character follow it, and "g"
        // is skipped because a '.' and a word character precede it.
        if (abbreviation || (options.ignoreWithNumbers && hasDigit(word))
            || (options.ignoreUpperCase && allCapitals(word))) {
            i = end;
            continue;
        }
        return {i, end};
    }
    // start == end == n tells the caller there is no further word.
    return {n, n};
}

SpellChecking::SpellChecking(Speller& speller, SpellPrompt& prompt, SpellOptions options)
    : speller_(speller), prompt_(prompt), options_(options)
{
}

bool SpellChecking::known(const QString& word) const
{
    const bool userWords = !options_.mainDictionaryOnly;
    if (speller_.known(word, userWords))
        return true;
    // Without the double-capitals report "THis" passes when "This" is a word.
    if (!options_.reportDoubleCapitals && word.size() > 2 && word[0].isUpper() && word[1].isUpper()
        && word[2].isLower()) {
        QString softened = word;
        // Only the second letter is lowered: "THis" is looked up again as "This".
        softened[1] = softened[1].toLower();
        return speller_.known(softened, userWords);
    }
    return false;
}

bool SpellChecking::check(QString& text, const SpellPlace& place)
{
    // A single text is moved into a one-element vector so both overloads share one loop, then
    // moved back, with any corrections.
    std::vector<QString> texts{std::move(text)};
    const bool done = check(texts, place);
    text = std::move(texts.front());
    return done;
}

bool SpellChecking::check(std::vector<QString>& texts, const SpellPlace& place)
{
    // Each answer is a step that Undo takes back: the text it changed and how.
    struct Step {
        std::size_t text;
        qsizetype start;
        QString before;
        QString after;
        SpellAction action;
    };
    std::vector<Step> history;
    // t indexes texts and pos is where the next search starts in texts[t].
    std::size_t t = 0;
    qsizetype pos = 0;
    // The word before, for repeated words: its text and where it ends.
    QString previous;
    qsizetype previousEnd = -1;
    // After an Undo, this finds the last word ending at or before upTo, so repeat detection picks
    // up where the text now stands.
    auto resetPrevious = [&](const QString& s, qsizetype upTo) {
        previous.clear();
        previousEnd = -1;
        for (SpellWord w = nextWord(s, 0, options_); w.end > w.start && w.end <= upTo; w = nextWord(s, w.end, options_)) {
            previous = s.mid(w.start, w.end - w.start);
            previousEnd = w.end;
        }
    };
    while (t < texts.size()) {
        QString& s = texts[t];
        const SpellWord w = nextWord(s, pos, options_);
        // Once a text has no more words, the previous word is forgotten, so a repeat is never
        // found across two texts.
        if (w.end == w.start) {
            ++t;
            pos = 0;
            previous.clear();
            previousEnd = -1;
            continue;
        }
        const QString word = s.mid(w.start, w.end - w.start);
        // Repeated means only blanks lie between the two words and they match ignoring case. In
        // "The the", previous is "The", the gap is " ", and "the" is reported.
        const bool repeated = options_.reportRepeated && previousEnd >= 0
                              && QStringView(s).mid(previousEnd, w.start - previousEnd).trimmed().isEmpty()
                              && w.start > previousEnd && word.compare(previous, Qt::CaseInsensitive) == 0;
        // A repeated word is asked about even when it is known, ignored or listed for Change All.
        if (!repeated) {
            if (auto it = changeAll_.find(word); it != changeAll_.end()) {
                s.replace(w.start, word.size(), *it);
                // pos moves past the replacement, so the replacement itself is not checked again.
                // Change All is looked up before Ignore All.
                pos = w.start + it->size();
                previous = *it;
                previousEnd = pos;
                continue;
            }
            if (ignoreAll_.contains(word) || known(word)) {
                pos = w.end;
                previous = word;
                previousEnd = w.end;
                continue;
            }
        }
        SpellQuestion q;
        q.word = word;
        // A copy of the text as it reads now, including earlier corrections.
        q.text = s;
        q.position = w.start;
        q.repeated = repeated;
        if (!repeated)
            q.suggestions = speller_.suggestions(word);
        q.canUndo = !history.empty();
        q.place = place;
        const SpellDecision d = prompt_.ask(q);
        switch (d.action) {
        case SpellAction::Cancel:
            return false;
        case SpellAction::Undo: {
            if (history.empty())
                break; // nothing to take back: the same word is asked again
            const Step step = history.back();
            history.pop_back();
            // The after-text at start is put back to the before-text. Undoing "teh" → "the" at 4
            // replaces 3 characters at 4 with "teh". A removed repeat has an empty after, so the
            // blanks and word are inserted again.
            texts[step.text].replace(step.start, step.after.size(), step.before);
            if (step.action == SpellAction::IgnoreAll)
                ignoreAll_.remove(step.before);
            if (step.action == SpellAction::ChangeAll)
                changeAll_.remove(step.before);
            // Search resumes at the undone word, so it is asked about again.
            t = step.text;
            pos = step.start;
            resetPrevious(texts[t], pos);
            break;
        }
        case SpellAction::Ignore:
        case SpellAction::IgnoreAll:
        case SpellAction::Add:
            if (d.action == SpellAction::IgnoreAll)
                ignoreAll_.insert(word);
            if (d.action == SpellAction::Add)
                speller_.addWord(word);
            // before equals after here, so undoing this step rewrites the word unchanged and only
            // restores the position and the Ignore All set.
            history.push_back({t, w.start, word, word, d.action});
            pos = w.end;
            previous = word;
            previousEnd = w.end;
            break;
        case SpellAction::Change:
        case SpellAction::ChangeAll:
            // In "the the cat", previousEnd is 3 and the word is [4, 7), so " the" is removed,
            // leaving "the cat". previous stays "the" and the search resumes at 3.
            if (repeated && d.replacement.isEmpty()) {
                // The repeated word goes with the blanks before it.
                history.push_back({t, previousEnd, s.mid(previousEnd, w.end - previousEnd), QString(), d.action});
                s.remove(previousEnd, w.end - previousEnd);
                pos = previousEnd;
                break;
            }
            history.push_back({t, w.start, word, d.replacement, d.action});
            // A repeated word is spelt right, so its Change All does not enter changeAll_.
            if (d.action == SpellAction::ChangeAll && !repeated)
                changeAll_.insert(word, d.replacement);
            s.replace(w.start, word.size(), d.replacement);
            pos = w.start + d.replacement.size();
            previous = d.replacement;
            previousEnd = pos;
            break;
        }
    }
    return true;
}

} // namespace brevora
