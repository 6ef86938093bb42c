/*
 * Widget helpers that the palettes share, plus a strict parser for a whole number at the start of
 * typed text.
 */
#include "shell/dialogs/DialogParts.h"

#include <QComboBox>
#include <QToolButton>

#include <cstdint>
#include <limits>

namespace brevora {

QToolButton* toolButton(const char* name, const char* text, const char* hint, bool checkable)
{
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setCheckable(checkable);
    return b;
}

QComboBox* borderWidthCombo(const char* name)
{
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Eleven items, "0" through "10". NoInsert keeps typed widths out of the list.
    for (int i = 0; i <= 10; ++i)
        c->addItem(QString::number(i));
    return c;
}

std::optional<int> leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::int64_t n = 0;
    const qsizetype first = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i].unicode() - '0');
        // The check runs after each digit, so the 64-bit sum can never overflow. INT_MAX+1 is let
        // through because negating it gives INT_MIN: "-2147483648" parses, while "2147483648"
        // fails the range check below.
        if (n > std::int64_t(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    // No digit after the optional sign, as in "-" or "abc", means no number.
    if (i == first)
        return std::nullopt;
    n = negative ? -n : n;
    const bool fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    return fits ? std::optional<int>(int(n)) : std::nullopt;
}

} // namespace brevora
