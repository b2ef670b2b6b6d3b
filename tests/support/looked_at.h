#pragma once

#include "core/widgets/elided_label.h"
#include "shared/widgets/giving_way_columns.h"
#include "shared/widgets/pinned_end_columns.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QString>
#include <QStyle>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <ostream>

namespace dovrel::test {

// Saves a picture of the widget as `name`-WxH.png when DOVREL_KEEP_PICTURES names a folder, so
// that a screen can be looked at as a test leaves it.
inline void keepPicture(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("DOVREL_KEEP_PICTURES");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    widget.grab().save(QStringLiteral("%1/%2-%3x%4.png")
                           .arg(folder, name)
                           .arg(widget.width())
                           .arg(widget.height()));
}

// Whether `w` and every parent up to `root` are shown.
inline bool shownUnder(const QWidget* w, const QWidget* root) {
    for (; w && w != root; w = w->parentWidget()) {
        if (w->isHidden()) return false;
    }
    return w == root;
}

// Inside a scrolled view, where being out of sight is what scrolling is for.
inline bool scrolled(const QWidget* w, const QWidget* root) {
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p);
            area && area->viewport()->isAncestorOf(w)) {
            return true;
        }
    }
    return false;
}

// The part of a table's column that is in sight: its width inside the view, the pinned end
// columns standing beside it.
inline int widthInSight(const QTableView* table, int column) {
    const QHeaderView* header = table->horizontalHeader();
    const int start = header->sectionViewportPosition(column);
    return std::max(0, std::min(table->viewport()->width(), start + header->sectionSize(column)) -
                           std::max(0, start));
}

// Headings and cell texts of a table that are cut or out of sight, leaving out the columns that
// give way. Cells are measured in bold with an item's padding and margins on each side.
inline QStringList cutInTable(const QTableView* table) {
    QStringList cut;
    const QHeaderView* header = table->horizontalHeader();
    const QAbstractItemModel* model = table->model();
    if (!model || header->isHidden()) return cut;
    const QList<int> givingWay = GivingWayColumns::of(table);
    const PinnedEndColumns* pinned = PinnedEndColumns::of(table);
    QFont bold = table->font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics cellMetrics(bold);
    const int firstRow = std::max(0, table->rowAt(0));
    const int lastRow = table->rowAt(table->viewport()->height() - 1) < 0
                            ? model->rowCount() - 1
                            : table->rowAt(table->viewport()->height() - 1);
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column) || givingWay.contains(column)) continue;
        // Columns under the pinned view are judged there.
        if (pinned && pinned->view()->isVisible() && column >= pinned->firstPinned()) continue;
        const int room = widthInSight(table, column);
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        if (!caption.isEmpty() && header->fontMetrics().horizontalAdvance(caption) + 8 > room) {
            cut << QStringLiteral("heading: ") + caption;
        }
        for (int row = firstRow; row <= lastRow && row < firstRow + 40; ++row) {
            const QString text = model->index(row, column).data().toString();
            for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (cellMetrics.horizontalAdvance(line) + 20 > room) {
                    cut << QStringLiteral("cell: ") + line;
                }
            }
        }
    }
    return cut;
}

// Whether a field's hint is wider than the room for text, its icons left out.
inline bool hintCut(const QLineEdit* field) {
    if (!field->text().isEmpty() || field->placeholderText().isEmpty()) return false;
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    room = room.marginsRemoved(field->textMargins());
    int icons = 0;
    for (const QWidget* child : field->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) icons += child->width();
    }
    // The field keeps two pixels on each side of its text.
    return field->fontMetrics().horizontalAdvance(field->placeholderText()) + 4 + icons >
           room.width();
}

// Every text shown under `root` that is cut: a label, button or drop-down narrower than its
// text, a table heading narrower than its caption, a wrapped label shorter than its lines, or a
// widget reaching out of the window, or a field's hint wider than the field.
inline QStringList cutTexts(QWidget* root) {
    QStringList cut;
    const QRect window = root->rect();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!shownUnder(w, root) || scrolled(w, root)) continue;
        const QRect at(w->mapTo(root, QPoint(0, 0)), w->size());
        if (!window.contains(at)) {
            cut << QStringLiteral("%1 out of the window (%2,%3 %4x%5)").arg(w->objectName().isEmpty()
                                                                    ? QString::fromLatin1(w->metaObject()->className())
                                                                    : w->objectName())
                       .arg(at.x())
                       .arg(at.y())
                       .arg(at.width())
                       .arg(at.height());
        }
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty() &&
                                                     label->textFormat() != Qt::RichText) {
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                if (label->heightForWidth(room.width()) > room.height() + 1) {
                    cut << QStringLiteral("wrapped label too short: ") + label->text();
                }
            } else if (label->fontMetrics().horizontalAdvance(label->text()) > room.width() + 1) {
                cut << QStringLiteral("label: ") + label->text();
            }
        } else if (auto* elided = dynamic_cast<ElidedLabel*>(w)) {
            if (elided->displayedText() != elided->text()) cut << QStringLiteral("elided: ") + elided->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w);
                   button && !button->text().isEmpty()) {
            if (button->sizeHint().width() > button->width() + 1) {
                cut << QStringLiteral("button: ") + button->text();
            }
        } else if (auto* box = qobject_cast<QComboBox*>(w); box && !box->currentText().isEmpty()) {
            // The frame and the arrow take about 32 pixels of a drop-down.
            if (box->fontMetrics().horizontalAdvance(box->currentText()) + 32 > box->width()) {
                cut << QStringLiteral("drop-down: ") + box->currentText();
            }
        } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
            if (hintCut(field)) cut << QStringLiteral("hint: ") + field->placeholderText();
        } else if (auto* header = qobject_cast<QHeaderView*>(w);
                   header && header->orientation() == Qt::Horizontal && header->model()) {
            for (int section = 0; section < header->count(); ++section) {
                const QString caption =
                    header->model()->headerData(section, Qt::Horizontal).toString();
                if (header->isSectionHidden(section) || caption.isEmpty()) continue;
                if (header->fontMetrics().horizontalAdvance(caption) + 8 > header->sectionSize(section)) {
                    cut << QStringLiteral("heading: ") + caption;
                }
            }
        }
    }
    return cut;
}

// Every cell text of `view` that is cut: a cell narrower than its text, the 7 pixels the theme
// pads a cell with and the style's text margin, on each side.
inline QStringList cutCells(const QAbstractItemView* view) {
    QStringList cut;
    const QAbstractItemModel* model = view->model();
    if (!model) return cut;
    const int margin = 7 + view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect cell = view->visualRect(index);
            if (text.isEmpty() || !cell.isValid()) continue;
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
            if (metrics.horizontalAdvance(text) + 2 * margin > cell.width() ||
                metrics.height() > cell.height()) {
                cut << QStringLiteral("cell: ") + text;
            }
        }
    }
    return cut;
}

// The headings and cell texts of every table shown under `root` that are cut or scrolled out of
// sight, but for the columns that give way; judged also on a page that scrolls.
inline QStringList cutInTables(QWidget* root) {
    QStringList cut;
    for (QTableView* table : root->findChildren<QTableView*>()) {
        if (shownUnder(table, root)) cut << cutInTable(table);
    }
    return cut;
}

// The lists shown under `root` that show fewer than `least` whole rows while they hold more: a
// list whose page scrolls stands in sight once scrolled to, but its own view must have room for
// the rows. A grid counts its rows of cards; a strip that runs sideways shows one row by design.
inline QStringList shortLists(QWidget* root, int least = 3) {
    QStringList short_;
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        if (!shownUnder(view, root) || !view->model() || qobject_cast<QHeaderView*>(view)) continue;
        if (auto* list = qobject_cast<QListView*>(view);
            list && list->flow() == QListView::LeftToRight && !list->isWrapping()) {
            continue;
        }
        // The end columns pinned over a table are judged with the table.
        if (auto* table = qobject_cast<QTableView*>(view->parentWidget());
            table && PinnedEndColumns::of(table) && PinnedEndColumns::of(table)->view() == view) {
            continue;
        }
        const QAbstractItemModel* model = view->model();
        const int rows = std::min(model->rowCount(view->rootIndex()), 200);
        if (rows == 0) continue;
        const int room = view->viewport()->height();
        QList<int> tops;
        QList<int> wholeTops;
        for (int row = 0; row < rows; ++row) {
            const QRect at = view->visualRect(model->index(row, 0, view->rootIndex()));
            if (!at.isValid()) continue;
            // Rows are judged from the view's top, where a list opens.
            const int top = at.top();
            if (!tops.contains(top)) tops << top;
            if (top - tops.first() + at.height() <= room && !wholeTops.contains(top)) wholeTops << top;
        }
        const qsizetype needed = std::min<qsizetype>(least, tops.size());
        if (wholeTops.size() < needed) {
            short_ << QStringLiteral("%1: %2 of %3 rows in %4 px")
                          .arg(view->objectName().isEmpty()
                                   ? QString::fromLatin1(view->metaObject()->className())
                                   : view->objectName())
                          .arg(wholeTops.size())
                          .arg(needed)
                          .arg(room);
        }
    }
    return short_;
}

// Each line of a lines panel (a scrolled column of line widgets, or a table whose cells are
// fields) that cannot stand whole in its panel: taller or wider than the room the panel has, or
// a field narrower or shorter than it asks.
inline QStringList linesCut(QAbstractScrollArea* panel, const QList<QWidget*>& lines) {
    QStringList cut;
    const QSize room = panel->viewport()->size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QWidget* line = lines.at(i);
        if (line->height() > room.height() || line->width() > room.width()) {
            cut << QStringLiteral("line %1: %2x%3 in %4x%5")
                       .arg(i + 1)
                       .arg(line->width())
                       .arg(line->height())
                       .arg(room.width())
                       .arg(room.height());
        }
        if (line->height() < line->minimumSizeHint().height()) {
            cut << QStringLiteral("line %1 squeezed: %2 of %3 px")
                       .arg(i + 1)
                       .arg(line->height())
                       .arg(line->minimumSizeHint().height());
        }
    }
    return cut;
}

// The same for a table whose cells are fields: each row within the room the table shows, no
// field shorter than it asks.
inline QStringList tableLinesCut(QTableView* table) {
    QStringList cut;
    const QAbstractItemModel* model = table->model();
    if (!model) return cut;
    const int room = table->viewport()->height();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (table->rowHeight(row) > room) {
            cut << QStringLiteral("line %1: %2 px in %3").arg(row + 1).arg(table->rowHeight(row)).arg(room);
        }
        for (int column = 0; column < model->columnCount(); ++column) {
            const QWidget* field = table->indexWidget(model->index(row, column));
            if (field && field->isVisible() && field->height() < field->minimumSizeHint().height()) {
                cut << QStringLiteral("line %1, column %2 squeezed: %3 of %4 px")
                           .arg(row + 1)
                           .arg(column + 1)
                           .arg(field->height())
                           .arg(field->minimumSizeHint().height());
            }
        }
    }
    return cut;
}

// The controls in sight under `root` that `notice` covers: buttons, fields, drop-downs and number
// boxes, named by their text or object name.
inline QStringList controlsCovered(const QWidget* notice, QWidget* root) {
    QStringList covered;
    const QRect at(notice->mapTo(root, QPoint()), notice->size());
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w == notice || notice->isAncestorOf(w) || !shownUnder(w, root)) continue;
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (!button && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) &&
            !qobject_cast<QAbstractSpinBox*>(w)) {
            continue;
        }
        const QRect shown = w->visibleRegion().boundingRect();
        if (shown.isEmpty() || !shown.translated(w->mapTo(root, QPoint())).intersects(at)) continue;
        covered << (button && !button->text().isEmpty() ? button->text() : w->objectName());
    }
    return covered;
}

}  // namespace dovrel::test

// A failed check lists the cut texts as they read.
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << "{ " << texts.join(QStringLiteral(" | ")).toStdString() << " }";
}
