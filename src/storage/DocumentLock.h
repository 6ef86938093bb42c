#pragma once
// The in-use lock of a document: a small text file next to it, named the document's full
// name with ".idbvd" appended, holding "computername=", "username=" and "sn=" lines. A
// document locked by another computer is not opened here; a lock this computer wrote
// (after a crash, say) is simply taken over.
#include "model/Messenger.h"

#include <string>

namespace brevora {

struct LockOwner {
    std::string computername; // the host name, at most 15 characters
    std::string username;     // the login name
    std::string sn;           // this machine's number, unsigned decimal
    bool operator==(const LockOwner&) const = default;
};

class DocumentLock {
public:
    // Who this process is: host name, login name, and a stable 32-bit number derived
    // from /etc/machine-id.
    static LockOwner thisMachine();
    // The number from the text of a machine-id file (FNV-1a of its first line).
    static std::string machineNumber(const std::string& machineId);

    static std::string lockPath(const std::string& document) { return document + ".idbvd"; }

    // Reads a lock file; false when there is none or it cannot be read.
    static bool read(const std::string& lockFile, LockOwner& owner);
    static bool write(const std::string& lockFile, const LockOwner& owner);

    // True when the document may be used here: no lock, or a lock of this machine (which
    // is replaced by a fresh one). A lock of another machine shows "File In Use" and
    // gives false.
    static bool acquire(const std::string& document, Messenger& messenger,
                        const LockOwner& me = thisMachine());
    // Deletes the document's lock file if there is one.
    static void release(const std::string& document);
};

} // namespace brevora
