#include "VelkorVersion.h"

// Both texts come from the build system so that the About dialog always names
// the release and the commit the program was built from.
const char VELKOR_VERSION[] = ROVIX_VERSION_TEXT;
const char VELKOR_REVISION[] = ROVIX_REVISION_TEXT;
