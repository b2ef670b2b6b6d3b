#include "shared/widgets/record_list_view.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/rows_in_sight.h"
#include "support/looked_at.h"
#include "support/themed_test.h"
#include "support/widget_driving.h"

#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace dovrel {
namespace {

using namespace Qt::StringLiterals;
using RowsInSightTest = test::ThemedTest;

// A short window: a tall head over a list of record rows, on a page that scrolls. A list spaces
// its rows apart, and a list may be shown empty and get its rows once read.
TEST_F(RowsInSightTest, AListOfRecordRowsHasRoomForThreeWholeRowsOnAShortPage) {
    const struct {
        const char* name;
        int spacing;
        int rowsWhenShown;
    } cases[] = {{"rows apart", 4, 5}, {"rows close", 0, 5}, {"rows read later", 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        QWidget* body = scrollingPageBody(&window, u"page"_s);
        auto* column = new QVBoxLayout(body);
        auto* head = new QWidget(body);
        head->setFixedHeight(260);
        column->addWidget(head);
        QStandardItemModel model;
        const auto fill = [&model] {
            for (int n = 0; n < 5; ++n) {
                auto* item = new QStandardItem;
                item->setData(u"V-%1"_s.arg(300 + n), RecordRowDelegate::TitleRole);
                item->setData(u"أجور عمال التنظيف"_s, RecordRowDelegate::SubtitleRole);
                model.appendRow(item);
            }
        };
        if (c.rowsWhenShown > 0) fill();
        QListView* list = recordListView(u"rows"_s, &model, new RecordRowDelegate(2), c.spacing, body);
        keepRowsInSight(list);
        column->addWidget(list, 1);
        window.resize(900, 300);
        window.show();
        test::settle();
        if (c.rowsWhenShown == 0) {
            fill();
            test::settle();
        }
        ASSERT_EQ(model.rowCount(), 5);
        EXPECT_EQ(test::shortLists(&window).join(u" | "_s).toStdString(), "");
        // The room is the rows', not more: a fourth row does not stand whole.
        EXPECT_EQ(test::shortLists(&window, 4).size(), 1);
    }
}

}  // namespace
}  // namespace dovrel
