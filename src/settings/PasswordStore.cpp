/*
 * Chooses where upload passwords go: the Secret Service, the password file, or, in the automatic
 * mode, the Secret Service first with the file as the fallback. Every call first normalizes its
 * keys with serverKey and loginKey, so the same server written in another case or with surrounding
 * spaces reaches the same entry in either store. The BREVORA_PASSWORD_STORE environment variable
 * can fix the automatic mode when the store is built. storeUploadPassword and lookupUploadPassword
 * build a new store with the default argument for each call.
 */
#include "settings/PasswordStore.h"

#include "settings/PasswordFile.h"
#include "settings/SecretServiceStore.h"
#include "settings/TrimmedText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace brevora {
namespace {

// Host names do not depend on case; login names may.
std::string serverKey(const std::string& server)
{
    // Example: " FTP.Example.ORG " gives "ftp.example.org", while the login " WebUser " gives
    // "WebUser" with its case kept.
    std::string key = trimmedText(server);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return key;
}

std::string loginKey(const std::string& login) { return trimmedText(login); }

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

} // namespace

PasswordStore::PasswordStore(Backend backend) : backend_(backend)
{
    if (backend_ != Backend::Automatic)
        return;
    // Only "file" and "secret-service" are recognized; any other value leaves the choice
    // automatic.
    if (const char* forced = std::getenv("BREVORA_PASSWORD_STORE")) {
        if (std::strcmp(forced, "file") == 0)
            backend_ = Backend::File;
        else if (std::strcmp(forced, "secret-service") == 0)
            backend_ = Backend::SecretService;
    }
}

PasswordStore::Backend PasswordStore::resolvedBackend()
{
    if (backend_ == Backend::Automatic)
        return secretservice::available() ? Backend::SecretService : Backend::File;
    return backend_;
}

std::string PasswordStore::filePath() { return passwordfile::path(); }

bool PasswordStore::store(const std::string& server, const std::string& login,
                          const std::string& password, std::string* error)
{
    const std::string s = serverKey(server), l = loginKey(login);
    if (s.empty()) {
        setError(error, "A password needs a server name.");
        return false;
    }
    if (backend_ != Backend::File) {
        std::string serviceError;
        const auto outcome = secretservice::store(s, l, password, &serviceError);
        if (outcome == secretservice::Outcome::Done) {
            // An older copy in the file is no longer needed.
            std::string ignored;
            passwordfile::remove(s, l, &ignored);
            return true;
        }
        if (backend_ == Backend::SecretService) {
            setError(error, outcome == secretservice::Outcome::NoAnswer
                                ? "No password store (Secret Service) answered."
                                : serviceError);
            return false;
        }
        // A keyring that cannot take the password (none set up, locked and
        // no way to ask the user) leaves the file as the place to keep it.
    }
    return passwordfile::store(s, l, password, error);
}

std::optional<std::string> PasswordStore::lookup(const std::string& server,
                                                 const std::string& login, std::string* error)
{
    const std::string s = serverKey(server), l = loginKey(login);
    // A lookup with an empty server returns nothing without setting *error.
    if (s.empty())
        return std::nullopt;
    if (backend_ != Backend::File) {
        std::optional<std::string> found;
        std::string serviceError;
        const auto outcome = secretservice::lookup(s, l, &found, &serviceError);
        // A found password is returned whatever the outcome. Only when nothing is found does the
        // mode decide between reporting the error and trying the file.
        if (found)
            return found;
        if (backend_ == Backend::SecretService) {
            setError(error, outcome == secretservice::Outcome::NoAnswer
                                ? "No password store (Secret Service) answered."
                                : serviceError);
            return std::nullopt;
        }
        // Not in the Secret Service: it may have been kept in the file at a
        // time when no Secret Service could take it.
    }
    return passwordfile::lookup(s, l, error);
}

bool PasswordStore::remove(const std::string& server, const std::string& login,
                           std::string* error)
{
    const std::string s = serverKey(server), l = loginKey(login);
    bool ok = true;
    // In the automatic mode both stores are cleared, since store() may have put the password in
    // either. Only a Secret Service outcome of Failed counts against the call, and *error may be
    // set by either store.
    if (backend_ != Backend::File &&
        secretservice::remove(s, l, error) == secretservice::Outcome::Failed)
        ok = false;
    if (backend_ != Backend::SecretService && !passwordfile::remove(s, l, error))
        ok = false;
    return ok;
}

bool storeUploadPassword(const std::string& server, const std::string& login,
                         const std::string& password, std::string* error)
{
    // A new store is built for each call, so when the default backend is automatic, the
    // environment variable is read again each time.
    return PasswordStore().store(server, login, password, error);
}

std::optional<std::string> lookupUploadPassword(const std::string& server,
                                                const std::string& login, std::string* error)
{
    return PasswordStore().lookup(server, login, error);
}

} // namespace brevora
