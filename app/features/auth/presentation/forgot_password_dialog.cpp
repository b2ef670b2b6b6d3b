/*
 * Builds a small dialog from translated texts: a heading, a wrapped message and one text button
 * that rejects it. All of the work is in the constructor, and no result is passed back. The caller
 * decides on lifetime and modality; LoginScreen opens it without blocking and has it deleted on
 * close.
 */
#include "features/auth/presentation/forgot_password_dialog.h"

#include "core/i18n/translator.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

ForgotPasswordDialog::ForgotPasswordDialog(const Translator& translator, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("forgotPasswordDialog"));
    // Serves both as the window title and as the heading inside the dialog.
    const QString title = translator.tr(QStringLiteral("auth.forgot_password"));
    setWindowTitle(title);

    auto* heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    AppTypography::titleLarge().applyTo(heading);

    auto* message = new QLabel(translator.tr(QStringLiteral("auth.forgot_password_message")), this);
    // Plain text keeps Qt from reading markup into a translation that happens to contain tags.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    AppTypography::bodyLarge().applyTo(message);

    auto* cancel = new QPushButton(translator.tr(QStringLiteral("common.cancel")), this);
    cancel->setObjectName(QStringLiteral("forgotPasswordCancel"));
    AppStyleSheet::setVariant(cancel, ButtonVariant::Text);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The stretch pushes the button to the trailing side, which is the left in a right-to-left
    // layout. The row has no parent until addLayout() below hands it to the column.
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cancel);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(12);
    column->addWidget(heading);
    column->addWidget(message);
    column->addLayout(actions);
    setMinimumWidth(360);
}

}  // namespace dovrel
