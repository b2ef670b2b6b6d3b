/*
 * Holds the fixed list of label sizes and finds one by its id.
 */
#include "features/barcode_printing/domain/barcode_label_template.h"

namespace dovrel {

const QList<BarcodeLabelTemplate>& BarcodeLabelTemplates::all() {
    // Built once and kept, so references into it stay valid.
    static const QList<BarcodeLabelTemplate> templates{
        {QStringLiteral("40x20"), QStringLiteral("40x20 mm"), 40.0, 20.0, 4, 13},
        {QStringLiteral("50x25"), QStringLiteral("50x25 mm"), 50.0, 25.0, 4, 10},
        {QStringLiteral("50x30"), QStringLiteral("50x30 mm"), 50.0, 30.0, 3, 9},
        {QStringLiteral("60x40"), QStringLiteral("60x40 mm"), 60.0, 40.0, 3, 6},
    };
    return templates;
}

const BarcodeLabelTemplate& BarcodeLabelTemplates::byId(const QString& id) {
    for (const BarcodeLabelTemplate& t : all()) {
        if (t.id == id) return t;
    }
    // Index 1 is the 50x25 entry; a size inserted before it would change the fallback.
    return all()[1];
}

}  // namespace dovrel
