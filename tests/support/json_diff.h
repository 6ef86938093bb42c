/*
 * Walks two JSON values in step and appends one line per difference to out, each line starting
 * with a path such as ".pages[2].name". Objects are compared over the union of their keys. Arrays
 * are compared element by element when their sizes match. Other values are compared by equality. A
 * type mismatch stops descent at that path.
 */
#pragma once
// Field-by-field comparison of two JSON values: the paths where they differ.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <string>
#include <vector>

namespace brevora::test {

inline void jsonDiff(const QJsonValue& a, const QJsonValue& b, const std::string& path,
                     std::vector<std::string>& out)
{
    if (a.type() != b.type()) {
        out.push_back(path + ": type differs");
        return;
    }
    if (a.isObject()) {
        const QJsonObject oa = a.toObject(), ob = b.toObject();
        // QSet holds each key once, so a key present on both sides is compared once. Its iteration
        // order is unspecified, so the lines come in no fixed order.
        QSet<QString> keys;
        for (auto it = oa.begin(); it != oa.end(); ++it)
            keys.insert(it.key());
        for (auto it = ob.begin(); it != ob.end(); ++it)
            keys.insert(it.key());
        for (const QString& k : keys) {
            const std::string p = path + "." + k.toStdString();
            if (!oa.contains(k) || !ob.contains(k))
                out.push_back(p + ": missing on one side");
            else
                jsonDiff(oa.value(k), ob.value(k), p, out);
        }
    } else if (a.isArray()) {
        const QJsonArray aa = a.toArray(), ab = b.toArray();
        // Arrays of different lengths report only their counts, such as ": 3 vs 4 entries", and
        // not their elements.
        if (aa.size() != ab.size()) {
            out.push_back(path + ": " + std::to_string(aa.size()) + " vs " + std::to_string(ab.size()) + " entries");
            return;
        }
        for (qsizetype i = 0; i < aa.size(); ++i)
            jsonDiff(aa.at(i), ab.at(i), path + "[" + std::to_string(i) + "]", out);
    } else if (a != b) {
        // Each scalar is wrapped in a one-element array so QJsonDocument can print it, giving text
        // such as [1.5] vs [2].
        out.push_back(path + ": " + QJsonDocument(QJsonArray{a}).toJson(QJsonDocument::Compact).toStdString()
                      + " vs " + QJsonDocument(QJsonArray{b}).toJson(QJsonDocument::Compact).toStdString());
    }
}

inline std::vector<std::string> jsonDiff(const QJsonObject& a, const QJsonObject& b)
{
    std::vector<std::string> out;
    // The path starts empty, so a top-level key k appears as ".k".
    jsonDiff(a, b, "", out);
    return out;
}

// The differences, one per line, for a test failure message.
inline std::string describe(const std::vector<std::string>& diff)
{
    std::string s;
    for (const std::string& d : diff)
        s += d + "\n";
    return s;
}

} // namespace brevora::test
