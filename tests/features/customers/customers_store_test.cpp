/*
 * Runs the customers controller against a local database and compares its list with the stored
 * rows, and then with the lists and look-ups derived from it. A usual test signs in, sets a known
 * list with replaceAll, makes a change and checks the controller's state and the table; some
 * restart to see what the next start reads. Signing in comes first, because it decides which store
 * is open. Triggers that raise an error stand for a store that refuses, and they are created after
 * the starting list is written, since they would stop that too.
 */
#include "customers_fixture.h"
#include "features/customers/application/customer_changes.h"
#include "features/customers/application/customers_providers.h"
#include "features/customers/domain/customer_seeds.h"
#include "shared/data/synced_tables.h"

#include <algorithm>
#include <functional>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::customer;
using test::idsOf;

// The table is read by name while the controller's list keeps its own order, so an expected list
// is sorted before it is compared with stored rows. The stable sort leaves equal names in their
// given order.
QList<Customer> byName(QList<Customer> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Customer& a, const Customer& b) { return a.name < b.name; });
    return list;
}

class CustomersStore : public test::CustomersTest {};

TEST_F(CustomersStore, ADemoStoreStartsFromTheSeedsAndARealOneFromNothing) {
    signIn(test::customersDemoSession());
    const QList<Customer> seeds = seedCustomers();
    ASSERT_EQ(seeds.size(), 8);
    // In memory the seeds keep their own order; the table gives the same customers by name. After
    // a restart the list in memory is by name as well.
    EXPECT_EQ(customers().state().customers, seeds);
    EXPECT_EQ(storedCustomers(), byName(seeds));
    const Customer& regular = seeds[1];
    EXPECT_EQ(regular.id, u"customer-1"_s);
    EXPECT_EQ(regular.balance, 1450);
    EXPECT_EQ(regular.whatsapp, regular.phone);
    EXPECT_EQ(regular.lastTransactionAt, localTime(2026, 4, 18, 14, 20));
    EXPECT_FALSE(seeds[0].whatsapp);

    restart();  // what the next start builds: the stored rows, by name
    EXPECT_EQ(customers().state().customers, byName(seeds));

    // The real session sees none of the demo's customers, in memory or in the table.
    signIn(test::customersStoreSession());
    EXPECT_TRUE(customers().state().customers.isEmpty());
    EXPECT_TRUE(storedRows().isEmpty());
}

TEST_F(CustomersStore, AdjustBalanceMovesOneBalanceAndStampsItsLastTransaction) {
    signIn();
    customers().replaceAll({customer(u"c-1"_s, u"أحمد"_s, 1450), customer(u"c-2"_s, u"باسم"_s, 0)});
    struct Case {
        const char* name;
        QString id;
        double amount;
        double balance;
    };
    // The cases build on one another, so their order matters: 1450 + 550 = 2000, then 2000 - 2500
    // = -500. The balance is not held at 0; a payment beyond it leaves the customer in credit.
    const Case cases[] = {
        {"a sale's unpaid rest", u"c-1"_s, 550, 2000},
        {"a payment beyond the balance", u"c-1"_s, -2500, -500},
        {"nothing, still stamped", u"c-2"_s, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Time moves on before each change, so a stamp left from the case before cannot pass for
        // the new one.
        env.clock().advance(std::chrono::minutes(5));
        ASSERT_TRUE(customers().adjustBalance(c.id, c.amount));
        const Customer changed = *customerById(c.id);
        EXPECT_EQ(changed.balance, c.balance);
        EXPECT_EQ(changed.lastTransactionAt, env.clock().now());
        const QList<Customer> stored = storedCustomers();
        // Looks for the whole customer among the rows, so balance and stamp must both have been
        // stored.
        EXPECT_TRUE(stored.contains(changed));
    }

    const QList<Customer> before = customers().state().customers;
    const QList<DbRow> rowsBefore = storedRows();
    // An unknown id is answered true with nothing changed, in memory or in the table. The answer
    // tells whether the store refused, not whether the customer exists.
    EXPECT_TRUE(customers().adjustBalance(u"nobody"_s, 100));
    EXPECT_EQ(customers().state().customers, before);
    EXPECT_EQ(storedRows(), rowsBefore);
}

TEST_F(CustomersStore, ABalanceThatCannotBeStoredDoesNotMove) {
    signIn();
    customers().replaceAll({customer(u"c-1"_s, u"أحمد"_s, 1450)});
    // Created after replaceAll, which inserts rows itself. The trigger watches inserts alone and
    // still stops a balance change on an existing customer, so the changed row must be written by
    // an insert.
    execInStore(
        u"CREATE TRIGGER refuse_customer BEFORE INSERT ON customers "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s);
    EXPECT_FALSE(customers().adjustBalance(u"c-1"_s, -450));
    EXPECT_EQ(customerById(u"c-1"_s)->balance, 1450);
    // Balance and stamp move together: a refused change leaves the stamp unset too.
    EXPECT_FALSE(customerById(u"c-1"_s)->lastTransactionAt);
    EXPECT_EQ(storedCustomers().first().balance, 1450);
}

// A change the store refuses is answered false and the list stays what is stored, also
// after the next start.
TEST_F(CustomersStore, AChangeTheStoreRefusesLeavesTheListAsStored) {
    signIn();
    customers().replaceAll({customer(u"c-1"_s, u"أحمد"_s, 100), customer(u"c-2"_s, u"باسم"_s, 0)});
    // Holds the change as a function, so that adding, updating, stopping and deleting go through
    // the same checks.
    struct Case {
        const char* name;
        std::function<bool(CustomersController&)> change;
    };
    const Case cases[] = {
        {"add", [](CustomersController& c) { return c.addCustomer(customer(u"c-3"_s, u"جابر"_s, 0)); }},
        {"update",
         [](CustomersController& c) { return c.updateCustomer(customer(u"c-1"_s, u"أحمد علي"_s, 5)); }},
        {"stop", [](CustomersController& c) { return setCustomerActive(c, u"c-2"_s, false); }},
        {"delete", [](CustomersController& c) { return c.deleteCustomer(u"c-1"_s); }},
    };
    // Writes and deletes are both refused, and stay so for the whole loop. That is why each case
    // can be compared with the one list taken before it.
    refuseWritesTo(u"customers"_s);
    execInStore(
        u"CREATE TRIGGER refuse_delete BEFORE DELETE ON customers "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s);
    const QList<Customer> before = customers().state().customers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.change(customers()));
        EXPECT_EQ(customers().state().customers, before);
        EXPECT_EQ(storedCustomers(), byName(before));
    }
    // The restart reads the table again, which brings the list back by name.
    restart();
    EXPECT_EQ(customers().state().customers, byName(before));
}

TEST_F(CustomersStore, DuplicateIdsAreUpdatedAndDeletedTogether) {
    signIn();
    // Adding does not look for an id already in the list, so "c-1" stands in memory twice.
    customers().addCustomer(customer(u"c-1"_s, u"أحمد"_s, 0));
    customers().addCustomer(customer(u"c-1"_s, u"أحمد الثاني"_s, 10));
    customers().addCustomer(customer(u"c-2"_s, u"باسم"_s, 0));
    EXPECT_EQ(idsOf(customers().state().customers), (QStringList{u"c-1"_s, u"c-1"_s, u"c-2"_s}));

    Customer renamed = customer(u"c-1"_s, u"أحمد علي"_s, 75);
    customers().updateCustomer(renamed);
    EXPECT_EQ(customers().state().customers[0], renamed);
    EXPECT_EQ(customers().state().customers[1], renamed);
    customers().toggleCustomerStatus(u"c-2"_s, false);
    EXPECT_FALSE(customerById(u"c-2"_s)->isActive);
    // The table holds one row per id: three entries in memory, two of them "c-1", are two stored
    // rows.
    EXPECT_EQ(storedCustomers(), byName({renamed, customers().state().customers[2]}));

    // Updating an id that is not in the list adds nothing.
    customers().updateCustomer(customer(u"c-9"_s, u"غريب"_s, 0));
    EXPECT_EQ(customers().state().customers.size(), 3);

    // One call removes both entries with the id and their one row.
    ASSERT_TRUE(customers().deleteCustomer(u"c-1"_s));
    EXPECT_EQ(idsOf(customers().state().customers), QStringList{u"c-2"_s});
    EXPECT_EQ(idsOf(storedCustomers()), QStringList{u"c-2"_s});
}

TEST_F(CustomersStore, DeletingNeedsTheDeletePermission) {
    signIn(test::customersStoreSession(u"mansour.pos"_s));  // a cashier
    customers().addCustomer(customer(u"c-1"_s, u"أحمد"_s, 0));
    // A missing permission is answered false, just as a refusing store is, and the customer stays
    // in both places.
    EXPECT_FALSE(customers().deleteCustomer(u"c-1"_s));
    EXPECT_EQ(idsOf(customers().state().customers), QStringList{u"c-1"_s});
    EXPECT_EQ(idsOf(storedCustomers()), QStringList{u"c-1"_s});
}

// A row that cannot be read stays stored: changes write their own rows, and the server's list
// replaces only what was read.
TEST_F(CustomersStore, AnUnreadableRowIsNeverWrittenOver) {
    signIn(test::customersDemoSession());
    // Writes to the database past the controller, so its list does not follow until the restart
    // below.
    replaceCustomers(*db, {customer(u"c-1"_s, u"أحمد"_s, 100), customer(u"c-2"_s, u"باسم"_s, 0)});
    // The type "vip" is none that the mapping knows, which makes this row unreadable while the two
    // beside it load.
    execInStore(
        u"INSERT INTO customers (id, name, phone, type, balance) "
        "VALUES ('c-bad', 'تالف', '0', 'vip', 0)"_s);
    restart();
    EXPECT_EQ(idsOf(customers().state().customers), (QStringList{u"c-1"_s, u"c-2"_s}));

    ASSERT_TRUE(customers().adjustBalance(u"c-1"_s, 50));
    // "c-2" had been read and is not in the new list, so its row goes; "c-bad" was not read, so
    // its row stays.
    customers().replaceAll({customer(u"c-3"_s, u"جابر"_s, 0), customer(u"c-1"_s, u"أحمد"_s, 1)});
    QStringList storedIds;
    // Takes the raw rows, because storedCustomers() would leave out the very row this is about.
    for (const DbRow& row : storedRows()) storedIds << row.requiredText(u"id"_s);
    // By name: أحمد, تالف, جابر, which puts the unreadable row in the middle.
    EXPECT_EQ(storedIds, (QStringList{u"c-1"_s, u"c-bad"_s, u"c-3"_s}));
    EXPECT_EQ(customers().state().customers.size(), 2);

    // With nothing unreadable the server's list is the whole table.
    execInStore(u"DELETE FROM customers WHERE id = 'c-bad'"_s);
    restart();
    customers().replaceAll({customer(u"c-4"_s, u"دريد"_s, 0)});
    EXPECT_EQ(idsOf(storedCustomers()), QStringList{u"c-4"_s});
}

TEST_F(CustomersStore, FiltersAndDerivedLists) {
    signIn();
    Customer inactiveSupplier = customer(u"s-2"_s, u"مورد موقوف"_s, 0, CustomerType::supplier);
    inactiveSupplier.isActive = false;
    Customer withDetails = customer(u"c-1"_s, u"Ahmed"_s, 0);
    withDetails.notes = u"Wholesale"_s;
    withDetails.address = u"بغداد - المنصور"_s;
    withDetails.whatsapp = u"+9647801234567"_s;
    // Listed in the order given here, and the expected ids below follow that order.
    customers().replaceAll({customer(u"cash"_s, u"نقدي"_s, 0, CustomerType::cash), withDetails,
                            customer(u"s-1"_s, u"مورد"_s, 0, CustomerType::supplier),
                            inactiveSupplier});

    struct Case {
        const char* name;
        QString search;
        std::optional<CustomerType> type;
        bool showInactive;
        QStringList listed;
    };
    const auto supplier = CustomerType::supplier;
    // Blanks around a search are cut off and case is ignored, so " WHOLE" finds "Wholesale", and a
    // search of blanks is no search. "780123" is found inside "+9647801234567".
    const Case cases[] = {
        {"only blanks searched", u"   "_s, std::nullopt, false, {u"cash"_s, u"c-1"_s, u"s-1"_s}},
        {"any case, in the notes", u" WHOLE"_s, std::nullopt, false, {u"c-1"_s}},
        {"in the address", u"المنصور"_s, std::nullopt, false, {u"c-1"_s}},
        {"in the WhatsApp number", u"780123"_s, std::nullopt, false, {u"c-1"_s}},
        {"suppliers, active only", QString(), supplier, false, {u"s-1"_s}},
        {"suppliers with inactive ones", QString(), supplier, true, {u"s-1"_s, u"s-2"_s}},
        {"every type again",
         QString(),
         std::nullopt,
         true,
         {u"cash"_s, u"c-1"_s, u"s-1"_s, u"s-2"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three settings are set on every pass, so no case inherits a filter from the one
        // before.
        customers().setSearchQuery(c.search);
        customers().setFilterType(c.type);
        customers().setShowInactive(c.showInactive);
        EXPECT_EQ(customers().state().filterType, c.type);
        EXPECT_EQ(idsOf(container->read(filteredCustomersProvider).state()), c.listed);
    }
    // Sales customers are those that are not suppliers, and cash customers count among them. The
    // supplier list has the stopped "s-2" at this point, where inactive ones are shown.
    EXPECT_EQ(idsOf(container->read(salesCustomersProvider).state()),
              (QStringList{u"cash"_s, u"c-1"_s}));
    EXPECT_EQ(idsOf(container->read(supplierCustomersProvider).state()),
              (QStringList{u"s-1"_s, u"s-2"_s}));
}

}  // namespace
}  // namespace dovrel

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::customer;
using test::idsOf;

// Covers the list that holds positions instead of customers, the lists derived beside it, and the
// look-ups a sale uses.
class CustomerRows : public test::CustomersTest {
protected:
    // The state holds indexes, so they are resolved against the customers of the same controller.
    // Positions used on another or an older list could name the wrong customer.
    QStringList listedIds() {
        const ListedCustomersController& listed = container->read(listedCustomersProvider);
        QStringList ids;
        for (const qsizetype i : listed.state()) ids << listed.customers().at(i).id;
        return ids;
    }
};

TEST_F(CustomerRows, TheListedPositionsNameWhatTheFilterKeeps) {
    signIn();
    Customer paused = customer(u"c-4"_s, u"أحمد الموقوف"_s, 0);
    paused.isActive = false;
    Customer latin = customer(u"c-5"_s, u"Ahmed Store"_s, 0);
    latin.notes = u"جملة"_s;
    customers().replaceAll({customer(u"c-1"_s, u"أحمد علي"_s, 10),
                            customer(u"s-1"_s, u"أحمد للتوريد"_s, 0, CustomerType::supplier),
                            customer(u"c-2"_s, u"باسم"_s, 0), paused, latin});
    struct Case {
        const char* name;
        QString search;
        bool showInactive;
        QStringList listed;
    };
    // The phone case searches for "0770c-2", the number that customer() makes from the id. The
    // stopped "c-4" matches أحمد as well but appears once inactive ones are shown.
    const Case cases[] = {
        {"no search", QString(), false, {u"c-1"_s, u"s-1"_s, u"c-2"_s, u"c-5"_s}},
        {"an Arabic name part", u"أحمد"_s, false, {u"c-1"_s, u"s-1"_s}},
        {"the same with inactive ones", u" أحمد "_s, true, {u"c-1"_s, u"s-1"_s, u"c-4"_s}},
        {"latin, any case", u"AHMED"_s, false, {u"c-5"_s}},
        {"in the notes", u"جملة"_s, false, {u"c-5"_s}},
        {"a phone", u"0770c-2"_s, false, {u"c-2"_s}},
        {"nobody", u"لا أحد"_s, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        customers().setSearchQuery(c.search);
        customers().setShowInactive(c.showInactive);
        EXPECT_EQ(listedIds(), c.listed);
        // The positions and the filtered list of customers are two ways to the same result and
        // must agree in every case.
        EXPECT_EQ(idsOf(container->read(filteredCustomersProvider).state()), c.listed);
    }
}

TEST_F(CustomerRows, AnEditWhileFilteredIsSeenByTheListAndTheDerivedLists) {
    signIn();
    customers().replaceAll({customer(u"c-1"_s, u"أحمد علي"_s, 10), customer(u"c-2"_s, u"أحمد"_s, 0),
                            customer(u"s-1"_s, u"مورد"_s, 0, CustomerType::supplier)});
    customers().setSearchQuery(u"أحمد"_s);
    ListedCustomersController& listed = container->read(listedCustomersProvider);
    // A missing id gives -1, a balance that no customer in this test has, so it cannot be taken
    // for a real one.
    const auto balanceOf = [](const QList<Customer>& list, const QString& id) {
        for (const Customer& c : list) {
            if (c.id == id) return c.balance;
        }
        return -1.0;
    };
    // Read once, so that they follow the changes below.
    ASSERT_EQ(balanceOf(container->read(salesCustomersProvider).state(), u"c-1"_s), 10);
    // Counts the change signals from here on, so what happened while the list was set up is left
    // out.
    int notified = 0;
    QObject::connect(&listed, &Controller::changed, [&] { ++notified; });

    ASSERT_TRUE(customers().adjustBalance(u"c-1"_s, 5));
    EXPECT_EQ(notified, 1) << "the same rows with a new balance must still be shown";
    EXPECT_EQ(listedIds(), (QStringList{u"c-1"_s, u"c-2"_s}));
    // The position is the same as before, 0, but it must lead to the new balance: 10 + 5 = 15.
    EXPECT_EQ(listed.customers().at(listed.state().first()).balance, 15);
    EXPECT_EQ(balanceOf(container->read(salesCustomersProvider).state(), u"c-1"_s), 15);

    // The new name no longer matches the search for أحمد, so the row leaves the list while the
    // customer stays. Clearing the search below brings it back.
    customers().updateCustomer(customer(u"c-2"_s, u"باسم"_s, 0));
    EXPECT_EQ(listedIds(), QStringList{u"c-1"_s});
    customers().setSearchQuery(QString());
    EXPECT_EQ(listedIds(), (QStringList{u"c-1"_s, u"c-2"_s, u"s-1"_s}));
    EXPECT_EQ(idsOf(container->read(supplierCustomersProvider).state()), QStringList{u"s-1"_s});

    // The supplier list was read before this, so it must follow an added customer and not keep its
    // first result.
    customers().addCustomer(customer(u"s-2"_s, u"مورد ثان"_s, 0, CustomerType::supplier));
    EXPECT_EQ(idsOf(container->read(supplierCustomersProvider).state()),
              (QStringList{u"s-1"_s, u"s-2"_s}));
}

TEST_F(CustomerRows, ASaleFindsItsCustomerByIdAndByNameAmongSalesCustomers) {
    signIn();
    customers().replaceAll({customer(u"s-1"_s, u"أحمد"_s, 0, CustomerType::supplier),
                            customer(u"c-1"_s, u"أحمد"_s, 0), customer(u"c-2"_s, u"أحمد"_s, 0),
                            customer(u"s-2"_s, u"مورد"_s, 0, CustomerType::supplier),
                            customer(u"c-3"_s, u"سارة"_s, 0, CustomerType::cash)});
    // The look-ups return a null pointer when nothing is found; "none" makes that comparable with
    // the ids in the cases.
    const auto idOf = [](const Customer* c) { return c ? c->id : u"none"_s; };
    struct Case {
        const char* name;
        QString byId;
        QString byName;
        QString foundById;
        QString foundByName;
    };
    // أحمد belongs to "s-1", "c-1" and "c-2" in that order; the supplier is passed over and the
    // first sales customer, "c-1", is found. Unlike the search, the look-up by name does not trim,
    // so "أحمد " with a blank finds nobody.
    const Case cases[] = {
        {"the first customer of a name, suppliers passed over", u"c-1"_s, u"أحمد"_s, u"c-1"_s,
         u"c-1"_s},
        {"a supplier is never found", u"s-2"_s, u"مورد"_s, u"none"_s, u"none"_s},
        {"a cash customer is", u"c-3"_s, u"سارة"_s, u"c-3"_s, u"c-3"_s},
        {"names compare exactly", u"nobody"_s, u"أحمد "_s, u"none"_s, u"none"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idOf(customers().salesCustomerById(c.byId)), c.foundById);
        EXPECT_EQ(idOf(customers().salesCustomerNamed(c.byName)), c.foundByName);
    }
    // The look-ups follow the list's changes.
    ASSERT_TRUE(customers().deleteCustomer(u"c-1"_s));
    // With "c-1" gone the name passes to the next customer who has it, and the old id finds
    // nobody.
    EXPECT_EQ(idOf(customers().salesCustomerNamed(u"أحمد"_s)), u"c-2"_s);
    EXPECT_EQ(idOf(customers().salesCustomerById(u"c-1"_s)), u"none"_s);
    customers().addCustomer(customer(u"c-9"_s, u"جديد"_s, 0));
    EXPECT_EQ(idOf(customers().salesCustomerNamed(u"جديد"_s)), u"c-9"_s);
    ASSERT_TRUE(customers().adjustBalance(u"c-9"_s, 40));
    // Looked up again after the change, and not through a pointer kept from before it.
    EXPECT_EQ(customers().salesCustomerById(u"c-9"_s)->balance, 40);
}

}  // namespace
}  // namespace dovrel
