#include "VelkorVersion.h"

// ROVIX_REVISION_TEXT, refreshed by every build.
#include "VelkorRevision.inc"

// Both texts come from the build system so that every program names the
// release and the commit it was built from.
const char VELKOR_VERSION[] = ROVIX_VERSION_TEXT;
const char VELKOR_REVISION[] = ROVIX_REVISION_TEXT;
