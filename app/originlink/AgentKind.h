#pragma once

// The agent identity types (AgentKind, PermissionScope, IntegrationMode) are stored in the
// history database's agent registrations, so they live with those records in app/history; Origin
// Link code includes them from here.
#include "app/history/OriginLinkRecords.h"
