#pragma once
// Upload passwords in the desktop's Secret Service, through libsecret.
// Every call is bounded in time: a session bus or keyring that does not
// answer makes the call give up with Outcome::NoAnswer instead of hanging.
#include <optional>
#include <string>

namespace brevora::secretservice {

enum class Outcome {
    Done,     // the service did what was asked
    Failed,   // the service answered with an error (message in *error)
    NoAnswer, // no Secret Service runs, or it did not answer in time
};

// True when a Secret Service owns (or can be started for) its bus name on
// the session bus. Asks at most once per bus address and process.
bool available();

Outcome store(const std::string& server, const std::string& login, const std::string& password,
              std::string* error);
// Done with a value when found, Done without one when nothing is stored.
Outcome lookup(const std::string& server, const std::string& login,
               std::optional<std::string>* password, std::string* error);
Outcome remove(const std::string& server, const std::string& login, std::string* error);

} // namespace brevora::secretservice
