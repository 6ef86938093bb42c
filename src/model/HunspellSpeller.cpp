/*
 * Checks words against a Hunspell dictionary and a personal word list held both in memory and in a
 * text file. The constructor loads the dictionary only when both of its files exist and reads the
 * list line by line. known and suggestions pass words to Hunspell in the dictionary's own
 * encoding, and addWord extends the set and appends to the file.
 */
#include "model/HunspellSpeller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <hunspell/hunspell.hxx>

namespace brevora {

HunspellSpeller::HunspellSpeller(const std::string& dictionary, QString userWords)
    : userWordsFile_(std::move(userWords))
{
    const std::string aff = dictionary + ".aff", dic = dictionary + ".dic";
    // Both files must exist; otherwise hunspell_ stays empty, known is false for anything not in
    // the user list, and suggestions is empty.
    if (!dictionary.empty() && QFileInfo::exists(QString::fromStdString(aff))
        && QFileInfo::exists(QString::fromStdString(dic))) {
        hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
        // Any encoding other than UTF-8 is treated as Latin-1 by encode and decode.
        utf8_ = QString::fromLatin1(hunspell_->get_dict_encoding()).compare("UTF-8", Qt::CaseInsensitive) == 0;
    }
    QFile file(userWordsFile_);
    if (!userWordsFile_.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString w = in.readLine().trimmed();
            if (!w.isEmpty())
                userWords_.insert(w);
        }
    }
}

HunspellSpeller::~HunspellSpeller() = default;

std::string HunspellSpeller::systemDictionary()
{
    // Only the .dic file is tested here; the constructor still requires the .aff beside it.
    for (const char* base : {"/usr/share/hunspell/en_US", "/usr/share/myspell/en_US", "/usr/share/myspell/dicts/en_US"})
        if (QFileInfo::exists(QString::fromLatin1(base) + ".dic"))
            return base;
    return {};
}

std::string HunspellSpeller::encode(const QString& word) const
{
    return utf8_ ? word.toStdString() : word.toLatin1().toStdString();
}

QString HunspellSpeller::decode(const std::string& bytes) const
{
    return utf8_ ? QString::fromStdString(bytes) : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

bool HunspellSpeller::known(const QString& word, bool userWords) const
{
    if (userWords && userWords_.contains(word))
        return true;
    return hunspell_ && hunspell_->spell(encode(word));
}

QStringList HunspellSpeller::suggestions(const QString& word) const
{
    QStringList out;
    if (hunspell_)
        for (const std::string& s : hunspell_->suggest(encode(word)))
            out << decode(s);
    return out;
}

void HunspellSpeller::addWord(const QString& word)
{
    // Words read from the file are already in the set, so addWord never appends a word the file
    // holds.
    if (word.isEmpty() || userWords_.contains(word))
        return;
    userWords_.insert(word);
    if (userWordsFile_.isEmpty())
        return;
    QDir().mkpath(QFileInfo(userWordsFile_).absolutePath());
    QFile file(userWordsFile_);
    // If the file cannot be opened, the word is still known for this session but is not saved.
    if (file.open(QIODevice::Append | QIODevice::Text)) {
        QTextStream out(&file);
        out << word << '\n';
    }
}

} // namespace brevora
