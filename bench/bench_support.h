#pragma once

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_session_provider.h"
#include "shared/models/product.h"
#include "support/test_environment.h"

#include <QList>

#include <memory>
#include <random>

namespace dovrel::bench {

// A catalog of the given size with Arabic names in shuffled order, as a sync pull delivers it.
inline QList<Product> benchCatalog(int size, unsigned seed = 42) {
    std::mt19937 random(seed);
    QList<Product> products;
    products.reserve(size);
    for (int i = 0; i < size; ++i) {
        Product p;
        p.id = QStringLiteral("product-%1").arg(i);
        p.sku = QStringLiteral("SKU-%1").arg(i, 6, 10, QLatin1Char('0'));
        p.barcode = QStringLiteral("62%1").arg(1000000000 + i);
        p.nameAr = QStringLiteral("منتج رقم %1").arg(random() % 1000000);
        p.nameEn = QStringLiteral("Product %1").arg(i);
        p.categoryId = QStringLiteral("cat-%1").arg(i % 40);
        p.unitNameAr = QStringLiteral("قطعة");
        p.unitNameEn = QStringLiteral("Piece");
        p.price = 250.0 + i % 997;
        p.cost = 200.5 + i % 991;
        p.stock = static_cast<int>(random() % 500);
        if (i % 3 == 0) p.notes = QStringLiteral("ملاحظة");
        products.append(p);
    }
    return products;
}

inline AuthSession benchStoreSession() {
    AuthSession session;
    session.accessToken = QStringLiteral("bench-token");
    session.username = QStringLiteral("bench");
    session.storeUuid = QStringLiteral("bench-store");
    return session;
}

// A signed-in real store in a private folder, with a container on it.
struct BenchStore {
    BenchStore() {
        container.overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
        container.read(authSessionProvider).save(benchStoreSession());
    }

    test::TestPlatform env;
    std::unique_ptr<LocalDatabaseService> db = LocalDatabaseService::open(env.appDataFolder());
    ProviderContainer container;
};

}  // namespace dovrel::bench
