// brevora-cli check DOC: what a visitor of the built site would meet, before a build.
#include "cli/Command.h"
#include "cli/LoadDocument.h"

#include "builder/site/SiteCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace brevora::cli {

namespace {

// Declared ahead because the registration below refers to runCheck before its body appears.
int runCheck(const Command& self, const std::vector<std::string>& args);

const char* const kHelp =
    "Reads the document file DOC and lists, page by page and box by box, what a visitor of\n"
    "the built site would meet: pictures without Alt-Text, links to pages or files that do\n"
    "not exist, pages without a title or a description, text whose contrast with what lies\n"
    "behind it is below 4.5:1 (3:1 for text of 18pt, or 14pt bold), text smaller than 12\n"
    "pixels, form controls without a name or a label, and imported files that are missing.\n"
    "Exits with 0 when it finds nothing and 1 when it finds problems.\n"
    "  --json            print the problems as a JSON array\n"
    "  --site DIR        look for linked files in DIR instead of the document's site folder\n";

// draws is left false, so check starts without a GUI application.
const CommandRegistration reg{{"check", "DOC [--json] [--site DIR]", "List what a visitor of the built site would meet.",
                               kHelp, runCheck}};

// Builds one JSON object per problem. The box fields and their position appear only when boxID is
// nonzero; a problem with the whole page carries just the page fields and the message.
QJsonObject asJson(const SiteProblem& p)
{
    QJsonObject o;
    o["kind"] = siteProblemKindName(p.kind);
    o["page"] = p.pageNumber;
    o["pageTitle"] = QString::fromStdString(p.pageTitle);
    o["pageFile"] = QString::fromStdString(p.pageFile);
    if (p.boxID != 0) {
        o["box"] = p.boxID;
        o["x"] = p.x;
        o["y"] = p.y;
    }
    o["message"] = QString::fromStdString(p.message);
    return o;
}

int runCheck(const Command& self, const std::vector<std::string>& args)
{
    std::string document, site;
    bool json = false, siteGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--site") {
            // --site given as the last argument has no folder after it and is refused.
            if (++i == args.size())
                return usageError(self, "--site needs a folder");
            site = args[i];
            siteGiven = true;
        } else if (int rc = takeDocument(self, args[i], document); rc != kExitOk) {
            return rc;
        }
    }
    if (document.empty())
        return usageError(self, "name the document to check");
    LoadedDocument d;
    if (int rc = loadDocument(document, d); rc != kExitOk)
        return rc;

    // --site changes only where linked files are looked up; the document's own site folder setting
    // is not touched.
    const std::vector<SiteProblem> problems = checkSite(d.doc, siteGiven ? site : d.doc.settings.siteFolder);
    if (json) {
        QJsonArray list;
        for (const SiteProblem& p : problems)
            list.append(asJson(p));
        std::fputs(QJsonDocument(list).toJson(QJsonDocument::Indented).constData(), stdout);
    } else {
        for (const SiteProblem& p : problems)
            std::printf("%s\n", siteProblemLine(p).c_str());
        if (problems.empty())
            std::printf("No problems found.\n");
        else
            std::printf("%zu problem%s found.\n", problems.size(), problems.size() == 1 ? "" : "s");
    }
    // Both the JSON and the text output exit with 1 whenever any problem was found, so scripts can
    // test the status alone.
    return problems.empty() ? kExitOk : kExitRefused;
}

} // namespace

} // namespace brevora::cli
