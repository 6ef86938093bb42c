/*
 * With libsecret, keeps passwords in the Secret Service under one fixed schema keyed by server and
 * login. Each operation first asks available(), which probes the session bus once per address and
 * caches the answer in probeResults under probeMutex. The libsecret call then runs inside
 * runBounded, whose watchdog cancels it after the timeout. finish() maps the result to an Outcome,
 * and on a timeout it drops the cached probe so the next call asks again. Built without libsecret,
 * every call answers NoAnswer.
 */
#include "settings/SecretServiceStore.h"

#ifdef BREVORA_HAVE_LIBSECRET

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace brevora::secretservice {
namespace {

// How long the bus may take to say whether a Secret Service exists, and how
// long one operation may take (it may wait for the user to unlock a keyring).
constexpr std::chrono::milliseconds kProbeTimeout{2000};
constexpr std::chrono::milliseconds kOperationTimeout{20000};

// Items carry this schema name and both attributes, and with SECRET_SCHEMA_NONE lookup and clear
// match on all of them, so renaming the schema or an attribute leaves earlier passwords
// unreachable. Zero-initialising leaves the remaining attribute slots with null names, which ends
// the list.
const SecretSchema* schema()
{
    static const SecretSchema s = [] {
        SecretSchema schema{};
        schema.name = "org.brevora.UploadPassword";
        schema.flags = SECRET_SCHEMA_NONE;
        schema.attributes[0] = {"server", SECRET_SCHEMA_ATTRIBUTE_STRING};
        schema.attributes[1] = {"login", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return schema;
    }();
    return &s;
}

// Runs work(cancellable); a watchdog cancels it after the timeout. Returns
// false when the watchdog had to step in.
bool runBounded(std::chrono::milliseconds timeout, const std::function<void(GCancellable*)>& work)
{
    // The watchdog waits for done or the timeout, whichever comes first. done is set under the
    // mutex before notifying and is checked as the wait's predicate, so a fast finish is never
    // missed. join comes before unref so the watchdog never cancels a freed object. With a 2000 ms
    // timeout, work ending at 300 ms returns true; work still running at 2000 ms is cancelled and
    // gives false.
    GCancellable* cancellable = g_cancellable_new();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool timedOut = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, timeout, [&] { return done; })) {
            timedOut = true;
            g_cancellable_cancel(cancellable);
        }
    });
    work(cancellable);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_all();
    watchdog.join();
    g_object_unref(cancellable);
    return !timedOut;
}

// The session bus address, without ever starting a bus (no autolaunch).
std::string sessionBusAddress()
{
    // An explicit address wins. Otherwise the per-user socket is used only if it exists as a
    // socket: XDG_RUNTIME_DIR=/run/user/1000 gives "unix:path=/run/user/1000/bus". Empty means no
    // bus.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat st {};
        if (stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
            return "unix:path=" + socket;
    }
    return {};
}

bool busHasSecretService(GDBusConnection* bus, GCancellable* cancellable)
{
    const int callTimeoutMs = int(kProbeTimeout.count());
    // First asks whether a Secret Service runs now; if not, whether the bus could start one on
    // demand. A failed or timed-out call counts as not found.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NONE, callTimeoutMs, cancellable, nullptr);
    bool found = false;
    if (reply) {
        gboolean owned = FALSE;
        g_variant_get(reply, "(b)", &owned);
        found = owned;
        g_variant_unref(reply);
    }
    if (found)
        return true;
    reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE,
        callTimeoutMs, cancellable, nullptr);
    if (!reply)
        return false;
    GVariantIter* names = nullptr;
    const gchar* name = nullptr;
    g_variant_get(reply, "(as)", &names);
    // Keeps scanning after a match; "&s" borrows each name without copying it.
    while (g_variant_iter_loop(names, "&s", &name))
        if (g_strcmp0(name, "org.freedesktop.secrets") == 0)
            found = true;
    g_variant_iter_free(names);
    g_variant_unref(reply);
    return found;
}

bool probe(const std::string& address)
{
    bool found = false;
    runBounded(kProbeTimeout, [&](GCancellable* cancellable) {
        // Opens a private connection to the given address, authenticated and registered with the
        // bus and closed afterwards. The runBounded result is not read: a probe that times out
        // simply reports false.
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, cancellable, nullptr);
        if (!bus)
            return;
        found = busHasSecretService(bus, cancellable);
        g_dbus_connection_close_sync(bus, nullptr, nullptr);
        g_object_unref(bus);
    });
    return found;
}

// Keyed by address, so a changed DBUS_SESSION_BUS_ADDRESS gets a fresh probe.
std::mutex probeMutex;
std::map<std::string, bool> probeResults; // by bus address

void forget()
{
    std::lock_guard lock(probeMutex);
    probeResults.erase(sessionBusAddress());
}

// Runs a libsecret call bounded in time and turns its result into an Outcome.
Outcome finish(bool answered, GError* gerror, std::string* error)
{
    // A timeout may leave a cancellation error; it is freed and never shown. The probe is
    // forgotten, so a bus that was slow once is asked again next time rather than taken as
    // present.
    if (!answered) {
        if (gerror)
            g_error_free(gerror);
        forget();
        return Outcome::NoAnswer;
    }
    if (gerror) {
        // Only the service's own message text reaches *error.
        if (error)
            *error = std::string("The password store answered: ") + gerror->message;
        g_error_free(gerror);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

} // namespace

bool available()
{
    // No address gives false without caching anything. The lock stays held through the probe, so
    // concurrent callers wait for one probe of about two seconds at most instead of probing twice.
    const std::string address = sessionBusAddress();
    if (address.empty())
        return false;
    std::lock_guard lock(probeMutex);
    auto it = probeResults.find(address);
    if (it == probeResults.end())
        it = probeResults.emplace(address, probe(address)).first;
    return it->second;
}

Outcome store(const std::string& server, const std::string& login, const std::string& password,
              std::string* error)
{
    if (!available())
        return Outcome::NoAnswer;
    // The label shown in keyring tools names the login and server, not the password.
    const std::string label = "Brevora upload password for " + login + "@" + server;
    GError* gerror = nullptr;
    const bool answered = runBounded(kOperationTimeout, [&](GCancellable* cancellable) {
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   password.c_str(), cancellable, &gerror, "server",
                                   server.c_str(), "login", login.c_str(), nullptr);
    });
    return finish(answered, gerror, error);
}

Outcome lookup(const std::string& server, const std::string& login,
               std::optional<std::string>* password, std::string* error)
{
    // Cleared first, so every early or failing return leaves no value.
    password->reset();
    if (!available())
        return Outcome::NoAnswer;
    GError* gerror = nullptr;
    gchar* found = nullptr;
    const bool answered = runBounded(kOperationTimeout, [&](GCancellable* cancellable) {
        found = secret_password_lookup_sync(schema(), cancellable, &gerror, "server",
                                            server.c_str(), "login", login.c_str(), nullptr);
    });
    if (found) {
        // A result that arrives after the watchdog fired, or together with an error, is discarded,
        // though its memory is still freed.
        if (answered && !gerror)
            *password = std::string(found);
        secret_password_free(found); // wipes the copy
    }
    return finish(answered, gerror, error);
}

Outcome remove(const std::string& server, const std::string& login, std::string* error)
{
    if (!available())
        return Outcome::NoAnswer;
    GError* gerror = nullptr;
    const bool answered = runBounded(kOperationTimeout, [&](GCancellable* cancellable) {
        secret_password_clear_sync(schema(), cancellable, &gerror, "server", server.c_str(),
                                   "login", login.c_str(), nullptr);
    });
    // The clear call's boolean result is not read, so Done means only that no error was reported.
    return finish(answered, gerror, error);
}

} // namespace brevora::secretservice

#else // no libsecret at build time: the file store serves alone

namespace brevora::secretservice {

// Without libsecret the file store serves alone; lookup still resets its output.
bool available() { return false; }

Outcome store(const std::string&, const std::string&, const std::string&, std::string*)
{
    return Outcome::NoAnswer;
}

Outcome lookup(const std::string&, const std::string&, std::optional<std::string>* password,
               std::string*)
{
    password->reset();
    return Outcome::NoAnswer;
}

Outcome remove(const std::string&, const std::string&, std::string*) { return Outcome::NoAnswer; }

} // namespace brevora::secretservice

#endif
