#include "tests/app/settings/SettingsTestSupport.h"

#include <QCoreApplication>

namespace quillarbor::testing {

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace quillarbor::testing
