#pragma once

#include "core/widgets/app_surface.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace dovrel {

class DayFilterButton;

// The filters over a list of records on one surface: a search three shares wide, then the
// branch and type choices and the first and last day, one share each. An edit hands on what the
// filters show with that one change; the screen then shows its filter back.
class RecordFilterBar final : public AppSurface {
public:
    // What the filters show; the type is its enum's value.
    struct Values {
        QString search;
        std::optional<QString> branchId;
        std::optional<int> type;
        std::optional<QDate> from;
        std::optional<QDate> to;

        template <typename Filter>
        static Values of(const Filter& filter) {
            return {filter.search, filter.branchId,
                    filter.type ? std::optional(static_cast<int>(*filter.type)) : std::nullopt,
                    filter.from, filter.to};
        }
        template <typename Filter>
        Filter as() const {
            using Type = typename decltype(Filter::type)::value_type;
            Filter filter;
            filter.search = search;
            filter.branchId = branchId;
            if (type) filter.type = static_cast<Type>(*type);
            filter.from = from;
            filter.to = to;
            return filter;
        }
    };
    struct Day {
        QString label;
        QString objectName;
    };
    struct Spec {
        QString searchName{};
        // Shown over the search when given.
        QString searchCaption{};
        QString searchPlaceholder{};
        QString branchName{};
        QString typeName{};
        QString allTypes{};
        QList<std::pair<QString, int>> types{};
        bool typeBeforeBranch = false;
        Day from{};
        Day to{};
        // When given, the days the pickers offer, and a button beside each day that goes back
        // to every day.
        std::optional<std::pair<QDate, QDate>> clearableDays{};
    };

    RecordFilterBar(const Spec& spec, std::function<void(const Values&)> edited,
                    QWidget* parent = nullptr);

    QLineEdit* search() const { return search_; }
    QComboBox* branchBox() const { return branch_; }
    QComboBox* typeBox() const { return type_; }
    DayFilterButton* fromButton() const { return from_; }
    DayFilterButton* toButton() const { return to_; }

    // "كل الفروع" and then each branch, as id and name.
    void setBranches(const QList<std::pair<QString, QString>>& branches);
    void showValues(const Values& values);

private:
    QWidget* dayFilter(const Day& day, std::optional<QDate> Values::*field,
                       DayFilterButton*& button, QToolButton*& clear, const Spec& spec);
    void edit(const std::function<void(Values&)>& change);

    std::function<void(const Values&)> edited_;
    Values shown_;
    QLineEdit* search_ = nullptr;
    QComboBox* branch_ = nullptr;
    QComboBox* type_ = nullptr;
    DayFilterButton* from_ = nullptr;
    DayFilterButton* to_ = nullptr;
    QToolButton* clearFrom_ = nullptr;
    QToolButton* clearTo_ = nullptr;
};

}  // namespace dovrel
