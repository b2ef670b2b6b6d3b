/*
 * Flattens the update manifest's JSON into one release record, taking missing levels and wrong
 * types as absent instead of reporting them. fromResponse first settles on two objects, a base and
 * the release inside it, and then reads each value from the release before the base. The
 * file-local helpers do the lookup and the conversion to text, so a number and a quoted number
 * read alike.
 */
#include "features/maintenance/domain/app_release_info.h"

#include "core/utils/text_sanitizer.h"

#include <nlohmann/json.hpp>

namespace dovrel {

namespace {

using Json = nlohmann::ordered_json;

// The pointer leads into the given object and is valid while that object lives. A value that is
// not an object has no fields, so "updates" may be a plain text without harm.
const Json* field(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

QString textOf(const Json& value) {
    if (value.is_null()) return QString();
    if (value.is_string()) return QString::fromStdString(value.get<std::string>()).trimmed();
    // A build of 29 and one of "29" both become the text 29. The replace handler keeps dump from
    // throwing on invalid UTF-8.
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace))
        .trimmed();
}

// The release's value when it has the key (even blank), else the base's.
QString releaseOrBase(const Json& release, const Json& base, const char* key) {
    if (const Json* value = field(release, key)) return textOf(*value);
    if (const Json* value = field(base, key)) return textOf(*value);
    return QString();
}

}  // namespace

AppReleaseInfo AppReleaseInfo::fromResponse(const Json& body) {
    const Json* data = field(body, "data");
    const Json& base = data && data->is_object() ? *data : body;

    static const Json empty = Json::object();
    const Json* release = &empty;
    if (const Json* latest = field(base, "latest"); latest && latest->is_object()) {
        // An object here wins and "updates" is not looked at; a "latest" of another type falls
        // through to it.
        release = latest;
    } else if (const Json* updates = field(base, "updates")) {
        if (const Json* nested = field(*updates, "latest"); nested && nested->is_object()) {
            release = nested;
        }
    }

    AppReleaseInfo info;
    const Json* version = field(*release, "latest_version");
    info.version = version ? textOf(*version) : QString();
    // A blank version also falls back to the base, unlike the values read through releaseOrBase,
    // where a blank one in the release stands.
    if (info.version.isEmpty()) {
        const Json* baseVersion = field(base, "latest_version");
        info.version = baseVersion ? textOf(*baseVersion) : QString();
    }

    const Json* build = field(*release, "build");
    // Only a missing key leads to the base: a null or unreadable build in the release gives 0.
    if (!build) build = field(base, "build");
    if (build) {
        bool ok = false;
        const int parsed = textOf(*build).toInt(&ok);
        info.buildNumber = ok ? parsed : 0;
    }

    info.notes = TextSanitizer::clean(releaseOrBase(*release, base, "notes"),
                                      QStringLiteral("يتوفر تحديث جديد للتطبيق."));
    info.downloadUrl = releaseOrBase(*release, base, "download_url");
    info.sha256 = releaseOrBase(*release, base, "sha256");
    return info;
}

}  // namespace dovrel
