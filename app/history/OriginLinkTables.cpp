#include "app/history/OriginLinkTables.h"

#include "app/entry/TextFolding.h"
#include "app/history/HistoryConnection.h"
#include "app/history/HistoryDatabase_p.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillarbor {

using namespace historydb;

namespace {

constexpr const char* selectTicketPayloads = "SELECT payload FROM handoff_tickets;";
constexpr const char* upsertTicket
    = "INSERT INTO handoff_tickets (id, target_agent_id, expires_at, state, payload)\n"
      "VALUES (?, ?, ?, ?, ?)\n"
      "ON CONFLICT(id) DO UPDATE SET\n"
      "  target_agent_id = excluded.target_agent_id,\n"
      "  expires_at = excluded.expires_at,\n"
      "  state = excluded.state,\n"
      "  payload = excluded.payload;";
constexpr const char* deleteExpiredTickets = "DELETE FROM handoff_tickets WHERE expires_at < ?;";
constexpr const char* replaceRegistration
    = "INSERT OR REPLACE INTO agent_registrations (id, client_id, payload)\n"
      "VALUES (?, ?, ?)\n"
      ";";
constexpr const char* insertAuditEvent
    = "INSERT INTO origin_audit_events (created_at, agent, operation, outcome, "
      "asset_count) VALUES (?, ?, ?, ?, ?);";

constexpr std::size_t auditTextLimit = 64;

constexpr const char* insertCountedAuditEvent
    = "INSERT INTO origin_audit_events (created_at, agent, operation, outcome, asset_count, event_count, "
      "last_at, peer_process) VALUES (?1, ?2, ?3, ?4, ?5, 1, ?1, ?6);";
// Repeated failures of one peer within a minute of the row's first one count in that row.
constexpr const char* countRepeatedAuditEvent
    = "UPDATE origin_audit_events SET event_count = event_count + 1, last_at = ?1 WHERE id = (SELECT id FROM "
      "origin_audit_events WHERE created_at > ?2 AND created_at <= ?1 AND outcome = ?3 AND agent = ?4 AND "
      "peer_process IS ?5 ORDER BY created_at DESC LIMIT 1);";
// Rows are numbered in insertion order (AUTOINCREMENT never reuses a number), so the newest
// rows are those within the limit of the last number.
constexpr const char* pruneAuditEvents = "DELETE FROM origin_audit_events WHERE id <= ?1 OR created_at < ?2;";
// A failure makes room only among failures: the oldest go once failures and successes
// together pass the limit, so a flood of bad requests (each from a fresh process, so none is
// counted in another's row) leaves every successful event in place.
constexpr const char* pruneFailedAuditEvents
    = "DELETE FROM origin_audit_events WHERE created_at < ?2 OR id IN (SELECT id FROM origin_audit_events "
      "WHERE outcome <> ?3 ORDER BY id DESC LIMIT -1 OFFSET max(0, ?1 - (SELECT count(*) FROM "
      "origin_audit_events WHERE outcome = ?3)));";
constexpr std::string_view successfulAuditOutcome = "ok";
constexpr std::string_view repeatedAuditOutcome = "authentication-denied";

// Writes a record's row: `bindKeys` binds the columns before its payload, which comes last.
template<typename BindKeys>
HistoryDatabaseResult<void> writeRecordRow(
    sqlite3* database, const char* sql, const base::Json& record, int payloadColumn, BindKeys bindKeys)
{
    HistoryDatabaseResult<Statement> statement = Statement::prepare(database, sql);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    HistoryDatabaseResult<std::string> payload = encodedPayload(record);
    if (!payload) {
        return std::unexpected(payload.error());
    }
    return all([&] { return bindKeys(*statement); },
        [&] { return statement->bindBlob(payloadColumn, *payload); }, [&] { return statement->run(); });
}

} // namespace

OriginLinkTables::OriginLinkTables(
    HistoryConnection& connection, std::function<Date()> now, AuditBounds bounds)
    : connection_(connection), now_(std::move(now)), bounds_(bounds)
{ }

HistoryDatabaseResult<std::vector<HandoffTicket>> OriginLinkTables::loadHandoffTickets()
{
    HistoryDatabaseResult<Statement> statement
        = Statement::prepare(connection_.handle(), selectTicketPayloads);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    std::vector<HandoffTicket> tickets;
    while (statement->step() == SQLITE_ROW) {
        std::string_view payload = statement->columnBlob(0);
        if (payload.empty()) {
            continue;
        }
        if (base::JsonResult<HandoffTicket> ticket = handoffTicketFromJson(payload)) {
            tickets.push_back(std::move(*ticket));
        }
    }
    return tickets;
}

HistoryDatabaseResult<void> OriginLinkTables::saveHandoffTicket(const HandoffTicket& ticket)
{
    return writeRecordRow(connection_.handle(), upsertTicket, toJson(ticket), 5, [&](Statement& statement) {
        return all([&] { return statement.bind(1, ticket.id.upperString()); },
            [&] { return statement.bind(2, ticket.targetAgentID.upperString()); },
            [&] { return statement.bind(3, secondsSince1970(ticket.expiresAt)); },
            [&] { return statement.bind(4, rawValue(ticket.state)); });
    });
}

HistoryDatabaseResult<void> OriginLinkTables::deleteExpiredHandoffTickets(Date before)
{
    HistoryDatabaseResult<Statement> statement
        = Statement::prepare(connection_.handle(), deleteExpiredTickets);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    return all(
        [&] { return statement->bind(1, secondsSince1970(before)); }, [&] { return statement->run(); });
}

HistoryDatabaseResult<void> OriginLinkTables::saveAgentRegistration(const AgentRegistration& registration)
{
    return writeRecordRow(
        connection_.handle(), replaceRegistration, toJson(registration), 3, [&](Statement& statement) {
            return all([&] { return statement.bind(1, registration.id.upperString()); },
                [&] { return statement.bind(2, registration.clientID); });
        });
}

HistoryDatabaseResult<void> OriginLinkTables::recordAuditEvent(std::string_view agent,
    std::string_view operation, std::string_view outcome, std::int64_t assetCount,
    std::optional<std::int64_t> peerProcess)
{
    const double now = secondsSince1970(now_());
    const std::string shortAgent = graphemePrefix(agent, auditTextLimit);
    const std::string shortOutcome = graphemePrefix(outcome, auditTextLimit);
    auto bindPeer = [&](Statement& statement, int index) {
        return peerProcess ? statement.bind(index, *peerProcess) : statement.bindNull(index);
    };
    return connection_.inTransaction([&]() -> HistoryDatabaseResult<void> {
        if (outcome == repeatedAuditOutcome) {
            HistoryDatabaseResult<Statement> counted
                = Statement::prepare(connection_.handle(), countRepeatedAuditEvent);
            if (!counted) {
                return std::unexpected(counted.error());
            }
            auto run = all([&] { return counted->bind(1, now); },
                [&] { return counted->bind(2, now - 60.0); }, [&] { return counted->bind(3, shortOutcome); },
                [&] { return counted->bind(4, shortAgent); }, [&] { return bindPeer(*counted, 5); },
                [&] { return counted->run(); });
            if (!run) {
                return run;
            }
            if (sqlite3_changes(connection_.handle()) > 0) {
                return {};
            }
        }
        HistoryDatabaseResult<Statement> statement
            = Statement::prepare(connection_.handle(), insertCountedAuditEvent);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        std::int64_t clamped = std::clamp<std::int64_t>(
            assetCount, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        auto inserted
            = all([&] { return statement->bind(1, now); }, [&] { return statement->bind(2, shortAgent); },
                [&] { return statement->bind(3, graphemePrefix(operation, auditTextLimit)); },
                [&] { return statement->bind(4, shortOutcome); }, [&] { return statement->bind(5, clamped); },
                [&] { return bindPeer(*statement, 6); }, [&] { return statement->run(); });
        if (!inserted) {
            return inserted;
        }
        const double oldest = now - std::chrono::duration<double>(bounds_.retention).count();
        if (outcome != successfulAuditOutcome) {
            HistoryDatabaseResult<Statement> prune
                = Statement::prepare(connection_.handle(), pruneFailedAuditEvents);
            if (!prune) {
                return std::unexpected(prune.error());
            }
            return all([&] { return prune->bind(1, bounds_.eventLimit); },
                [&] { return prune->bind(2, oldest); },
                [&] { return prune->bind(3, successfulAuditOutcome); }, [&] { return prune->run(); });
        }
        HistoryDatabaseResult<Statement> prune = Statement::prepare(connection_.handle(), pruneAuditEvents);
        if (!prune) {
            return std::unexpected(prune.error());
        }
        const std::int64_t newest = sqlite3_last_insert_rowid(connection_.handle());
        return all([&] { return prune->bind(1, newest - bounds_.eventLimit); },
            [&] { return prune->bind(2, oldest); }, [&] { return prune->run(); });
    });
}

} // namespace quillarbor
