#pragma once

#include <QList>
#include <QString>

namespace dovrel {

// One label stock size. Lengths in millimetres; columns and rows are the size's nominal grid,
// copied into the design settings, and never used to place labels on a page.
struct BarcodeLabelTemplate {
    QString id;
    QString label;
    double widthMm = 0;
    double heightMm = 0;
    int columns = 1;
    int rows = 1;

    friend bool operator==(const BarcodeLabelTemplate&, const BarcodeLabelTemplate&) = default;
};

class BarcodeLabelTemplates {
public:
    BarcodeLabelTemplates() = delete;

    static const QList<BarcodeLabelTemplate>& all();
    // Any id that is not in the list, an empty one included, gives "50x25".
    static const BarcodeLabelTemplate& byId(const QString& id);
};

}  // namespace dovrel
