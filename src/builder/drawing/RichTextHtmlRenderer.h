#pragma once
// Draws HTML text boxes with Qt's rich-text engine (QTextDocument) where Qt WebEngine is
// not at hand, as in brevora-cli. The engine knows only part of HTML and CSS (no
// positioning, few box properties), so such a picture of a box is close to, not the same
// as, the one the document window draws with Qt WebEngine. The answer comes at once.
#include "builder/drawing/HtmlBoxImages.h"

namespace brevora {

class RichTextHtmlRenderer : public HTMLRenderer {
public:
    void render(const HTMLRenderRequest& request,
                std::function<void(const HTMLRenderResult&)> done) override;
};

} // namespace brevora
