#pragma once

#include "shared/navigation/app_section.h"
#include "shared/navigation/app_section_icon.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace dovrel {

// The constant fields of each AppSection and the look-ups from an address back to a section.
struct AppSections {
    // All sections in declaration order.
    static const QList<AppSection>& all();

    // Last segment of the route: lower-case words joined by "-".
    static QString slug(AppSection section);
    // "/dashboard/" + slug.
    static QString route(AppSection section);
    // Translation key of the title: "sidebar." + the value's name in snake case.
    static QString labelKey(AppSection section);
    // Translation key of the sidebar group: "sidebar_groups.<group>".
    static QString groupKey(AppSection section);
    static AppSectionIcon icon(AppSection section);

    // The section that owns a location path (no query): the first whose route equals it or is
    // followed in it by "/"; pos when none does.
    static AppSection fromLocation(QStringView location);
    // The section whose slug equals the text exactly; none otherwise.
    static std::optional<AppSection> fromSlug(QStringView slug);
};

}  // namespace dovrel
