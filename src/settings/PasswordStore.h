#pragma once
// The per-user store of upload passwords, keyed by FTP server and login name.
//
// Passwords never live in the document file. They are kept in the desktop's
// Secret Service (GNOME Keyring, KWallet ...) through libsecret when one
// answers on the session bus within a short time. Where none runs, they are
// kept in a file that only the user can read (mode 0600, folder mode 0700):
//
//     $XDG_DATA_HOME/Brevora/upload-passwords
//     (~/.local/share/Brevora/upload-passwords when XDG_DATA_HOME is unset)
//
// That file is protected by its permissions only, not encrypted. The
// environment variable BREVORA_PASSWORD_STORE=file (or =secret-service)
// forces one of the two stores.
//
// A password is never logged, shown or written into an error text.
#include <optional>
#include <string>

namespace brevora {

class PasswordStore {
public:
    enum class Backend {
        Automatic,     // Secret Service when one answers, else the file
        SecretService, // the Secret Service only
        File,          // the 0600 file only
    };

    explicit PasswordStore(Backend backend = Backend::Automatic);

    // Stores (or replaces) the password for the server and login name.
    // False with a message in *error when it could not be stored.
    bool store(const std::string& server, const std::string& login,
               const std::string& password, std::string* error = nullptr);

    // The stored password, or nothing when none is stored or the store
    // cannot be read (then *error says why).
    std::optional<std::string> lookup(const std::string& server, const std::string& login,
                                      std::string* error = nullptr);

    // Forgets the password. True when nothing is stored afterwards.
    bool remove(const std::string& server, const std::string& login,
                std::string* error = nullptr);

    // Which store this object uses: Automatic is resolved here by asking
    // the session bus (at most a couple of seconds, answer cached).
    Backend resolvedBackend();

    // The path of the fallback file for the current environment.
    static std::string filePath();

private:
    Backend backend_;
};

// Shorthands over PasswordStore(Backend::Automatic).
bool storeUploadPassword(const std::string& server, const std::string& login,
                         const std::string& password, std::string* error = nullptr);
std::optional<std::string> lookupUploadPassword(const std::string& server,
                                                const std::string& login,
                                                std::string* error = nullptr);

} // namespace brevora
