/*
 * Keeps the recent-documents list newest first and capped at kRecentDocuments, and converts it to
 * and from the fixed preference slots. Empty entries are dropped in both directions.
 */
#include "storage/RecentDocuments.h"

#include <algorithm>

namespace brevora {

void rememberRecent(std::vector<std::string>& recent, const std::string& path)
{
    // An empty path, or one already listed, leaves the list unchanged, so an existing entry keeps
    // its place rather than moving to the front.
    if (path.empty() || std::find(recent.begin(), recent.end(), path) != recent.end())
        return;
    recent.insert(recent.begin(), path);
    if (recent.size() > kRecentDocuments)
        recent.resize(kRecentDocuments);
}

std::array<std::string, kRecentDocuments> recentForPreferences(const std::vector<std::string>& recent)
{
    std::array<std::string, kRecentDocuments> docs;
    std::size_t n = 0;
    for (const std::string& d : recent)
        if (!d.empty() && n < kRecentDocuments)
            docs[n++] = d;
    return docs;
}

std::vector<std::string> recentFromPreferences(const std::array<std::string, kRecentDocuments>& docs)
{
    std::vector<std::string> out;
    for (const std::string& d : docs)
        if (!d.empty())
            out.push_back(d);
    return out;
}

} // namespace brevora
