/*
 * Draws a small preview of an invoice or a label from a list of sample lines. Each call to
 * setSample throws away the previous widgets and builds new ones in order, with an optional
 * barcode strip at the bottom. The two readers inspect the widgets themselves instead of a stored
 * copy of the input, so they report what the last call built.
 */
#include "features/settings/presentation/design_sample_box.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace dovrel {

DesignSampleBox::DesignSampleBox(int width, const QString& objectName, QWidget* parent)
    : QFrame(parent), layout_(new QVBoxLayout(this)) {
    setObjectName(objectName);
    setProperty("settingsSample", true);
    setFixedWidth(width);
    layout_->setContentsMargins(16, 14, 16, 14);
    layout_->setSpacing(4);
}

void DesignSampleBox::setSample(const QList<SampleLine>& lines, std::optional<double> barcodeHeight) {
    // Deleting a layout item does not delete its widget, so both are deleted. For spacing items
    // widget() is null, and deleting null does nothing.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The old strip was deleted in the loop above. Without this reset, barcodeHeight would follow
    // a dangling pointer when the new sample has no strip.
    strip_ = nullptr;
    for (const SampleLine& line : lines) {
        using Kind = SampleLine::Kind;
        if (line.kind == Kind::divider) {
            auto* rule = new QFrame(this);
            rule->setFrameShape(QFrame::HLine);
            layout_->addWidget(rule);
            continue;
        }
        AppTextStyle style = AppTypography::bodyMedium();
        switch (line.kind) {
            case Kind::heading: style = AppTypography::titleMedium().withWeight(800); break;
            case Kind::small: style = AppTypography::bodySmall(); break;
            case Kind::strong: style = AppTypography::bodyLarge().withWeight(800); break;
            case Kind::note: style = AppTypography::bodySmall().withColor(AppColors::muted()); break;
            case Kind::text:
            // Dividers have already left the loop through continue; the case is listed to keep the
            // switch complete.
            case Kind::divider: break;
        }
        if (line.kind == Kind::note) layout_->addSpacing(6);
        QLabel* label = styledLabel(line.text, style, this);
        label->setProperty("sampleLine", true);
        label->setWordWrap(true);
        layout_->addWidget(label);
    }
    if (barcodeHeight) {
        strip_ = new QLabel(QStringLiteral("|| ||| || |||| |"), this);
        strip_->setObjectName(QStringLiteral("sampleBarcode"));
        strip_->setAlignment(Qt::AlignCenter);
        // Rounds to the nearest pixel instead of truncating: 41.6 becomes 42.
        strip_->setFixedHeight(static_cast<int>(std::lround(*barcodeHeight)));
        layout_->addWidget(strip_);
    }
}

QStringList DesignSampleBox::texts() const {
    QStringList out;
    for (const QLabel* label : findChildren<QLabel*>()) {
        // The barcode strip is a QLabel too, but it lacks this property and so stays out of the
        // texts.
        if (label->property("sampleLine").toBool()) out << label->text();
    }
    return out;
}

std::optional<int> DesignSampleBox::barcodeHeight() const {
    if (!strip_) return std::nullopt;
    // setFixedHeight sets the minimum height as well, so this is right even before the layout has
    // run.
    return strip_->minimumHeight();
}

}  // namespace dovrel
