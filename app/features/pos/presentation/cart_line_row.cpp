/*
 * Lays out one line of the cart and reports what the user does to it, without changing the cart
 * itself. Texts come in through display(), but the quantity is set by the owner through
 * quantityField(), so a redraw does not disturb an edit under way. Presses on the tile and in the
 * quantity field are told apart by two signals.
 */
#include "features/pos/presentation/cart_line_row.h"

#include "core/theme/app_style_sheet.h"
#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovrel {

CartLineRow::CartLineRow(const QString& productId, QWidget* parent)
    : QWidget(parent), productId_(productId) {
    setObjectName(QStringLiteral("cartLine"));
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    remove_ = new QToolButton(this);
    remove_->setIcon(MaterialIcon::icon(QStringLiteral("delete"), AppColors::errorRed()));
    remove_->setAutoRaise(true);
    connect(remove_, &QToolButton::clicked, this, [this] { Q_EMIT removeRequested(); });

    name_ = new QLabel(this);
    // A product name containing markup characters is shown as written and not rendered as rich
    // text.
    name_->setTextFormat(Qt::PlainText);
    price_ = new QLabel(this);
    price_->setProperty("tone", QStringLiteral("muted"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(name_);
    texts->addWidget(price_);

    quantity_ = new QLineEdit(this);
    quantity_->setObjectName(QStringLiteral("quantity"));
    quantity_->setAlignment(Qt::AlignCenter);
    quantity_->setFixedWidth(56);
    // Steers on-screen keyboards but does not restrict the text, so whoever reads the field must
    // still parse it.
    quantity_->setInputMethodHints(Qt::ImhDigitsOnly);
    quantity_->installEventFilter(this);

    total_ = new QLabel(this);
    total_->setProperty("emphasis", QStringLiteral("bold"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->addWidget(remove_);
    row->addLayout(texts, 1);
    row->addWidget(quantity_);
    row->addWidget(total_);
}

void CartLineRow::display(const QString& name, const QString& priceText, const QString& totalText,
                          bool selected) {
    name_->setText(name);
    price_->setText(priceText);
    total_->setText(totalText);
    AppStyleSheet::setStyleProperty(this, "selected", selected ? QStringLiteral("true") : QStringLiteral("false"));
}

// The base handler runs last and leaves the event ignored, so the press goes on to the parent
// widget.
void CartLineRow::mousePressEvent(QMouseEvent* event) {
    Q_EMIT tapped();
    QWidget::mousePressEvent(event);
}

// Watches the quantity field from outside, since a press there goes to the field and not to
// mousePressEvent(). The event is passed on, so the field still takes the focus and places its
// cursor.
bool CartLineRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == quantity_ && event->type() == QEvent::MouseButtonPress) {
        Q_EMIT quantityTapped();
        // After the press has placed the cursor, so the whole text stays selected.
        QTimer::singleShot(0, quantity_, [q = quantity_] { q->selectAll(); });
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dovrel
