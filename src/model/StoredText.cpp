/*
 * Converts between stored byte strings and QString. It reads UTF-8 when the bytes decode cleanly,
 * falls back to Windows-1252 otherwise, turns CR LF into "\n" and back for graphic text, and
 * writes UTF-8 on every store.
 */
#include "model/StoredText.h"

#include <QStringDecoder>

namespace brevora {

QString fromStored(const std::string& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The whole buffer is decoded in one call, so hasError covers all of it.
    QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError())
        return text;
    // Windows-1252 is Latin-1 except for the 0x80..0x9F block.
    static const char16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    text.clear();
    text.reserve(qsizetype(bytes.size()));
    // Each byte becomes one character: outside 0x80..0x9F the code point equals the byte (0xE9
    // becomes U+00E9), and inside that block k80 is indexed by c - 0x80.
    for (unsigned char c : bytes)
        text.append(c >= 0x80 && c < 0xA0 ? QChar(k80[c - 0x80]) : QChar(c));
    return text;
}

// Only CR LF pairs change; a lone CR or LF is kept as it is.
QString fromStoredLines(const std::string& bytes) { return fromStored(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

std::string toStoredLines(const QString& text)
{
    QString lines = text;
    return lines.replace(u'\n', QStringLiteral("\r\n")).toStdString();
}

bool storeEdited(std::string& bytes, const QString& text)
{
    // The comparison uses the decoded text, so an unchanged Windows-1252 field is not rewritten as
    // UTF-8.
    if (fromStored(bytes) == text)
        return false;
    bytes = text.toStdString();
    return true;
}

} // namespace brevora
