#pragma once
// The dictionary of the spelling check: Hunspell with the system's American English
// dictionary, and the user's own word list (one word a line, UTF-8), which "Add" extends.
#include "model/Spelling.h"

#include <memory>
#include <string>

class Hunspell;

namespace brevora {

class HunspellSpeller : public Speller {
public:
    // dictionary: the dictionary's path without ".aff" / ".dic"; userWords: the user's word
    // list (made when the first word is added).
    HunspellSpeller(const std::string& dictionary, QString userWords);
    ~HunspellSpeller() override;

    // False when the dictionary could not be read; every word then counts as unknown.
    bool loaded() const { return bool(hunspell_); }

    bool known(const QString& word, bool userWords) const override;
    QStringList suggestions(const QString& word) const override;
    void addWord(const QString& word) override;

    // Where the system keeps the American English dictionary; empty when it has none.
    static std::string systemDictionary();

private:
    std::string encode(const QString& word) const;
    QString decode(const std::string& bytes) const;
    std::unique_ptr<Hunspell> hunspell_;
    bool utf8_ = true;
    QString userWordsFile_;
    QSet<QString> userWords_;
};

} // namespace brevora
