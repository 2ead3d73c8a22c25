#pragma once

#include "hex_result.h"

#include <boost/system/error_code.hpp>

namespace tovra::details {

// The HEX reader's codes as errors a progress callback can carry: an image
// that cannot be read says so, whatever record stopped the reader.
const boost::system::error_category& hex_category();
boost::system::error_code make_error_code(hex_error error);

} // namespace tovra::details
