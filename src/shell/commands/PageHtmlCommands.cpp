// The Page menu's commands on a page's HTML: Form > Setup, Hidden Fields and Extended
// <FORM>, Meta Tags, HTML Markup and Extended (the <BODY> tag).
#include "canvas/DocumentWindow.h"
#include "canvas/DialogRunner.h"
#include "model/StoredText.h"
#include "shell/commands/CommandList.h"
#include "shell/dialogs/ExtendedAttributesDialog.h"
#include "shell/dialogs/FormSetupDialog.h"
#include "shell/window/MainWindow.h"
#include "shell/dialogs/PageMarkupDialog.h"

namespace brevora {

namespace {

// A command on the current page of the active window; nothing without one.
CommandHandler onPage(void (*f)(MainWindow&, DocumentWindow&, PageHeaderList&))
{
    return [f](MainWindow& form) {
        if (DocumentWindow* c = pageWindow(form))
            f(form, *c, *c->currentPage);
    };
}

// Stores the new values of page fields as one edit; a page whose fields stay as they were
// is not marked.
template <class... Fields>
void storeIntoPage(DocumentWindow& c, PageHeaderList& page, Fields&&... fields)
{
    const bool differs = ((page.*(fields.first) != fields.second) || ...);
    if (!differs)
        return;
    auto edit = c.edits().begin();
    edit.touchPage(&page);
    ((page.*(fields.first) = std::move(fields.second)), ...);
}

template <class T>
std::pair<T PageHeaderBase::*, T> field(T PageHeaderBase::*member, T value)
{
    return {member, std::move(value)};
}

// The stored text with the edit, keeping its bytes when it reads the same.
std::string edited(std::string stored, const QString& text)
{
    storeEdited(stored, text);
    return stored;
}

void formSetup(MainWindow& f, DocumentWindow& c, PageHeaderList& page)
{
    FormSetupDialog& d = f.form<FormSetupDialog>();
    d.load(page.formMethod, fromStored(page.formAction));
    if (dialogs().exec(d) != QDialog::Accepted)
        return;
    storeIntoPage(c, page, field(&PageHeaderBase::formMethod, std::int32_t(d.method())),
                  field(&PageHeaderBase::formAction, edited(page.formAction, d.action())));
}

void editList(MainWindow& f, DocumentWindow& c, PageHeaderList& page, std::vector<std::string> PageHeaderBase::*list,
              const QString& caption)
{
    if (auto entries = f.form<ExtendedAttributesDialog>().editList(caption, page.*list))
        storeIntoPage(c, page, field(list, std::move(*entries)));
}

void editTag(MainWindow& f, DocumentWindow& c, PageHeaderList& page, std::string PageHeaderBase::*text,
             const QString& caption, const QString& tag)
{
    if (auto edited = f.form<ExtendedAttributesDialog>().editTag(caption, tag, page.*text))
        storeIntoPage(c, page, field(text, std::move(*edited)));
}

void htmlMarkup(MainWindow& f, DocumentWindow& c, PageHeaderList& page)
{
    PageMarkupDialog& d = f.form<PageMarkupDialog>();
    PageMarkupDialog::Texts shown;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = fromStored(page.markup[i]);
    d.load(shown);
    if (dialogs().exec(d) != QDialog::Accepted)
        return;
    const PageMarkupDialog::Texts texts = d.texts();
    auto markup = page.markup;
    for (std::size_t i = 0; i < markup.size(); ++i)
        storeEdited(markup[i], texts[i]);
    storeIntoPage(c, page, field(&PageHeaderBase::markup, std::move(markup)));
}

} // namespace

void registerPageHtmlCommands(CommandRegistry& r)
{
    r.add("FormSetup1", onPage(formSetup));
    r.add("FormHiddenFields1", onPage([](MainWindow& f, DocumentWindow& c, PageHeaderList& p) {
              editList(f, c, p, &PageHeaderBase::hiddenFields, "Form Hidden Fields");
          }));
    r.add("FormExtended1", onPage([](MainWindow& f, DocumentWindow& c, PageHeaderList& p) {
              editTag(f, c, p, &PageHeaderBase::formAttributes, "Extended Attributes for <FORM>", "<FORM>");
          }));
    r.add("MetaTags1", onPage([](MainWindow& f, DocumentWindow& c, PageHeaderList& p) {
              editList(f, c, p, &PageHeaderBase::metaTags, "Meta Tags");
          }));
    r.add("HTMLMarkup1", onPage(htmlMarkup));
    r.add("PageExtended1", onPage([](MainWindow& f, DocumentWindow& c, PageHeaderList& p) {
              editTag(f, c, p, &PageHeaderBase::bodyAttributes, "Extended Attributes for Tag <BODY>", "<BODY>");
          }));
}

} // namespace brevora
