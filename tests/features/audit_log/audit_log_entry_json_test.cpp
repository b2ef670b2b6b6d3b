/*
 * Checks how an audit entry is read from stored JSON and written back to it. A table of objects
 * goes through auditLogEntryFromJson with a fixed fallback time, and each case looks at the fields
 * it is about. A second test sends the known actions through writing and reading in turn.
 */
#include "features/audit_log/data/audit_log_entry_json.h"

#include <gtest/gtest.h>

#include <functional>

namespace dovrel {
namespace {

using Json = nlohmann::ordered_json;

// Handed to the reader as the time to use when created_at is absent or unreadable; it differs from
// the valid time in the table, so the two cannot be confused.
const TimePoint readTime = localTime(2026, 4, 19, 10, 30, 0);

TEST(AuditLogEntryJson, ReadsStoredValuesLeniently) {
    struct Case {
        const char* name;
        Json object;
        // Has to return void, because a failing ASSERT_TRUE leaves by a plain return. That ends
        // this check alone, and the table goes on.
        std::function<void(const AuditLogEntry&)> check;
    };
    const Case cases[] = {
        {"empty object: every fallback", Json::object(),
         [](const AuditLogEntry& e) {
             EXPECT_EQ(e.id, QString());
             EXPECT_EQ(e.module, QString());
             EXPECT_EQ(e.action, AuditLogAction::update);
             EXPECT_EQ(e.actor, QStringLiteral("system"));
             EXPECT_EQ(e.branchId, QStringLiteral("branch-main"));
             EXPECT_EQ(e.entityLabel, QString());
             EXPECT_EQ(e.createdAt, readTime);
             EXPECT_FALSE(e.before);
             EXPECT_FALSE(e.after);
         }},
        {"nulls are absent", Json{{"actor", nullptr}, {"branch_id", nullptr}, {"action", nullptr}},
         [](const AuditLogEntry& e) {
             EXPECT_EQ(e.actor, QStringLiteral("system"));
             EXPECT_EQ(e.branchId, QStringLiteral("branch-main"));
             EXPECT_EQ(e.action, AuditLogAction::update);
         }},
        {"action name in other letter case", Json{{"action", "RecordSale"}},
         [](const AuditLogEntry& e) { EXPECT_EQ(e.action, AuditLogAction::update); }},
        {"every action name", Json{{"action", "closeShift"}},
         [](const AuditLogEntry& e) { EXPECT_EQ(e.action, AuditLogAction::closeShift); }},
        {"delete by its stored name", Json{{"action", "delete"}},
         [](const AuditLogEntry& e) { EXPECT_EQ(e.action, AuditLogAction::delete_); }},
        {"non-text values as text", Json{{"id", 17}, {"entity_label", 1500.0}, {"actor", true}},
         [](const AuditLogEntry& e) {
             EXPECT_EQ(e.id, QStringLiteral("17"));
             // Takes the number's JSON text, so the decimal stays: 1500.0, not 1500.
             EXPECT_EQ(e.entityLabel, QStringLiteral("1500.0"));
             EXPECT_EQ(e.actor, QStringLiteral("true"));
         }},
        {"empty actor stays empty", Json{{"actor", ""}},
         [](const AuditLogEntry& e) { EXPECT_EQ(e.actor, QString()); }},
        {"unparsable time", Json{{"created_at", "yesterday"}},
         [](const AuditLogEntry& e) { EXPECT_EQ(e.createdAt, readTime); }},
        {"time with microseconds", Json{{"created_at", "2026-01-02T03:04:05.006007"}},
         [](const AuditLogEntry& e) {
             // The fraction .006007 is 6007 microseconds; its leading zeros count.
             EXPECT_EQ(e.createdAt, localTime(2026, 1, 2, 3, 4, 5, 6007));
         }},
        {"before and after only as objects",
         Json{{"before", Json::array({1})}, {"after", {{"b", 2}, {"a", 1}}}},
         [](const AuditLogEntry& e) {
             // An array is not an object, so it reads as no value at all.
             EXPECT_FALSE(e.before);
             ASSERT_TRUE(e.after);
             EXPECT_EQ(e.after->dump(), R"({"b":2,"a":1})");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(auditLogEntryFromJson(c.object, readTime));
    }
}

TEST(AuditLogEntryJson, EveryActionRoundTripsByName) {
    for (AuditLogAction action : allAuditLogActions) {
        AuditLogEntry entry;
        entry.action = action;
        entry.createdAt = readTime;
        const Json stored = auditLogEntryToJson(entry);
        // An unknown name reads as update, so a wrong stored name shows up here for any action but
        // update itself.
        EXPECT_EQ(auditLogEntryFromJson(stored, TimePoint{}).action, action)
            << stored["action"].get<std::string>();
    }
}

}  // namespace
}  // namespace dovrel
