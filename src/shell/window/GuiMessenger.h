/*
 * Implements the core's Messenger with dialogs, so core code can ask the user things without
 * knowing Qt.
 */
#pragma once
// Messages and questions of the core shown as message boxes.
#include "model/Messenger.h"

class QWidget;

namespace brevora {

class GuiMessenger : public Messenger {
public:
    explicit GuiMessenger(QWidget* parent = nullptr) : parent_(parent) {}
    void message(std::string_view caption, std::string_view text, MessageIcon icon) override;
    Answer ask(std::string_view caption, std::string_view text, MessageIcon icon, Buttons buttons) override;
    int choose(std::string_view caption, std::string_view text, const std::vector<std::string>& items) override;
    std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                     std::string_view initial) override;

private:
    // The owner of every dialog this messenger opens; it may be null.
    QWidget* parent_;
};

} // namespace brevora
