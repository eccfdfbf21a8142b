#pragma once

// The public entry for whole-file copies that share the source's blocks where the file system can
// (the import's working copy, the library save): copyFile() and copyWholeFile(), done by io/.
#include "media/io/FileRangeCopier.h"
