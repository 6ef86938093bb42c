/*
 * Finds the text a reader sees in an HTML page and converts between raw HTML text and plain
 * characters. htmlTextRuns scans from the start of the body and skips tags, comments, declarations
 * and elements whose content is hidden; it returns offset and length pairs into the raw string.
 * decodeHtmlText turns character references in such a stretch into characters and records, for
 * each output character, the raw offset it came from, plus one end entry. encodeHtmlText escapes
 * text for writing back into HTML.
 */
#include "model/HtmlText.h"

#include <array>
#include <utility>

namespace brevora {

namespace {

// ASCII only, so "<" followed by a non-ASCII letter is not taken as the start of a tag.
bool asciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool startsWithAt(QStringView s, qsizetype at, QStringView what)
{
    // Case-insensitive; false when fewer characters than what.size() remain after `at`.
    return s.size() - at >= what.size() && s.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

qsizetype indexOfCi(QStringView s, QStringView what, qsizetype from)
{
    // "Not found" becomes s.size(), so callers can compare against the length directly.
    const qsizetype i = s.indexOf(what, from, Qt::CaseInsensitive);
    return i < 0 ? s.size() : i;
}

// The end of the tag that starts at `at` ("<" included): after its ">", with quoted
// attribute values skipped; the end of the text when it is not closed.
qsizetype tagEnd(QStringView s, qsizetype at)
{
    // While a quote is open, ">" does not end the tag: <a title="x>y"> ends after its last ">".
    QChar quote;
    for (qsizetype i = at + 1; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return s.size();
}

// The element name of an opening tag at `at`, lower-cased.
QString tagName(QStringView s, qsizetype at)
{
    qsizetype i = at + 1;
    // The name runs over letters, digits and hyphens, so "<Custom-Tag x>" gives "custom-tag".
    while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'-'))
        ++i;
    return s.mid(at + 1, i - at - 1).toString().toLower();
}

// Elements whose content is not text a reader sees.
bool hiddenContent(const QString& name)
{
    static const std::array<const char16_t*, 10> names = {u"head", u"title",   u"script", u"style",    u"textarea",
                                                          u"noscript", u"template", u"iframe", u"xmp", u"object"};
    for (const char16_t* n : names)
        if (name == QStringView(n))
            return true;
    return false;
}

// Where the body's content begins: after the body tag, or at 0 without one.
qsizetype bodyStart(QStringView s)
{
    for (qsizetype i = s.indexOf(u"<body", 0, Qt::CaseInsensitive); i >= 0;
         i = s.indexOf(u"<body", i + 1, Qt::CaseInsensitive)) {
        const qsizetype after = i + 5;
        // "<body" must be followed by a space, ">", "/" or the end of the text, so "<bodyx" is
        // passed over. The first tag that qualifies wins.
        if (after >= s.size() || s[after].isSpace() || s[after] == u'>' || s[after] == u'/')
            return tagEnd(s, i);
    }
    return 0;
}

struct Entity {
    const char16_t* name;
    char16_t ch;
};

// The named references of ordinary text: markup characters, the no-break space, quotes
// and dashes that sit inside words, and the Latin-1 letters.
constexpr Entity kEntities[] = {
    {u"amp", u'&'},      {u"lt", u'<'},        {u"gt", u'>'},       {u"quot", u'"'},     {u"apos", u'\''},
    {u"nbsp", 0xA0},     {u"rsquo", 0x2019},   {u"lsquo", 0x2018},  {u"rdquo", 0x201D},  {u"ldquo", 0x201C},
    {u"ndash", 0x2013},  {u"mdash", 0x2014},   {u"hellip", 0x2026}, {u"shy", 0xAD},      {u"szlig", 0xDF},
    {u"Agrave", 0xC0},   {u"Aacute", 0xC1},    {u"Acirc", 0xC2},    {u"Atilde", 0xC3},   {u"Auml", 0xC4},
    {u"Aring", 0xC5},    {u"AElig", 0xC6},     {u"Ccedil", 0xC7},   {u"Egrave", 0xC8},   {u"Eacute", 0xC9},
    {u"Ecirc", 0xCA},    {u"Euml", 0xCB},      {u"Igrave", 0xCC},   {u"Iacute", 0xCD},   {u"Icirc", 0xCE},
    {u"Iuml", 0xCF},     {u"ETH", 0xD0},       {u"Ntilde", 0xD1},   {u"Ograve", 0xD2},   {u"Oacute", 0xD3},
    {u"Ocirc", 0xD4},    {u"Otilde", 0xD5},    {u"Ouml", 0xD6},     {u"Oslash", 0xD8},   {u"Ugrave", 0xD9},
    {u"Uacute", 0xDA},   {u"Ucirc", 0xDB},     {u"Uuml", 0xDC},     {u"Yacute", 0xDD},   {u"THORN", 0xDE},
    {u"agrave", 0xE0},   {u"aacute", 0xE1},    {u"acirc", 0xE2},    {u"atilde", 0xE3},   {u"auml", 0xE4},
    {u"aring", 0xE5},    {u"aelig", 0xE6},     {u"ccedil", 0xE7},   {u"egrave", 0xE8},   {u"eacute", 0xE9},
    {u"ecirc", 0xEA},    {u"euml", 0xEB},      {u"igrave", 0xEC},   {u"iacute", 0xED},   {u"icirc", 0xEE},
    {u"iuml", 0xEF},     {u"eth", 0xF0},       {u"ntilde", 0xF1},   {u"ograve", 0xF2},   {u"oacute", 0xF3},
    {u"ocirc", 0xF4},    {u"otilde", 0xF5},    {u"ouml", 0xF6},     {u"oslash", 0xF8},   {u"ugrave", 0xF9},
    {u"uacute", 0xFA},   {u"ucirc", 0xFB},     {u"uuml", 0xFC},     {u"yacute", 0xFD},   {u"thorn", 0xFE},
    {u"yuml", 0xFF},
};

// The character a reference at `at` ("&" included) stands for, and its length; nothing
// for an ampersand that starts no reference this reader knows.
std::pair<QString, qsizetype> reference(QStringView raw, qsizetype at)
{
    const qsizetype semi = raw.indexOf(u';', at);
    // The semicolon must lie within 12 characters of "&", so "&amp" without a ";" stays text.
    if (semi < 0 || semi - at > 12)
        return {{}, 0};
    const QStringView body = raw.mid(at + 1, semi - at - 1);
    if (body.startsWith(u'#')) {
        bool ok = false;
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        const uint code = body.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        // Rejects 0, values above the Unicode maximum, and the surrogate range.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return {{}, 0};
        const char32_t c = code;
        // A code above 0xFFFF gives two UTF-16 units.
        return {QString::fromUcs4(&c, 1), semi - at + 1};
    }
    // Names are compared case-sensitively, so "Auml" and "auml" are different entries.
    for (const Entity& e : kEntities)
        if (body == QStringView(e.name))
            return {QString(QChar(e.ch)), semi - at + 1};
    return {{}, 0};
}

} // namespace

std::vector<HtmlTextRun> htmlTextRuns(QStringView s)
{
    std::vector<HtmlTextRun> runs;
    qsizetype i = bodyStart(s);
    // Start of the current stretch of text; it moves past each piece of markup.
    qsizetype textStart = i;
    auto endText = [&](qsizetype end) {
        // Empty stretches, such as the gap between two adjacent tags, produce no run.
        if (end > textStart)
            runs.push_back({textStart, end - textStart});
    };
    while (i < s.size()) {
        if (s[i] != u'<') {
            ++i;
            continue;
        }
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        qsizetype after = -1;
        if (startsWithAt(s, i, u"<!--")) {
            const qsizetype close = s.indexOf(u"-->", i + 4);
            // An unclosed comment hides everything to the end.
            after = close < 0 ? s.size() : close + 3;
        } else if (next == u'!' || next == u'?') {
            after = tagEnd(s, i);
        } else if (next == u'/' && i + 2 < s.size() && asciiLetter(s[i + 2])) {
            after = tagEnd(s, i);
        } else if (asciiLetter(next)) {
            after = tagEnd(s, i);
            const QString name = tagName(s, i);
            // A self-closing form such as <script/> skips only the tag itself.
            if (hiddenContent(name) && !(after >= 2 && s[after - 2] == u'/')) {
                // Everything up to the element's end tag is skipped.
                const qsizetype close = indexOfCi(s, QStringLiteral("</") + name, after);
                // Without an end tag, the rest of the text is hidden.
                after = close < s.size() ? tagEnd(s, close) : s.size();
            }
        }
        if (after < 0) {
            ++i; // a "<" that starts no markup is text
            continue;
        }
        // The text before the markup is closed off, and the next stretch starts right after the
        // markup.
        endText(i);
        i = after;
        textStart = i;
    }
    endText(s.size());
    return runs;
}

DecodedHtmlText decodeHtmlText(QStringView raw)
{
    DecodedHtmlText out;
    out.text.reserve(raw.size());
    // One entry per output character plus an end entry.
    out.rawStart.reserve(std::size_t(raw.size()) + 1);
    for (qsizetype i = 0; i < raw.size();) {
        if (raw[i] == u'&') {
            auto [chars, length] = reference(raw, i);
            // An "&" that starts no known reference is kept literally.
            if (length > 0) {
                for (QChar c : chars) {
                    out.text += c;
                    // All characters from one reference share its raw start: "a&amp;b" decodes to
                    // "a&b" with rawStart 0, 1, 6, 7.
                    out.rawStart.push_back(i);
                }
                i += length;
                continue;
            }
        }
        out.text += raw[i];
        out.rawStart.push_back(i);
        ++i;
    }
    // The end entry maps the end of the decoded text to raw.size().
    out.rawStart.push_back(raw.size());
    return out;
}

QString encodeHtmlText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Only four characters are escaped and quotes are left as they are, so the result suits
        // element text, not attribute values. For example, "a<b" becomes "a&lt;b".
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case 0xA0: out += u"&nbsp;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace brevora
