// brevora-cli resave IN OUT: reads a document and saves it again through the normal
// writer, pictures included (older formats come out in the current one).
#include "cli/Command.h"

#include "cli/PasswordSink.h"
#include "storage/DocumentFile.h"

#include <QFile>

namespace brevora::cli {

namespace {

// Checks for two operands: the file to read, then the file to write.
int runResave(const Command& self, const std::vector<std::string>& args)
{
    if (int rc = checkOperands(self, args, 2); rc != kExitOk)
        return rc;
    CliMessenger messenger;
    DocumentFile file(messenger);
    // Called before file.open, so it acts on the DocumentFile before anything is read from IN.
    moveLegacyPasswordsToStore(file);
    Document doc;
    if (!file.open(args[0], doc)) {
        // A generic message is printed only when the messenger has reported nothing, so a failure
        // is not announced twice.
        if (messenger.count == 0)
            printError("could not read " + args[0]);
        return kExitRefused;
    }
    // The swap path is only known after open. It is kept so the file can be removed after saving.
    const std::string swap = file.swapPath();
    if (file.legacyPasswordFound())
        printError(args[0] + " holds an upload password (an older format); "
                   + (file.legacyPasswordStored() ? "it was moved into the password store and "
                                                  : "it could not be moved into the password store and ")
                   + "is not written to " + args[1] + ".");
    // The document is written together with the pictures in the swap store.
    const bool saved = file.save(args[1], doc, swap);
    // The swap file is removed whether or not the save succeeded.
    QFile::remove(QString::fromStdString(swap));
    return saved ? kExitOk : kExitRefused;
}

const char* const kHelp =
    "Reads the document file IN and writes it to OUT through the normal writer, with the "
    "pictures it uses; pictures nothing refers to are left out. A document of an older "
    "format is written in the current format. OUT is replaced in one step, so a failure "
    "leaves it as it was. An upload password kept in an older IN is moved into the user's "
    "password store and never written to OUT.";

const CommandRegistration reg{{"resave", "IN OUT", "Read a document and write it again.", kHelp, runResave}};

} // namespace

} // namespace brevora::cli
