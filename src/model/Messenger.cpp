/*
 * Implements the fallback messengers. One prints each caption and text to standard error and
 * returns the answers it was built with; the other shows nothing and always declines.
 */
#include "model/Messenger.h"

#include <cstdio>

namespace brevora {

namespace {
void print(std::string_view caption, std::string_view text)
{
    // The %.*s form prints exactly the view's length, since a string_view need not end in a null
    // character.
    std::fprintf(stderr, "%.*s: %.*s\n", int(caption.size()), caption.data(), int(text.size()),
                 text.data());
}

class SilentMessenger : public Messenger {
public:
    // Every question gets the declining answer: No, index -1, or no text.
    void message(std::string_view, std::string_view, MessageIcon) override {}
    Answer ask(std::string_view, std::string_view, MessageIcon, Buttons) override { return Answer::No; }
    int choose(std::string_view, std::string_view, const std::vector<std::string>&) override { return -1; }
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view) override
    {
        return std::nullopt;
    }
};
} // namespace

void StreamMessenger::message(std::string_view caption, std::string_view text, MessageIcon)
{
    print(caption, text);
}

Answer StreamMessenger::ask(std::string_view caption, std::string_view text, MessageIcon, Buttons)
{
    print(caption, text);
    return answer_;
}

int StreamMessenger::choose(std::string_view caption, std::string_view text,
                            const std::vector<std::string>&)
{
    print(caption, text);
    return choice_;
}

std::optional<std::string> StreamMessenger::input(std::string_view caption, std::string_view prompt,
                                                  std::string_view)
{
    print(caption, prompt);
    return std::nullopt;
}

Messenger& silentMessenger()
{
    // One shared instance, built on the first call and kept until exit.
    static SilentMessenger m;
    return m;
}

} // namespace brevora
