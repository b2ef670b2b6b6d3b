#pragma once

#include "core/widgets/app_badge_tone.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace dovrel {

// Painting shared by the delegates: a row of icon buttons in a cell, pills, check boxes and
// single lines of text. Positions are logical: the start of a cell is its right in a
// right-to-left row.
struct TableCellPainter {
    // How a pill looks where lists differ: its text, its ground and an outline inside its edge.
    struct PillStyle {
        QFont font;
        QColor fill;
        QColor text;
        QColor border;        // no outline when invalid
        qreal borderWidth = 1;
        qreal radius = -1;    // half the pill's height when negative
        QColor ground;        // opaque, under a see-through fill (a pill over a picture)
        qreal textInset = 0;  // kept free at each side of a text that is cut
    };

    struct Action {
        QString icon;  // a Material Symbols name
        QColor tone;
        bool enabled = true;
    };

    static constexpr int actionSize = 32;
    static constexpr int actionGap = 4;
    static constexpr int padding = 8;

    // The width a cell needs for `count` icon buttons.
    static int actionsWidth(int count) {
        return 2 * padding + count * actionSize + (count - 1) * actionGap;
    }
    static QRect actionRect(const QRect& cell, int position, Qt::LayoutDirection direction);
    // The position of the icon button under `pos`, if any.
    static std::optional<int> actionAt(const QRect& cell, const QPoint& pos, int count,
                                       Qt::LayoutDirection direction);
    static void paintActions(QPainter& painter, const QRect& cell, const QList<Action>& actions,
                             Qt::LayoutDirection direction);

    // A pill at the start of `area` (after `offset`), text in the tone on its light tint; gives
    // the pill's logical width.
    static int paintPill(QPainter& painter, const QRect& area, int offset, const QString& text,
                         const QColor& fill, const QColor& textColor, Qt::LayoutDirection direction);
    static int pillWidth(const QString& text);
    // A pill filling `pill`, its text in the middle, cut with an ellipsis when it does not fit.
    static void paintPill(QPainter& painter, const QRectF& pill, const QString& text,
                          const PillStyle& style);
    // A check box filling `box`: the brand's orange with a white tick when checked, else an
    // outline on white. `tickInset` is the room between the box's edge and its tick.
    static void paintCheckBox(QPainter& painter, const QRectF& box, bool checked,
                              qreal tickInset = 2);
    // An AppBadge in the middle of `area`.
    static void paintBadge(QPainter& painter, const QRect& area, const AppBadgeSpec& badge,
                           Qt::LayoutDirection direction);

    // `text` in at most `lines` lines `width` wide, broken between words; when it needs more, the
    // last line ends in "…".
    static QStringList wrappedLines(const QString& text, const QFont& font, qreal width,
                                    int lines);
    // One line cut with an ellipsis at its end: a Latin text inside a right-to-left line keeps
    // the ellipsis after its last letter.
    static QString elided(const QString& text, const QFont& font, int width);

    // A product's name over its second line (barcode, SKU), each cut with an ellipsis.
    static void paintTitleOverSubtitle(QPainter& painter, const QRect& titleBox,
                                       const QRect& subtitleBox, const QString& title,
                                       const QString& subtitle);

    // A tonal button: its icon (none when empty) and its text in the tone, on a light tint of
    // it.
    static QSize tonalButtonSize(const QString& text, const QString& icon);
    static void paintTonalButton(QPainter& painter, const QRect& rect, const QString& text,
                                 const QString& icon, const QColor& tone,
                                 Qt::LayoutDirection direction);

    // An outlined button: its text in the tone on a light tint of it, inside a line of it; how
    // strong the line, the tint and the text are is the list's own (a button that cannot act is
    // fainter).
    struct OutlineTints {
        qreal line = 1;
        qreal fill = 0.08;
        qreal text = 1;
    };
    static QSize outlinedButtonSize(const QString& text);
    static void paintOutlinedButton(QPainter& painter, const QRect& rect, const QString& text,
                                    const QColor& tone, const OutlineTints& tints);

    static void paintLine(QPainter& painter, const QRect& rect, const QFont& font,
                          const QColor& color, const QString& text, Qt::Alignment alignment);
};

}  // namespace dovrel
