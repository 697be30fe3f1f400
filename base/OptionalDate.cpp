#include "base/OptionalDate.h"

#include <ostream>

namespace quillarbor::base {

void PrintTo(const OptionalDate& date, std::ostream* stream)
{
    if (!date) {
        *stream << "(none)";
        return;
    }
    *stream << std::chrono::duration_cast<std::chrono::nanoseconds>(date->time_since_epoch()).count()
            << " ns since 1970";
}

} // namespace quillarbor::base
