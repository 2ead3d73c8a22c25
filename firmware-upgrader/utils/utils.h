#pragma once

// The product family's general helpers.
#include "utils/Crc.h"
#include "utils/SoftTimer.h"
#include "utils/TextUtils.h"
#include "utils/UnifiedTime.h"
#include "utils/Utf8.h"
