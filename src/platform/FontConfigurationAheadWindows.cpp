// SPDX-License-Identifier: MIT
// Windows draws its fonts through its own font system, which Qt reads without fontconfig.
#include "platform/FontConfigurationAhead.h"

namespace Platform {

FontConfigurationAhead::FontConfigurationAhead() = default;

FontConfigurationAhead::~FontConfigurationAhead() = default;

} // namespace Platform
