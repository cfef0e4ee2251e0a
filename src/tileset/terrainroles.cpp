// SPDX-License-Identifier: MIT
#include "tileset/terrainroles.h"

#include <QRegularExpression>
#include <QStringList>

namespace qor {

namespace {

// The one list of keys that both role_keys() and has_role_key() use. A yes-or-no key added here
// also needs its own branch in read_role_property(), or its value would end up in `river`.
QStringList keys_of(TerrainKind kind) {
    switch (kind) {
    case TerrainKind::Ground:
        return {QStringLiteral("water"), QStringLiteral("wet"), QStringLiteral("passable"),
                QStringLiteral("step")};
    case TerrainKind::Feature:
        return {QStringLiteral("building"), QStringLiteral("passable")};
    case TerrainKind::Zone:
        return {QStringLiteral("setup")};
    case TerrainKind::Road:
        return {QStringLiteral("river")};
    case TerrainKind::Hexside:
        break;
    }
    return {QStringLiteral("role"), QStringLiteral("passable")};
}

// Empty text and any other word give nothing, which the caller turns into an error rather than
// taking it as "no".
std::optional<bool> yes_or_no(const QString& value) {
    if (value.compare(u"yes", Qt::CaseInsensitive) == 0 ||
        value.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(u"no", Qt::CaseInsensitive) == 0 ||
        value.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// "none" is a role that can be given and returns HexsideRole::None. An empty result means that the
// word was not recognised.
std::optional<HexsideRole> role_named(const QString& value) {
    static const std::pair<const char*, HexsideRole> roles[] = {
        {"cliff", HexsideRole::Cliff},   {"crest", HexsideRole::Crest},
        {"bridge", HexsideRole::Bridge}, {"ford", HexsideRole::Ford},
        {"river", HexsideRole::River},   {"none", HexsideRole::None},
    };
    for (const auto& [name, role] : roles)
        if (value.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
            return role;
    return std::nullopt;
}

// Cut to 40 characters so that a very long value cannot fill the message.
QString quoted(const QString& text) {
    return u'"' + text.left(40) + u'"';
}

} // namespace

QString role_keys(TerrainKind kind) {
    return keys_of(kind).join(QStringLiteral(", "));
}

// The comparison is exact, so `key` must already be in lower case.
bool has_role_key(TerrainKind kind, const QString& key) {
    return keys_of(kind).contains(key);
}

std::optional<QString> read_role_property(TerrainKind kind, const QString& key,
                                          const QString& value, SetRoles& roles) {
    // Refuses keys that belong to another kind, such as "building" for a ground. The last branch
    // below relies on this check, since it takes any key still left as "river".
    if (!has_role_key(kind, key))
        return QStringLiteral("unknown property %1").arg(quoted(key));
    if (key == u"step") {
        static const QRegularExpression whole(QStringLiteral("^[0-9]{1,3}$"));
        // The pattern refuses "-1", "1.5" and empty text before toInt() is used. "101" passes the
        // pattern and is refused by the limit.
        if (!whole.match(value).hasMatch() || value.toInt() > kMaxStepRule)
            return QStringLiteral("step takes a whole number of levels from 0 to %1, not %2")
                .arg(kMaxStepRule)
                .arg(quoted(value));
        roles.step = value.toInt();
        return std::nullopt;
    }
    if (key == u"role") {
        const std::optional<HexsideRole> role = role_named(value);
        if (!role)
            return QStringLiteral("role takes cliff, crest, bridge, ford, river or none, not %1")
                .arg(quoted(value));
        roles.role = *role;
        return std::nullopt;
    }
    // "step" and "role" have returned by now, so every key left takes yes or no. `roles` is
    // written only after the value was accepted, so a failed call leaves it unchanged.
    const std::optional<bool> flag = yes_or_no(value);
    if (!flag)
        return QStringLiteral("%1 takes yes or no, not %2").arg(key, quoted(value));
    if (key == u"water")
        roles.water = flag;
    else if (key == u"wet")
        roles.wet = flag;
    else if (key == u"passable")
        roles.passable = flag;
    else if (key == u"building")
        roles.building = flag;
    else if (key == u"setup")
        roles.setup = flag;
    else
        roles.river = flag;
    return std::nullopt;
}

} // namespace qor
