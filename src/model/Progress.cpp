/*
 * Supplies one shared Progress whose methods all do nothing.
 */
#include "model/Progress.h"

namespace brevora {

Progress& noProgress()
{
    static Progress p;
    return p;
}

} // namespace brevora
