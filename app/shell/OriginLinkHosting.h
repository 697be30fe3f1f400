#pragma once

#include "app/model/OriginLinkHost.h"

namespace quillarbor {

// The model's Origin Link host on the broker's service: its requests reach the broker over
// the model's history store, base folder, settings and main thread.
OriginLinkHostFactory originLinkServiceHost();

} // namespace quillarbor
