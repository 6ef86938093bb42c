#pragma once
// An older document may still carry its upload password: opening it from the command
// line moves the password into the user's password store, as the desktop program does.
#include "settings/PasswordStore.h"
#include "storage/DocumentFile.h"

namespace brevora::cli {

inline void moveLegacyPasswordsToStore(DocumentFile& file)
{
    file.setLegacyPasswordSink([](const UploadSettings& u) {
        return storeUploadPassword(u.server, u.login, u.password);
    });
}

} // namespace brevora::cli
