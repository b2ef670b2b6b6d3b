#pragma once

#include "features/shortages/domain/shortage_entry.h"
#include "features/shortages/domain/shortage_report_summary.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace dovrel {

struct Customer;

// The number a supplier's chat opens with: the WhatsApp number when the supplier has one
// (even an empty one), else the phone, keeping only its digits (Arabic-Indic and Persian ones
// read as Latin). None when no digit is left.
std::optional<QString> supplierChatNumber(const Customer& supplier);

// "نقص مادة: ..." with the branch's name ("-" without one) and the supplier's name when
// the entry has one.
QString shortageEntryMessage(const ShortageEntry& entry, const QString& branchName);
// "تقرير نواقص: ..." with the counts.
QString shortageReportMessage(const ShortageReportSummary& summary);

// The click-to-chat link: the digits as its path and the message as its text parameter,
// encoded as a URI component (UTF-8; all but A-Z a-z 0-9 - _ . ! ~ * ' ( ) escaped).
QUrl whatsAppChatUrl(const QString& digits, const QString& message);

}  // namespace dovrel
