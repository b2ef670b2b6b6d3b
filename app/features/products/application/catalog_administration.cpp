/*
 * Carries out the product, category and stock changes asked for by the screens and answers with an
 * outcome and a message. Except for the stock adjustment, the changes end in change(), which runs
 * a callback on the catalog controller and turns a std::exception into the failure text. The stock
 * adjustment works on four providers at once, so it has its own transaction and clean-up. Checks
 * of rights and branches come first, so a refused request writes nothing.
 */
#include "features/products/application/catalog_administration.h"

#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/utils/local_image_helper.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/products/application/products_providers.h"
#include "features/stock/application/stock_providers.h"
#include "features/products/products_log.h"

#include <QDir>

#include <exception>

namespace dovrel {

namespace {

const QString kNoDeleteRight = QStringLiteral("لا تملك صلاحية حذف السجلات.");
const QString kAdjustReason = QStringLiteral("تعديل رصيد من شاشة المنتجات");

}  // namespace

CatalogAdministration::CatalogAdministration(ProviderContainer& container, DeleteRight canDelete)
    : container_(container), canDelete_(std::move(canDelete)) {}

// Calling an empty std::function throws, so it is tested first; without a function the answer is
// no.
bool CatalogAdministration::canDelete() const { return canDelete_ && canDelete_(); }

QString CatalogAdministration::newProductId() const {
    return container_.read(productCatalogProvider).newProductId(QStringLiteral("product-"));
}

// The result carries either a path or a message. An import error flagged as too large gets its own
// reason; other failures share the general text, with the detail in the log.
ChosenPicture CatalogAdministration::keepProductImage(const QString& source) const {
    static const QString notCopied = QStringLiteral("تعذر نسخ الصورة المختارة. اختر صورة أخرى.");
    try {
        const QString folder =
            QDir(platform().folders->appDataFolder()).filePath(QStringLiteral("product-images"));
        return {LocalImageHelper::importFile(source, folder), {}};
    } catch (const ImageImportError& e) {
        qCWarning(logProducts, "a product picture could not be copied: %s", e.what());
        if (e.tooLarge()) {
            return {std::nullopt, LocalImageHelper::kTooLargeReason + QStringLiteral(". اختر صورة أخرى.")};
        }
        return {std::nullopt, notCopied};
    } catch (const std::exception& e) {
        // No return here: this handler and the next fall through to the general message at the
        // end.
        qCWarning(logProducts, "a product picture could not be copied: %s", e.what());
    } catch (...) {
        qCWarning(logProducts, "a product picture could not be copied");
    }
    return {std::nullopt, notCopied};
}

// Called after a failed change: the controllers may already hold in memory what the store did not
// take, so both are dropped and read again.
void CatalogAdministration::forgetUnstored() {
    container_.invalidate(productCatalogProvider);
    container_.invalidate(productInventoryProvider);
}

// Runs one catalog operation and picks the message. Failure is known by an exception alone; a
// plain return counts as done, so a caller that needs more, as duplicateProduct does, captures the
// result itself. `what` goes to the log, the two texts to the screen.
template <typename Change>
CatalogOutcome CatalogAdministration::change(const char* what, const QString& failure,
                                             const QString& success, Change&& run) {
    try {
        // The controller is read inside the try, so a catalog that fails to load also ends in the
        // failure text.
        run(container_.read(productCatalogProvider));
    } catch (const std::exception& e) {
        qCWarning(logProducts, "%s failed: %s", what, e.what());
        forgetUnstored();
        return {false, failure};
    }
    return {true, success};
}

CatalogOutcome CatalogAdministration::saveProduct(const Product& product, bool isNew,
                                                  const std::optional<QString>& quantityBranchId) {
    // A branch named by the caller is checked; without one the selected branch is taken as it is.
    if (quantityBranchId && !takesDocuments(container_, *quantityBranchId)) {
        return {false, kStockBranchGone};
    }
    const QString branchId =
        quantityBranchId.value_or(container_.read(selectedBranchProvider).state());
    return change("saving a product", QStringLiteral("تعذر حفظ المنتج. لم يُحفظ شيء."),
                  isNew ? QStringLiteral("تمت إضافة المنتج بنجاح.")
                        : QStringLiteral("تم تحديث المنتج بنجاح."),
                  [&](ProductCatalogController& catalog) {
                      if (isNew) {
                          catalog.createProduct(product, branchId);
                      } else {
                          catalog.updateProduct(product, branchId);
                      }
                  });
}

CatalogOutcome CatalogAdministration::duplicateProduct(const QString& id) {
    const QString branchId = container_.read(selectedBranchProvider).state();
    std::optional<Product> copy;
    // Looked up in the loaded list for the success text; an id that is not there gives an empty
    // name.
    const QString sourceName = [&] {
        for (const Product& p : container_.read(productCatalogProvider).state().products) {
            if (p.id == id) return p.nameAr;
        }
        return QString();
    }();
    CatalogOutcome outcome = change(
        "duplicating a product", QStringLiteral("تعذر استنساخ المنتج."), QString(),
        [&](ProductCatalogController& catalog) { copy = catalog.duplicateProduct(id, branchId); });
    if (!outcome.done) return outcome;
    // change() reports done when nothing was thrown, but the catalog may still have returned no
    // copy; that is answered as not done, without a message.
    if (!copy) return {false, QString()};
    return {true, QStringLiteral("تم استنساخ ") + sourceName + QStringLiteral(" بنجاح.")};
}

CatalogOutcome CatalogAdministration::deleteProduct(const QString& id) {
    // Refused before change(), so the catalog is neither read nor reloaded for a user without the
    // right.
    if (!canDelete()) return {false, kNoDeleteRight};
    return change("deleting a product", QStringLiteral("تعذر حذف المنتج."),
                  QStringLiteral("تم حذف المنتج بنجاح."),
                  [&](ProductCatalogController& catalog) { catalog.deleteProduct(id); });
}

CatalogOutcome CatalogAdministration::setProductsActive(const QStringList& ids, bool isActive) {
    return change("a bulk activation", QStringLiteral("تعذر تغيير حالة المنتجات المحددة."),
                  QString(), [&](ProductCatalogController& catalog) {
                      catalog.toggleProducts(ids, isActive);
                  });
}

CatalogOutcome CatalogAdministration::moveProductsToCategory(const QStringList& ids,
                                                             const QString& categoryId) {
    return change("a bulk category change", QStringLiteral("تعذر تغيير فئة المنتجات المحددة."),
                  QString(), [&](ProductCatalogController& catalog) {
                      catalog.changeCategoryForProducts(ids, categoryId);
                  });
}

CatalogOutcome CatalogAdministration::deleteProducts(const QStringList& ids) {
    if (!canDelete()) return {false, kNoDeleteRight};
    return change("a bulk delete", QStringLiteral("تعذر حذف المنتجات المحددة."), QString(),
                  [&](ProductCatalogController& catalog) { catalog.deleteProducts(ids); });
}

// Checks the branch, finds the product in the current index, then writes everything together. With
// 12 stored and 15 counted, the product is stored with 15, the movement runs from 12 to 15, and
// the audit entry holds 12 before and 15 after.
CatalogOutcome CatalogAdministration::adjustStock(const QString& productId, qint64 newQuantity,
                                                  const std::optional<QString>& shownBranchId) {
    if (shownBranchId && !takesDocuments(container_, *shownBranchId)) {
        return {false, kStockBranchGone};
    }
    // The fallback is the current branch, whereas saveProduct falls back to the selected one.
    const QString branchId = shownBranchId.value_or(container_.read(currentBranchProvider).state().id);
    // The product as it is stored now, not as the dialog found it: a download may have changed
    // its price or name meanwhile, or removed it, and a sale its quantity.
    const std::shared_ptr<const CatalogIndex> index =
        container_.read(productCatalogProvider).index();
    // A missing index and an unknown id both end as -1, so products() is reached with neither.
    const qsizetype at = index ? index->indexOfId(productId) : -1;
    if (at < 0) return {false, QStringLiteral("تعذر تعديل الرصيد: المنتج لم يعد موجودًا.")};
    const Product stored = index->products()[at];
    Product next = stored;
    next.stock = newQuantity;
    qint64 previous = 0;
    // The old quantity has to be read before updateProduct writes the new one; afterwards the
    // difference for the movement could no longer be told.
    const auto work = [&](SqliteDatabase*) {
        // The movement runs from the quantity stored now, not the one the dialog opened with.
        previous = container_.read(productInventoryProvider)
                       .storedStockFor(branchId, productId, stored.stock);
        container_.read(productCatalogProvider).updateProduct(next, branchId);
        // An unchanged count still stores the product but leaves no movement and no audit entry.
        if (newQuantity == previous) return;
        container_.read(stockMovementsProvider)
            .recordAdjustment(branchId, newQuantity, previous, productId, kAdjustReason);
        AuditLogController::RecordArgs audit;
        audit.action = AuditLogAction::update;
        audit.module = QStringLiteral("products");
        audit.branchId = branchId;
        audit.entityId = productId;
        audit.entityLabel = stored.nameAr;
        audit.description = kAdjustReason;
        audit.before = nlohmann::ordered_json{{"stock", previous}};
        audit.after = nlohmann::ordered_json{{"stock", newQuantity}};
        container_.read(auditLogProvider).record(audit);
    };
    try {
        LocalDatabaseService& db = *container_.read(localDatabaseProvider);
        // When this call answers false, the same work runs directly; the null handle does no harm,
        // as the work ignores its argument.
        if (!db.runInOperationalTransaction([&](SqliteDatabase& sql) { work(&sql); })) {
            work(nullptr);
        }
    } catch (const std::exception& e) {
        qCWarning(logProducts, "a stock adjustment failed: %s", e.what());
        // Nothing of it was stored: every neighbour reads the store again.
        forgetUnstored();
        // The movements and the audit log took part in the work too, so they are dropped along
        // with the catalog and the inventory.
        container_.invalidate(stockMovementsProvider);
        container_.invalidate(auditLogProvider);
        return {false, QStringLiteral("تعذر تعديل الرصيد. لم يُحفظ شيء.")};
    }
    return {true, QStringLiteral("تم تعديل الرصيد بنجاح.")};
}

CatalogOutcome CatalogAdministration::createCategory(const QString& nameAr,
                                                     const QString& nameEn) {
    return change("adding a category", QStringLiteral("تعذر إضافة الفئة."),
                  QStringLiteral("تمت إضافة الفئة بنجاح."),
                  [&](ProductCatalogController& catalog) { catalog.createCategory(nameAr, nameEn); });
}

CatalogOutcome CatalogAdministration::renameCategory(const QString& id, const QString& nameAr,
                                                     const QString& nameEn) {
    return change("renaming a category", QStringLiteral("تعذر تحديث الفئة."),
                  QStringLiteral("تم تحديث الفئة بنجاح."), [&](ProductCatalogController& catalog) {
                      catalog.updateCategory(id, nameAr, nameEn);
                  });
}

CatalogOutcome CatalogAdministration::deleteCategory(const QString& id) {
    if (!canDelete()) return {false, kNoDeleteRight};
    return change("deleting a category", QStringLiteral("تعذر حذف الفئة."),
                  QStringLiteral("تم حذف الفئة بنجاح."),
                  [&](ProductCatalogController& catalog) { catalog.deleteCategory(id); });
}

}  // namespace dovrel
