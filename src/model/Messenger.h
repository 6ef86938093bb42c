#pragma once
// The one small interface through which the core shows messages and asks questions.
// The desktop program answers with message boxes, brevora-cli prints, tests record.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevora {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class Answer { Yes, No, Cancel };
enum class Buttons { YesNo, YesNoCancel };

class Messenger {
public:
    virtual ~Messenger() = default;
    // A modal message with a caption ("Brevora", "Save Color", ...).
    virtual void message(std::string_view caption, std::string_view text,
                         MessageIcon icon = MessageIcon::None) = 0;
    // A Yes/No or Yes/No/Cancel question.
    virtual Answer ask(std::string_view caption, std::string_view text, MessageIcon icon,
                       Buttons buttons = Buttons::YesNo) = 0;
    // A list to pick one entry from; returns its index, or -1 for Cancel.
    virtual int choose(std::string_view caption, std::string_view text,
                       const std::vector<std::string>& items) = 0;
    // A line of text to type, starting as `initial`; nothing for Cancel.
    virtual std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                             std::string_view initial) = 0;
};

// Prints messages to standard error and answers every question with a fixed answer.
// Used where nobody can be asked (brevora-cli).
class StreamMessenger : public Messenger {
public:
    explicit StreamMessenger(Answer answer = Answer::No, int choice = -1)
        : answer_(answer), choice_(choice) {}
    void message(std::string_view caption, std::string_view text, MessageIcon icon) override;
    Answer ask(std::string_view caption, std::string_view text, MessageIcon icon,
               Buttons buttons) override;
    int choose(std::string_view caption, std::string_view text,
               const std::vector<std::string>& items) override;
    // Nobody can type an answer: always Cancel.
    std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                     std::string_view initial) override;

private:
    Answer answer_;
    int choice_;
};

// The messenger used when a caller passes none.
Messenger& silentMessenger();

} // namespace brevora
