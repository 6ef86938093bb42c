/*
 * Shows the core's messages and questions as modal Qt dialogs owned by the given parent widget.
 * Plain messages and yes/no questions use QMessageBox, while a pick from a list and a text entry
 * use QInputDialog. Each dialog runs through dialogs().exec, not its own exec. Each result is
 * turned back into the core's terms: an Answer, an item index with -1 for cancel, or an empty
 * optional.
 */
#include "shell/window/GuiMessenger.h"

#include "canvas/DialogRunner.h"

#include <QInputDialog>
#include <QMessageBox>

namespace brevora {

namespace {

// Converts using the view's explicit size, so views that are not null-terminated convert
// correctly.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// MessageIcon::None, and any value the switch does not list, gives a box with no icon.
QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void GuiMessenger::message(std::string_view caption, std::string_view text, MessageIcon icon)
{
    QMessageBox box(boxIcon(icon), q(caption), q(text), QMessageBox::Ok, parent_);
    dialogs().exec(box);
}

Answer GuiMessenger::ask(std::string_view caption, std::string_view text, MessageIcon icon, Buttons buttons)
{
    QMessageBox::StandardButtons set = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel)
        set |= QMessageBox::Cancel;
    QMessageBox box(boxIcon(icon), q(caption), q(text), set, parent_);
    switch (dialogs().exec(box)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other result, such as closing the box, counts as Cancel when Cancel was offered and as
    // No otherwise, so a Yes/No question never returns Cancel.
    default: return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    }
}

int GuiMessenger::choose(std::string_view caption, std::string_view text, const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& s : items)
        list << QString::fromStdString(s);
    QInputDialog d(parent_);
    d.setWindowTitle(q(caption));
    d.setLabelText(q(text));
    d.setComboBoxItems(list);
    d.setComboBoxEditable(false);
    if (dialogs().exec(d) != QDialog::Accepted)
        return -1;
    // The index is found by looking up the chosen text, so with duplicate items it is the first
    // equal one.
    return int(list.indexOf(d.textValue()));
}

std::optional<std::string> GuiMessenger::input(std::string_view caption, std::string_view prompt,
                                               std::string_view initial)
{
    QInputDialog d(parent_);
    d.setWindowTitle(q(caption));
    d.setLabelText(q(prompt));
    d.setTextValue(q(initial));
    if (dialogs().exec(d) != QDialog::Accepted)
        return std::nullopt;
    return d.textValue().toStdString();
}

} // namespace brevora
