// SPDX-License-Identifier: MIT
#include "model/checkcatalogue.h"

#include <array>

namespace qor {

namespace {

// Holds the fixed list of built-in checks and translates between a check's id, its text key and
// its entry. check_info() uses the numeric CheckId as the index into this table, so the rows must
// stand in the order of the enum; check_key() goes through it. The way back, check_by_key(),
// searches the keys instead and does not depend on row order.
constexpr std::array<CheckInfo, kCheckCount> kChecks = {{
    {CheckId::LinkOneSided, "link-one-sided", Severity::Error, "Links with no way back"},
    {CheckId::LinkDeadEnd, "link-dead-end", Severity::Warning, "Roads and rivers that stop short"},
    {CheckId::LevelStep, "level-step", Severity::Warning, "Steep steps without a cliff"},
    {CheckId::CliffFlat, "cliff-flat", Severity::Warning, "Cliffs on level ground"},
    {CheckId::HiddenUnderWater, "hidden-under-water", Severity::Warning,
     "Features and hexsides hidden under water"},
    {CheckId::FeatureOnWater, "feature-on-water", Severity::Warning, "Features on water"},
    {CheckId::UnknownSet, "unknown-set", Severity::Error, "Sets the tileset lacks"},
    {CheckId::ZoneParts, "zone-parts", Severity::Note, "Zones in separate parts"},
    {CheckId::SetupUnreachable, "setup-unreachable", Severity::Warning,
     "Setup areas that cannot reach each other"},
    {CheckId::BridgeNoWater, "bridge-no-water", Severity::Warning,
     "Bridges and fords over no water"},
    {CheckId::BridgeNoRoad, "bridge-no-road", Severity::Warning,
     "Bridges and fords that carry no road"},
    {CheckId::TilesetRule, "tileset-rule", Severity::Warning, "The tileset's own rules"},
}};

} // namespace

const CheckInfo& check_info(CheckId id) {
    return kChecks[std::size_t(id)];
}

QString check_key(CheckId id) {
    return QString::fromLatin1(check_info(id).key);
}

// Compares the whole key exactly, letter case included: "zone-parts" is found, "Zone-Parts" gives
// nothing.
std::optional<CheckId> check_by_key(QStringView key) {
    for (const CheckInfo& info : kChecks)
        if (key == QLatin1StringView(info.key))
            return info.id;
    return std::nullopt;
}

QString severity_text(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return QStringLiteral("error");
    case Severity::Warning:
        return QStringLiteral("warning");
    case Severity::Note:
        // Leaves the switch for the return below, so a value outside the enum also reads "note"
        // and the function returns on every path.
        break;
    }
    return QStringLiteral("note");
}

} // namespace qor
