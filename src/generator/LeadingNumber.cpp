#include "generator/LeadingNumber.h"

namespace Kernel {

double LeadingNumber(const QString&) { return 0; }

} // namespace Kernel
