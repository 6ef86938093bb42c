#pragma once
// The record of the files a build produces. Before the first page is written the build
// hands its pages to this step, which deletes the files the previous build produced and
// this one no longer does, then writes the new record.
#include "model/ListManager.h"
#include "model/PageHeader.h"

#include <string>

namespace brevora {

class SiteInfoStep {
public:
    virtual ~SiteInfoStep() = default;
    // siteFolder ends with a separator; resourcesMode as in Document Setup.
    virtual void update(const ListManager<PageHeaderList>& pages, const std::string& siteFolder,
                        int resourcesMode) = 0;
};

} // namespace brevora
