/*
 * Builds the strip's widgets once and then drives them along two separate paths: refresh() carries
 * provider state into the entries and chips, and applyLayout() fits margins, gaps and visible
 * entries to the width. Taps go the other way, to the navigator, to the quickActionRequested
 * signal, or into coroutines that wait for a sync run or a shift dialog. tapSync() acts on the
 * values refresh() last stored, not on the providers. The coroutines can outlast the header, so
 * they check a guarded pointer before using it again.
 */
#include "features/dashboard/presentation/operational_header.h"

#include "core/i18n/translator_provider.h"
#include "core/routing/navigator.h"
#include "core/theme/app_colors.h"
#include "features/auth/application/auth_providers.h"
#include "features/dashboard/application/sync_chip_text.h"
#include "features/dashboard/presentation/header_brand.h"
#include "features/dashboard/presentation/header_nav_entry.h"
#include "features/dashboard/presentation/header_notification_button.h"
#include "features/dashboard/presentation/session_chip.h"
#include "features/dashboard/presentation/sync_status_chip.h"
#include "features/pos/application/pos_providers.h"
#include "features/sync/application/sync_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "features/work_sessions/presentation/close_work_shift_dialog.h"
#include "features/work_sessions/presentation/open_work_shift_dialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace dovrel {

namespace {

constexpr int kOuterMargin = 8;
constexpr int kStripHeight = 70;

struct QuickAction {
    const char* name;
    const char* label;
    const char* icon;
    bool rounded;
    HeaderQuickAction action;
    // A reference, so the key it names must live as long as the table.
    const QString& permission;
};

// The row order is both the order on screen and the link to the buttons: refresh() pairs quick_[i]
// with kQuickActions[i]. Expenses and suppliers share a permission, so they are enabled and
// disabled together.
const QuickAction kQuickActions[] = {
    {"headerExpense", "المصروفات", "receipt_long", true, HeaderQuickAction::expense,
     PermissionKeys::vouchersAccess},
    {"headerSuppliers", "الموردون", "local_shipping", false, HeaderQuickAction::supplierOperation,
     PermissionKeys::vouchersAccess},
    {"headerCustomers", "العملاء", "groups_2", false, HeaderQuickAction::customer,
     PermissionKeys::customersAccess},
    {"headerDelivery", "التوصيل", "delivery_dining", true, HeaderQuickAction::delivery,
     PermissionKeys::posAccess},
    {"headerShortages", "النواقص", "assignment_late", false, HeaderQuickAction::shortage,
     PermissionKeys::productsAccess},
};

}  // namespace

OperationalHeader::OperationalHeader(ProviderContainer& container,
                                     std::function<void(const QString&)> notify, QWidget* parent)
    : QWidget(parent), container_(container), notify_(std::move(notify)) {
    setObjectName(QStringLiteral("operationalHeader"));
    setFixedHeight(kOuterMargin + kStripHeight);

    row_ = new QHBoxLayout(this);
    row_->setSpacing(0);

    row_->addWidget(new HeaderBrand(this));
    row_->addSpacing(12);
    auto* divider = new QFrame(this);
    divider->setFixedSize(1, 34);
    divider->setProperty("role", QStringLiteral("divider"));
    row_->addWidget(divider);
    row_->addSpacing(12);

    counter_ = new HeaderNavEntry(QStringLiteral("نقطة البيع"), QStringLiteral("point_of_sale"),
                                  true, this);
    counter_->setObjectName(QStringLiteral("headerCounter"));
    // Set once and not tied to a permission; refresh() leaves this entry alone.
    counter_->setAction(
        [this] { container_.read(navigatorProvider).go(QStringLiteral("/dashboard/pos")); });
    row_->addWidget(counter_);

    // The layout owns the spacer; the pointer is kept so that applyLayout() can resize it.
    leadGap_ = new QSpacerItem(14, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row_->addSpacerItem(leadGap_);
    reports_ = new HeaderNavEntry(QStringLiteral("التقارير"), QStringLiteral("bar_chart"), true,
                                  this);
    reports_->setObjectName(QStringLiteral("headerReports"));
    row_->addWidget(reports_);
    for (const QuickAction& action : kQuickActions) {
        auto* entry = new HeaderNavEntry(QString::fromUtf8(action.label),
                                         QString::fromLatin1(action.icon), action.rounded, this);
        entry->setObjectName(QString::fromLatin1(action.name));
        row_->addWidget(entry);
        quick_.append(entry);
    }
    // Takes the spare width and so pushes the group below to the far end.
    row_->addStretch(1);

    // The shift chip at the far end, then the sync chip and the bell, whatever the language.
    auto* group = new QWidget(this);
    // Fixes the order of the three widgets. They would inherit this direction, so the loop gives
    // them back the application's own.
    group->setLayoutDirection(Qt::LeftToRight);
    group_ = new QHBoxLayout(group);
    group_->setContentsMargins(0, 0, 0, 0);
    session_ = new SessionChip(group);
    sync_ = new SyncStatusChip(group);
    bell_ = new HeaderNotificationButton(group);
    for (QWidget* w : {static_cast<QWidget*>(session_), static_cast<QWidget*>(sync_),
                       static_cast<QWidget*>(bell_)}) {
        w->setLayoutDirection(QGuiApplication::layoutDirection());
        group_->addWidget(w);
    }
    row_->addWidget(group);

    // The returned task is dropped and the coroutine runs on by itself, which is why it has to
    // guard against the header's deletion.
    connect(session_, &SessionChip::startRequested, this, [this] { startNewSession(); });
    connect(session_, &SessionChip::endRequested, this, [this] { endCurrentSession(); });
    connect(sync_, &QToolButton::clicked, this, [this] { tapSync(); });
    connect(bell_, &QToolButton::clicked, this, [this] { tapSync(); });

    // The controller type is taken from the handle, so a handle and a provider that do not match
    // fail to compile. A change in one provider reruns the whole refresh().
    const auto watch = [this](auto& handle, const auto& provider) {
        using C = std::remove_reference_t<decltype(handle.current())>;
        handle = ProviderWatch<C>(container_, provider, this, [this](C&) { refresh(); });
    };
    watch(offline_, offlineModeProvider);
    watch(pending_, pendingSyncJobsCountProvider);
    watch(status_, syncStatusProvider);
    watch(syncState_, syncProvider);
    watch(authSession_, authSessionProvider);
    watch(access_, permissionAccessProvider);
    watch(shift_, activeWorkShiftProvider);

    // Needed here because resizeEvent acts only when a flag changes: layout_ starts with both
    // flags false, so a first resize to a wide header would leave the margins and gaps unset.
    applyLayout();
    // Reads all seven watches, so it has to come after the last of them is set.
    refresh();
}

void OperationalHeader::refresh() {
    const PermissionAccess& access = access_.current().state();
    // Kept so that a tap reverses the state the user sees on the chip.
    offlineShown_ = offline_.current().state();
    syncTap_ = headerSyncTap(authSession_.current().state(), access);

    if (access.can(PermissionKeys::reportsAccess)) {
        reports_->setAction([this] {
            container_.read(navigatorProvider).go(QStringLiteral("/dashboard/sales-reports"));
        });
    } else {
        // An empty function makes the entry disabled, with the refusal as its tooltip.
        reports_->setAction(nullptr);
    }
    for (qsizetype i = 0; i < quick_.size(); ++i) {
        const QuickAction& quick = kQuickActions[i];
        if (access.can(quick.permission)) {
            quick_[i]->setAction([this, kind = quick.action] { Q_EMIT quickActionRequested(kind); });
        } else {
            quick_[i]->setAction(nullptr);
        }
    }

    const std::optional<WorkShift>& shift = shift_.current().state();
    QString user = shift ? shift->userName.trimmed() : QString();
    // Covers both no open shift and a shift whose user name is blank once trimmed.
    if (user.isEmpty()) user = QStringLiteral("مدير النظام");
    session_->setShift(shift.has_value(), user);
    session_->setMenuEnabled(access.can(PermissionKeys::posAccess));

    const int pending = pending_.current().state();
    const SyncRuntimeStatus status = status_.current().state();
    sync_->setState(offlineShown_, status,
                    SyncChipText::label(pending, status, syncState_.current().state().lastSyncAt));
    bell_->setPending(pending);
}

// At 1200 px the header is compact but not narrow: side margins 8 + 14 = 22, lead gap 8, shift
// chip 132. At 1100 px it is narrow too: margins 8 + 10 = 18, lead gap 0, and the reports and
// quick entries hidden.
void OperationalHeader::applyLayout() {
    layout_ = HeaderLayout::forWidth(width());
    row_->setContentsMargins(kOuterMargin + layout_.sidePadding(), kOuterMargin,
                             kOuterMargin + layout_.sidePadding(), 0);
    // The gap parts the counter from the entries after it, so it closes when they are hidden.
    leadGap_->changeSize(layout_.narrow ? 0 : layout_.leadGap(), 0, QSizePolicy::Fixed,
                         QSizePolicy::Minimum);
    reports_->setVisible(!layout_.narrow);
    for (HeaderNavEntry* entry : quick_) entry->setVisible(!layout_.narrow);
    group_->setSpacing(layout_.groupGap());
    session_->setFixedWidth(layout_.sessionChipWidth());
    // Resizing a spacer does not tell its layout, which would go on using the old size.
    row_->invalidate();
}

void OperationalHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only crossing a threshold matters: 1300 to 1270 px changes nothing here, 1270 to 1250 px
    // turns compact on.
    if (HeaderLayout::forWidth(width()).compact != layout_.compact ||
        HeaderLayout::forWidth(width()).narrow != layout_.narrow) {
        applyLayout();
    }
}

void OperationalHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF strip(kOuterMargin, kOuterMargin, width() - 2 * kOuterMargin, kStripHeight);
    QPainterPath path;
    // A radius of half the height, 35, makes the ends full half circles.
    path.addRoundedRect(strip, kStripHeight / 2.0, kStripHeight / 2.0);
    // Drawn first and 2 px lower, so that the white strip covers all but its lower edge.
    painter.fillPath(path.translated(0, 2), AppColors::shadow());
    painter.fillPath(path, AppColors::white());
    painter.setPen(QPen(AppColors::line(), 1));
    painter.drawPath(path);
}

void OperationalHeader::tapSync() {
    switch (syncTap_) {
        case HeaderSyncTap::sync:
            handleSync();
            return;
        case HeaderSyncTap::toggleOffline:
            container_.read(offlineModeProvider).set(!offlineShown_);
            return;
        case HeaderSyncTap::none:
            // Refused, and said so: the bell keeps counting what waits.
            notify_(SyncController::notAllowedMessage);
            return;
    }
}

QCoro::Task<> OperationalHeader::handleSync() {
    // The header may be deleted during the wait. The pointer then turns null and the result is
    // dropped without a message.
    QPointer<OperationalHeader> self(this);
    ProviderContainer& container = container_;
    QCoro::Task<SyncRunReport> run = container.read(syncProvider).bootstrapAndPull();
    const SyncRunReport report = co_await std::move(run);
    if (!self) co_return;
    self->notify_(syncRunMessage(
        report, container.read(translatorProvider)->tr(QStringLiteral("shell.sync_completed"))));
}

QCoro::Task<> OperationalHeader::startNewSession() {
    QPointer<OperationalHeader> self(this);
    const bool opened = co_await OpenWorkShiftDialog::show(container_, this);
    // A false result from the dialog leaves the counter and the page as they are.
    if (opened && self) self->afterShiftChange(QStringLiteral("تم فتح فترة العمل الجديدة."));
}

QCoro::Task<> OperationalHeader::endCurrentSession() {
    QPointer<OperationalHeader> self(this);
    const bool closed = co_await CloseWorkShiftDialog::show(container_, this);
    if (closed && self) self->afterShiftChange(QStringLiteral("تم إغلاق فترة العمل الحالية."));
}

// Shared by opening and closing a shift, so both empty the counter and end on its page. The reset
// comes before the navigation, so that the page is not opened on the old state.
void OperationalHeader::afterShiftChange(const QString& message) {
    // A new shift starts from an empty counter.
    container_.read(posControllerProvider).resetSession();
    notify_(message);
    container_.read(navigatorProvider).go(QStringLiteral("/dashboard/pos"));
}

}  // namespace dovrel
