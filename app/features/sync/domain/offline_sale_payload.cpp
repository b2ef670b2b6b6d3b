/*
 * Turns a sale into the JSON document the server receives, and wraps that document in a pending
 * queue job. The JSON type keeps insertion order, so the order of the assignments is the order of
 * the keys.
 */
#include "features/sync/domain/offline_sale_payload.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

Json text(const QString& value) { return value.toStdString(); }

// An absent value is written as null, so its key is present in every payload.
Json optionalText(const std::optional<QString>& value) {
    return value ? text(*value) : Json(nullptr);
}

Json line(const SaleItem& item) {
    Json out = Json::object();
    out["id"] = text(item.id);
    out["productId"] = text(item.productId);
    out["productName"] = text(item.productName);
    out["unitName"] = text(item.unitName);
    out["quantity"] = item.quantity;
    out["unitPrice"] = item.unitPrice;
    out["discount"] = item.discount;
    // Worked out when the payload is made, so the queued job keeps the figure of that moment.
    out["total"] = item.total();
    return out;
}

}  // namespace

Json offlineSalePayload(const Sale& sale) {
    Json items = Json::array();
    for (const SaleItem& item : sale.items) items.push_back(line(item));

    Json out = Json::object();
    out["id"] = text(sale.id);
    out["invoiceNumber"] = text(sale.invoiceNumber);
    out["customerId"] = optionalText(sale.customerId);
    out["customerName"] = text(sale.customerName);
    out["branchId"] = text(sale.branchId);
    out["type"] = text(saleTypeName(sale.type));
    out["subtotal"] = sale.subtotal;
    out["discount"] = sale.discount;
    out["tax"] = sale.tax;
    out["total"] = sale.total;
    out["note"] = text(sale.note);
    out["paymentMethodId"] = text(sale.paymentMethodId);
    out["paymentMethodName"] = text(sale.paymentMethodName);
    out["paidAmount"] = sale.paidAmount;
    out["dueDate"] = sale.dueDate ? text(toIsoLocal(*sale.dueDate)) : Json(nullptr);
    const double rest = sale.total - sale.paidAmount;
    // Never below zero: a total of 100 with 30 paid leaves 70, and with 120 paid leaves 0.
    out["remainingBalance"] = rest > 0 ? rest : 0.0;
    out["createdAt"] = text(toIsoLocal(sale.createdAt));
    out["items"] = std::move(items);
    return out;
}

OfflineSyncJob offlineJobForSale(const Sale& sale, TimePoint now) {
    OfflineSyncJob job;
    // Derived from the sale id, so the same sale gives the same job id each time.
    job.id = QStringLiteral("queue-sale-") + sale.id;
    job.operationType = SyncOperationType::sale;
    job.referenceId = sale.id;
    job.documentNumber = sale.invoiceNumber;
    job.payload = offlineSalePayload(sale);
    job.status = SyncQueueStatus::pending;
    job.retryCount = 0;
    // The job's own time; the sale's time travels inside the payload as createdAt.
    job.createdAt = now;
    job.updatedAt = now;
    return job;
}

}  // namespace dovrel
