#pragma once
// A messenger for tests: records every message and question and gives scripted answers.
#include "model/Messenger.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace brevora::test {

class RecordingMessenger : public Messenger {
public:
    struct Entry {
        std::string caption;
        std::string text;
        MessageIcon icon;
    };
    std::vector<Entry> messages;
    std::vector<Entry> questions;
    std::deque<Answer> answers; // answered in order; No when empty
    std::deque<int> choices;    // picked in order; -1 (Cancel) when empty
    std::deque<std::optional<std::string>> inputs; // typed in order; Cancel when empty

    void message(std::string_view caption, std::string_view text, MessageIcon icon) override
    {
        messages.push_back({std::string(caption), std::string(text), icon});
    }
    Answer ask(std::string_view caption, std::string_view text, MessageIcon icon, Buttons) override
    {
        questions.push_back({std::string(caption), std::string(text), icon});
        if (answers.empty())
            return Answer::No;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    int choose(std::string_view caption, std::string_view text, const std::vector<std::string>&) override
    {
        questions.push_back({std::string(caption), std::string(text), MessageIcon::Question});
        if (choices.empty())
            return -1;
        int c = choices.front();
        choices.pop_front();
        return c;
    }
    std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                     std::string_view) override
    {
        questions.push_back({std::string(caption), std::string(prompt), MessageIcon::Question});
        if (inputs.empty())
            return std::nullopt;
        std::optional<std::string> a = inputs.front();
        inputs.pop_front();
        return a;
    }
    // The texts of every message shown, in order.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& m : messages)
            out.push_back(m.text);
        return out;
    }
};

} // namespace brevora::test
