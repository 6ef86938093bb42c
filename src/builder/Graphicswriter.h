#pragma once
// The two encoders of rendered box pictures, for callers that use both.
#include "builder/GifWriter.h"
#include "builder/JpegWriter.h"
