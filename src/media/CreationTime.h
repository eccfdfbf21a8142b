#pragma once

// The public entry for dating a finished MP4 in place (the library save): writeCreationTime(),
// done by the io/ box patching.
#include "media/io/Mp4CreationTime.h"
