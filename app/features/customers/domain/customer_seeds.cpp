/*
 * Returns a fixed list of one cash customer, four customers and three suppliers. The cash customer
 * is built by hand because it has no address, WhatsApp number or transaction time, while the
 * others go through one helper that fills these fields alike.
 */
#include "features/customers/domain/customer_seeds.h"

namespace dovrel {

namespace {

// Names and addresses come as QString because their Arabic text would be garbled by fromLatin1();
// the ids are plain ASCII, so they can be passed as char pointers.
Customer seed(const char* id, const QString& name, const QString& phone, CustomerType type,
              double balance, const QString& address, const std::optional<QString>& notes,
              const char* branchId, std::optional<TimePoint> lastTransactionAt) {
    Customer c;
    c.id = QString::fromLatin1(id);
    c.name = name;
    c.phone = phone;
    c.type = type;
    c.balance = balance;
    // The WhatsApp number is the phone, the same result customerFromForm() gives when that field
    // is left empty.
    c.whatsapp = phone;
    c.address = address;
    c.notes = notes;
    c.branchId = QString::fromLatin1(branchId);
    c.lastTransactionAt = lastTransactionAt;
    return c;
}

}  // namespace

QList<Customer> seedCustomers() {
    // Fields not set here keep the defaults of Customer. With no WhatsApp number set,
    // whatsAppNumber() falls back to the phone "-" and returns none.
    Customer cash;
    cash.id = QStringLiteral("cash-customer");
    cash.name = QStringLiteral("عميل نقدي");
    cash.phone = QStringLiteral("-");
    cash.type = CustomerType::cash;
    cash.branchId = QStringLiteral("branch-main");

    // One name for an absent value, used below for both missing notes and missing transaction
    // times.
    const auto none = std::nullopt;
    return {
        cash,
        seed("customer-1", QStringLiteral("زبون دائم"), QStringLiteral("07700000021"),
             CustomerType::customer, 1450, QStringLiteral("بغداد - المنصور"),
             QStringLiteral("عميل دائم"), "branch-main", localTime(2026, 4, 18, 14, 20)),
        seed("customer-2", QStringLiteral("عميل نقدي 2"), QStringLiteral("077000000022"),
             CustomerType::customer, 0, QStringLiteral("بغداد - الكرادة"), none, "branch-karada",
             localTime(2026, 4, 17, 10, 15)),
        seed("customer-3", QStringLiteral("شركة تجارية"), QStringLiteral("07800000003"),
             CustomerType::customer, 1400, QStringLiteral("بغداد - زيونة"),
             QStringLiteral("حساب جملة"), "branch-zayouna", localTime(2026, 4, 16, 12, 45)),
        seed("customer-4", QStringLiteral("زبون جملة"), QStringLiteral("07800000004"),
             CustomerType::customer, 3750, QStringLiteral("بغداد - المنصور"), none,
             "branch-mansour", localTime(2026, 4, 18, 18, 10)),
        seed("supplier-1", QStringLiteral("مورد بغداد"), QStringLiteral("07700000025"),
             CustomerType::supplier, 13620, QStringLiteral("بغداد - الدورة"), none, "branch-main",
             none),
        seed("supplier-2", QStringLiteral("شركة توريد"), QStringLiteral("07700000026"),
             CustomerType::supplier, 2040, QStringLiteral("بغداد - العامرية"), none, "branch-main",
             none),
        seed("supplier-3", QStringLiteral("مورد الكرادة"), QStringLiteral("07811111111"),
             CustomerType::supplier, 0, QStringLiteral("بغداد - الكرادة"), none, "branch-karada",
             none),
    };
}

}  // namespace dovrel
