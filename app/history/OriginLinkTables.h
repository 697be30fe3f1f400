#pragma once

#include "app/history/HistoryDatabase.h"
#include "app/history/OriginLinkRecords.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace quillarbor {

class HistoryConnection;

// The Origin Link's records kept in the history file: hand-off tickets, agent registrations
// and the audit trail, which stays within its bounds by pruning on every insert.
class OriginLinkTables {
public:
    struct AuditBounds {
        std::int64_t eventLimit = 0;
        std::chrono::seconds retention {};
    };

    // `now` is the time stamped on audit events.
    OriginLinkTables(HistoryConnection& connection, std::function<Date()> now, AuditBounds bounds);

    // None of these opens a transaction but recordAuditEvent().
    HistoryDatabaseResult<std::vector<HandoffTicket>> loadHandoffTickets();
    HistoryDatabaseResult<void> saveHandoffTicket(const HandoffTicket& ticket);
    // Removes tickets whose expiry lies strictly before the cutoff.
    HistoryDatabaseResult<void> deleteExpiredHandoffTickets(Date before);
    // Replaces any stored registration with the same id or the same client id.
    HistoryDatabaseResult<void> saveAgentRegistration(const AgentRegistration& registration);
    // As HistoryDatabase::recordAuditEvent() tells.
    HistoryDatabaseResult<void> recordAuditEvent(std::string_view agent, std::string_view operation,
        std::string_view outcome, std::int64_t assetCount, std::optional<std::int64_t> peerProcess);

private:
    HistoryConnection& connection_;
    std::function<Date()> now_;
    AuditBounds bounds_;
};

} // namespace quillarbor
