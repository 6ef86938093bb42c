// "Check Document" over a document of 100 pages whose text is all spelt right, so the
// walk never stops for the dialog: every graphic text box and every HTML text box read,
// split into words and looked up in the system's Hunspell dictionary. The goal is under
// 2 s.
//   bench_spell_check_document
#include "model/HunspellSpeller.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/SpellWalk.h"
#include "settings/Preferences.h"

#include <benchmark/benchmark.h>

using namespace brevora;

namespace {

const char* kSentence = "The quick brown fox jumps over the lazy dog while seven busy writers check every page. ";

struct NeverAsked : SpellPrompt {
    int asked = 0;
    SpellDecision ask(const SpellQuestion&) override
    {
        ++asked;
        return {SpellAction::Ignore, {}};
    }
};

// 100 pages, each with four graphic text boxes and two HTML boxes of a few hundred words.
Document hundredPages()
{
    Document doc;
    Preferences prefs;
    std::string paragraph;
    for (int i = 0; i < 6; ++i)
        paragraph += kSentence;
    for (int p = 0; p < 100; ++p) {
        PageHeaderList* page = addPage(doc, false, prefs);
        for (int b = 0; b < 4; ++b) {
            auto* t = static_cast<GraphicTextBox*>(page->objects.append(makeObject(kGraphicTextBox)));
            t->text = paragraph + "\r\n" + paragraph;
            page->objects.append(makeObject(kPictureBox));
        }
        for (int b = 0; b < 2; ++b) {
            auto* h = static_cast<HtmlTextBox*>(page->objects.append(makeObject(kHtmlTextBox)));
            h->html = "<html><head><title>Page</title></head><body><p>" + paragraph + "</p><p><a href=\"next.html\">"
                      + paragraph + "</a></p><table><tr><td>" + paragraph + "</td></tr></table></body></html>";
        }
    }
    return doc;
}

void BM_CheckDocument100Pages(benchmark::State& state)
{
    const std::string dictionary = HunspellSpeller::systemDictionary();
    if (dictionary.empty()) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    HunspellSpeller speller(dictionary, {});
    Document doc = hundredPages();
    NeverAsked prompt;
    for (auto _ : state) {
        SpellChecking checking(speller, prompt);
        SpellWalk walk(checking);
        benchmark::DoNotOptimize(walk.checkDocument(doc));
    }
    if (prompt.asked != 0)
        state.SkipWithError("the dialog was asked for");
}
BENCHMARK(BM_CheckDocument100Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
