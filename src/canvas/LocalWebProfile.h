#pragma once
// The web profile shared by the program's pages of untrusted HTML (boxes on the canvas,
// the Preview tab): kept in memory, never on disk, fetching nothing from the network,
// starting no plug-in, with the browser's default fonts.
class QWebEngineProfile;

namespace brevora {

// A new profile of the application with those settings; callers add their own.
QWebEngineProfile* newLocalWebProfile();

} // namespace brevora
