// SPDX-License-Identifier: MIT
#include "app/sightoptions.h"

#include "tileset/terrainfile.h"

#include <QRegularExpression>

#include <vector>

namespace qor {

bool is_sight_option(const QString& name) {
    return sight_option_takes_value(name) || name == QStringLiteral("--strict") ||
           name == QStringLiteral("--cannot-see");
}

bool sight_option_takes_value(const QString& name) {
    return name == QStringLiteral("--eye-height") || name == QStringLiteral("--target-height");
}

std::optional<QString> parse_sight_option(const QString& name, const QString& value,
                                          SightRequest& request) {
    request.given << name;
    if (name == QStringLiteral("--strict")) {
        request.options.strict = true;
        return std::nullopt;
    }
    if (name == QStringLiteral("--cannot-see")) {
        request.cannot_see = true;
        return std::nullopt;
    }
    const std::optional<int> height = parse_height(value);
    if (!height)
        return QStringLiteral("%1 takes a number of levels from 0 to 100 with at most two "
                              "decimals, not \"%2\"")
            .arg(name, value);
    if (name == QStringLiteral("--eye-height"))
        request.options.eye_height = *height;
    else
        request.options.target_height = *height;
    return std::nullopt;
}

} // namespace qor
