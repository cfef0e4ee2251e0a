// SPDX-License-Identifier: MIT
#include "model/problemtext.h"

#include "model/checkterrain.h"
#include "model/hexlabels.h"
#include "tileset/tileset.h"

namespace qor {

namespace {

template <typename Set> QString set_name(const std::vector<Set>& sets, int k, const char* kind) {
    if (k >= 0 && std::size_t(k) < sets.size() && !sets[std::size_t(k)].name.isEmpty())
        return sets[std::size_t(k)].name;
    return QStringLiteral("%1 set %2").arg(QLatin1StringView(kind)).arg(k);
}

QString hex_text(HexCoord h) {
    return hex_number_text(h.col, h.row);
}

QString hexes(int n) {
    return n == 1 ? QStringLiteral("1 hex") : QStringLiteral("%1 hexes").arg(n);
}

// ProblemSubject::None, like a value outside the list, gives the general word "set".
const char* subject_word(ProblemSubject s) {
    switch (s) {
    case ProblemSubject::Ground:
        return "ground";
    case ProblemSubject::Feature:
        return "feature";
    case ProblemSubject::Zone:
        return "zone";
    case ProblemSubject::Road:
        return "road";
    case ProblemSubject::Hexside:
        return "hexside";
    case ProblemSubject::None:
        break;
    }
    return "set";
}

// The wording follows the kind of place. For the whole map, p.a counts the hexes concerned and
// p.set is not used; for an edge or a hex, p.set is the number of the missing set.
QString unknown_set_text(const MapProblem& p) {
    const QLatin1StringView kind(subject_word(p.subject));
    if (p.place.kind == ProblemPlace::Kind::Map) {
        // Indexed by the value of the subject, so the entries must stay in the order of the
        // ProblemSubject enumerators up to Road. A subject past Road is not looked up and gets an
        // empty text.
        static const char* const what_was_done[] = {
            "", "they were read as ground 0", "their features were left out",
            "those zone flags were left out", "those road and river flags were left out"};
        return QStringLiteral("%1 of the file %2 %3 sets the tileset lacks; %4")
            .arg(hexes(p.a), p.a == 1 ? QStringLiteral("names") : QStringLiteral("name"), kind,
                 QLatin1StringView(p.subject <= ProblemSubject::Road
                                       ? what_was_done[std::size_t(p.subject)]
                                       : ""));
    }
    if (p.place.kind == ProblemPlace::Kind::Edge)
        return QStringLiteral("hexside set %1 to %2 is not in the tileset")
            .arg(p.set)
            .arg(hex_text(p.other));
    return QStringLiteral("%1 set %2 is not in the tileset").arg(kind).arg(p.set);
}

} // namespace

// An edge is placed by its hex alone; the hex across it is named in the message.
QString place_text(const ProblemPlace& place) {
    return place.kind == ProblemPlace::Kind::Map ? QString() : hex_text(place.hex);
}

// What p.set, p.a and p.b hold depends on p.check. For LevelStep, a is the drop and b the limit;
// for ZoneParts, a is the number of parts and b the size of the smallest; for FeatureOnWater, a is
// a ground set. A new check needs its own case here that matches how its numbers are filled in.
QString problem_text(const MapProblem& p, const Tileset& t, const CheckTerrain& terrain) {
    const QString other = hex_text(p.other);
    switch (p.check) {
    case CheckId::LinkOneSided: {
        // Lower case because the name is used as a common noun within the sentence; %1 stands
        // twice in the pattern and both are filled.
        const QString road = set_name(t.roadsets, p.set, "road").toLower();
        return QStringLiteral("%1 link to %2 has no %1 back").arg(road, other);
    }
    case CheckId::LinkDeadEnd:
        return QStringLiteral(
                   "%1 stops here without reaching another %2, water, a building or the map edge")
            .arg(set_name(t.roadsets, p.set, "road").toLower(),
                 terrain.road(p.set).river ? QStringLiteral("river") : QStringLiteral("road"));
    case CheckId::LevelStep:
        // With a = 3, b = 2 and the other hex 0508 this reads "drops 3 levels to 0508 with no
        // cliff or crest (the limit is 2)".
        return QStringLiteral("drops %1 levels to %2 with no cliff or crest (the limit is %3)")
            .arg(p.a)
            .arg(other)
            .arg(p.b);
    case CheckId::CliffFlat:
        return QStringLiteral("%1 to %2 stands between hexes of the same level (%3)")
            .arg(set_name(t.hexsidesets, p.set, "hexside"), other)
            .arg(p.a);
    case CheckId::HiddenUnderWater:
        // The subject decides which list p.set points into: the feature sets here, the hexside
        // sets for any other subject.
        if (p.subject == ProblemSubject::Feature)
            return QStringLiteral("%1 is under water and shows only with Underwater Features")
                .arg(set_name(t.featuresets, p.set, "feature"));
        return QStringLiteral("%1 to %2 is under water and shows only with Underwater Roads")
            .arg(set_name(t.hexsidesets, p.set, "hexside"), other);
    case CheckId::FeatureOnWater:
        return QStringLiteral("%1 stands on %2")
            .arg(set_name(t.featuresets, p.set, "feature"), set_name(t.groundsets, p.a, "ground"));
    case CheckId::UnknownSet:
        return unknown_set_text(p);
    case CheckId::ZoneParts:
        return QStringLiteral("%1 lies in %2 separate parts; the smallest, of %3, starts here")
            .arg(set_name(t.zonesets, p.set, "zone"))
            .arg(p.a)
            .arg(hexes(p.b));
    case CheckId::SetupUnreachable:
        // Both p.set and p.a are zone sets here.
        return QStringLiteral("%1 cannot reach %2 over passable ground")
            .arg(set_name(t.zonesets, p.set, "zone"), set_name(t.zonesets, p.a, "zone"));
    case CheckId::BridgeNoWater:
        return QStringLiteral("%1 to %2 has no river or stream on the edges beside it")
            .arg(set_name(t.hexsidesets, p.set, "hexside"), other);
    case CheckId::BridgeNoRoad:
        return QStringLiteral("%1 to %2 carries no road across")
            .arg(set_name(t.hexsidesets, p.set, "hexside"), other);
    // Here p.set is the index of a rule in terrain.rules, not a set; p.b is the feature set and
    // p.a the ground set. The rule's own message follows the pair when there is one, otherwise a
    // general sentence does.
    case CheckId::TilesetRule: {
        const QString pair = QStringLiteral("%1 on %2")
                                 .arg(set_name(t.featuresets, p.b, "feature"),
                                      set_name(t.groundsets, p.a, "ground"));
        if (p.set >= 0 && std::size_t(p.set) < terrain.rules.size() &&
            !terrain.rules[std::size_t(p.set)].message.isEmpty())
            return pair + QStringLiteral(": ") + terrain.rules[std::size_t(p.set)].message;
        return pair + QStringLiteral(" is against the tileset's rules");
    }
    }
    // Each case above returns, so only a check value outside the list gets here and gives an empty
    // message.
    return {};
}

QString problem_line(const MapProblem& p, const Tileset& tiles, const CheckTerrain& terrain) {
    const QString place = place_text(p.place);
    const QString text = problem_text(p, tiles, terrain);
    return place.isEmpty() ? text : place + QStringLiteral(": ") + text;
}

} // namespace qor
