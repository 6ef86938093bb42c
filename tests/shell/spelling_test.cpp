// What the program says is spelt right: the menus and tool bars, every dialog and palette,
// and every message the sources hold, read by the program's own spelling check with the
// American English dictionary and a short list of product and file-format words.
#include "shell_fixture.h"
#include "every_dialog.h"

#include "model/HunspellSpeller.h"
#include "shell/palettes/Palette.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

#include <map>
#include <set>

using namespace brevora;
using brevora::test::ShellTest;

namespace {

// The words the dictionary does not know, each with the first text it was met in.
class SpellingReport {
public:
    SpellingReport()
        : speller_(HunspellSpeller::systemDictionary(), QString(BREVORA_TEST_DATA) + "/spelling/product_words.txt")
    {
    }
    bool ready() const { return speller_.loaded(); }

    void check(const QString& text, const QString& where)
    {
        // "&File": the mnemonic marker is no letter of the word. Names joined by hyphens or
        // underscores ("x-mac-roman", "euc-jp", "bad_alloc") are names of encodings and
        // the like, not words.
        QString plain = text;
        plain.remove(QRegularExpression("&(?=\\w)"));
        plain.replace(QRegularExpression("\\b\\w+(?:-\\w+){2,}\\b|\\b\\w*\\d\\w*-\\w+\\b|\\b\\w+-\\w*\\d\\w*\\b|\\b[a-z]+-[a-z]+\\b|\\b\\w+_\\w+\\b"), " ");
        const SpellOptions options;
        for (SpellWord w = nextWord(plain, 0, options); w.end > w.start; w = nextWord(plain, w.end, options)) {
            const QString word = plain.mid(w.start, w.end - w.start);
            // Names written together ("HTMLSource", "PictureBox") are names, not words.
            if (word.size() < 2 || QRegularExpression("[a-z][A-Z]|[A-Z]{2}[a-z]").match(word).hasMatch())
                continue;
            if (!speller_.known(word, true))
                unknown_.emplace(word.toStdString(), (where + ": " + text).toStdString());
        }
    }
    void checkWidgets(const QWidget& root, const QString& where)
    {
        check(root.windowTitle(), where);
        for (const QWidget* w : root.findChildren<QWidget*>()) {
            check(w->toolTip(), where);
            check(w->accessibleName(), where);
            if (auto* l = qobject_cast<const QLabel*>(w))
                check(l->text(), where);
            else if (auto* b = qobject_cast<const QAbstractButton*>(w))
                check(b->text(), where);
            else if (auto* g = qobject_cast<const QGroupBox*>(w))
                check(g->title(), where);
            else if (auto* e = qobject_cast<const QLineEdit*>(w))
                check(e->placeholderText(), where);
            else if (auto* c = qobject_cast<const QComboBox*>(w); c && !c->isEditable())
                for (int i = 0; i < c->count(); ++i)
                    check(c->itemText(i), where);
            else if (auto* t = qobject_cast<const QTabWidget*>(w))
                for (int i = 0; i < t->count(); ++i)
                    check(t->tabText(i), where);
        }
        for (const QAction* a : root.findChildren<QAction*>()) {
            check(a->text(), where);
            check(a->toolTip(), where);
        }
    }
    const std::map<std::string, std::string>& unknown() const { return unknown_; }

private:
    HunspellSpeller speller_;
    std::map<std::string, std::string> unknown_;
};

// The sentences the sources hold in double quotes: messages, questions, captions and
// progress lines. Markup, style rules, scripts and paths are passed over, as are comments.
std::vector<std::pair<QString, QString>> sentencesInSources()
{
    std::vector<std::pair<QString, QString>> found;
    const QRegularExpression literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    const QRegularExpression code(R"re([<>{}=;#$|\\]|//|::|\w\.\w|\w\(|\s\+\s)re");
    QDirIterator files(QString(BREVORA_SOURCE_DIR) + "/src", {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        int lineNo = 0;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine());
            ++lineNo;
            if (line.trimmed().startsWith("//") || line.trimmed().startsWith("#include"))
                continue;
            for (auto m = literal.globalMatch(line); m.hasNext();) {
                const QString s = m.next().captured(1);
                if (s.count(' ') >= 1 && !code.match(s).hasMatch())
                    found.emplace_back(s, f.fileName().section('/', -2) + ":" + QString::number(lineNo));
            }
        }
    }
    return found;
}

} // namespace

TEST_F(ShellTest, EveryTextTheUserReadsIsSpeltRight)
{
    SpellingReport report;
    ASSERT_TRUE(report.ready()) << "the American English dictionary is not installed";
    newDoc();
    for (const char* command : {"WindowPageLayout1", "WindowSite1", "WindowMedia1", "WindowStyles1", "WindowColors1"})
        form->runCommand(command);
    // The menus, tool bars, status line and palettes.
    report.checkWidgets(*form, "main window");
    for (const Palette* p : form->findChildren<Palette*>())
        report.checkWidgets(*p, "palette " + p->windowTitle());
    brevora::test::forEveryDialog([&report](QDialog& d) { report.checkWidgets(d, d.metaObject()->className()); });
    const auto sentences = sentencesInSources();
    ASSERT_GT(sentences.size(), 200u); // the sources were found and read
    for (const auto& [text, where] : sentences)
        report.check(text, where);
    EXPECT_TRUE(report.unknown().empty()) << ::testing::PrintToString(report.unknown());
}

TEST_F(ShellTest, TheSpellingCheckOfTheProgramsTextsFindsAMisspelling)
{
    SpellingReport report;
    ASSERT_TRUE(report.ready());
    report.check("Would you like to save &chages to Untitled before closing?", "a message");
    report.check("Upload to the FTP server with Brevora (Ctrl+B) and build_site", "a message");
    EXPECT_EQ(report.unknown().size(), 1u) << ::testing::PrintToString(report.unknown());
    EXPECT_EQ(report.unknown().count("chages"), 1u);
}
