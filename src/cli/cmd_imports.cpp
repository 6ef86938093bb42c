// brevora-cli imports DOC [--json]: the files a document was filled from and their state.
#include "cli/Command.h"
#include "cli/LoadDocument.h"

#include "imports/ImportManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace brevora::cli {

namespace {

// --json may appear anywhere among the arguments. Every other argument is collected as an operand,
// and the operands are checked against a count of 1 before the document is loaded.
int runImports(const Command& self, const std::vector<std::string>& args)
{
    bool json = false;
    std::vector<std::string> operands;
    for (const std::string& a : args) {
        if (a == "--json")
            json = true;
        else
            operands.push_back(a);
    }
    if (int rc = checkOperands(self, operands, 1); rc != kExitOk)
        return rc;
    LoadedDocument loaded;
    if (int rc = loadDocument(operands[0], loaded); rc != kExitOk)
        return rc;
    // Only the pages are set on the context, and they point into the loaded document, so loaded
    // must outlive the importRegister call.
    ImportContext context;
    context.pages = &loaded.doc.pages;
    const std::vector<ImportEntry> rows = importRegister(context);
    // The JSON form is printed to standard output as an indented array and returns before the text
    // table. An empty register gives an empty array.
    if (json) {
        QJsonArray list;
        for (const ImportEntry& row : rows)
            list.append(QJsonObject{{"kind", importKindText(row.kind)},
                                    {"page", row.pageNumber},
                                    {"file", QString::fromStdString(row.path)},
                                    {"status", importStatusText(row.status)}});
        std::fputs(QJsonDocument(list).toJson(QJsonDocument::Indented).constData(), stdout);
        return kExitOk;
    }
    // Kind and status are left-aligned in 10 columns and the page number is right-aligned in 5. A
    // picture on page 3 prints as "picture", padding, "OK", padding, "    3", two spaces, then the
    // path.
    for (const ImportEntry& row : rows)
        std::printf("%-10s %-10s %5d  %s\n", importKindText(row.kind), importStatusText(row.status), row.pageNumber,
                    row.path.c_str());
    return kExitOk;
}

const char* const kHelp =
    "Lists the files the document DOC was filled from, as the Import Manager shows them: page "
    "by page, each page's background picture first, then its picture and media boxes in "
    "stacking order. Each line gives the kind (background, picture or media), the status, the "
    "page number (master pages 0, -1, -2 ...) and the file.\n"
    "\n"
    "A file is Missing when nothing exists at its path, and a picture is Modified when its file's "
    "time differs from the time it had when it was imported; other files are only OK or Missing.\n"
    "\n"
    "  --json   print a JSON array of {\"kind\", \"page\", \"file\", \"status\"} instead";

const CommandRegistration reg{{"imports", "DOC", "List the imported files of a document and their state.", kHelp,
                               runImports}};

} // namespace

} // namespace brevora::cli
