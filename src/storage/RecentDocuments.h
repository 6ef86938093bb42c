#pragma once
// The five most recent documents, most recent first, kept in the preferences as
// "doc1" ... "doc5".
#include <array>
#include <string>
#include <vector>

namespace brevora {

constexpr std::size_t kRecentDocuments = 5;

// A saved path joins the front of the list unless it is already in it; the list keeps
// at most five entries.
void rememberRecent(std::vector<std::string>& recent, const std::string& path);

// The entries as the five preference values, empty ones at the end.
std::array<std::string, kRecentDocuments> recentForPreferences(const std::vector<std::string>& recent);

// The non-empty preference values, in order.
std::vector<std::string> recentFromPreferences(const std::array<std::string, kRecentDocuments>& docs);

} // namespace brevora
