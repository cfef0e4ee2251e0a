// SPDX-License-Identifier: MIT
#include "tileset/terrainrules.h"

#include <QRegularExpression>

#include <algorithm>

namespace qor {

namespace {

/// The sets of every name of a list separated by commas; nothing when one names none.
std::optional<std::vector<int>> all_named(const QStringList& names, const QString& list) {
    // One part that names no set fails the whole list, which is how pair_of() recognises a wrong
    // split. A set named twice is kept once: if "Orchard" is set 3, "Orchard, set 3" gives just 3.
    std::vector<int> sets;
    for (const QString& part : list.split(u',')) {
        const std::vector<int> found = sets_named(names, part.trimmed());
        if (found.empty())
            return std::nullopt;
        for (const int k : found)
            if (std::find(sets.begin(), sets.end(), k) == sets.end())
                sets.push_back(k);
    }
    return sets;
}

/// The features and grounds of "FEATURES on GROUNDS", split at the first " on " that names
/// sets on both sides.
std::optional<TerrainRule> pair_of(const QString& text, const QStringList& features,
                                   const QStringList& grounds) {
    // Blanks are needed on both sides, so the "on" inside "Stone" does not split.
    static const QRegularExpression on(QStringLiteral("\\s+on\\s+"),
                                       QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator it = on.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // With a feature called "Hut on Stilts", the text "Hut on Stilts on Sand" is first split
        // into "Hut" and "Stilts on Sand". If those name no sets, the next "on" gives the right
        // pair.
        const auto f = all_named(features, text.left(m.capturedStart()).trimmed());
        const auto g = all_named(grounds, text.mid(m.capturedEnd()).trimmed());
        if (f && g) {
            TerrainRule rule;
            rule.features = *f;
            rule.grounds = *g;
            return rule;
        }
    }
    return std::nullopt;
}

std::optional<RuleSeverity> severity_named(const QString& word) {
    if (word.compare(u"error", Qt::CaseInsensitive) == 0)
        return RuleSeverity::Error;
    if (word.compare(u"warning", Qt::CaseInsensitive) == 0)
        return RuleSeverity::Warning;
    if (word.compare(u"note", Qt::CaseInsensitive) == 0)
        return RuleSeverity::Note;
    return std::nullopt;
}

} // namespace

// The three ways are tried in order and never mixed. With sets "Marsh" and "marsh", the name
// "Marsh" gives only the first, while "MARSH" gives both. A set really called "set 2" is found by
// name before the index is tried.
std::vector<int> sets_named(const QStringList& names, const QString& name) {
    std::vector<int> exact;
    std::vector<int> folded;
    for (qsizetype k = 0; k < names.size(); ++k) {
        if (names[k] == name)
            exact.push_back(int(k));
        else if (names[k].compare(name, Qt::CaseInsensitive) == 0)
            folded.push_back(int(k));
    }
    if (!exact.empty())
        return exact;
    if (!folded.empty())
        return folded;
    static const QRegularExpression index(QStringLiteral("^set\\s+([0-9]{1,5})$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Indexes start at 0. Five digits at most keep toInt() in range, and an index past the end
    // names nothing.
    if (const QRegularExpressionMatch m = index.match(name); m.hasMatch())
        if (const int k = m.captured(1).toInt(); k < names.size())
            return {k};
    return {};
}

RuleRead parse_terrain_rule(const QString& line, const QStringList& features,
                            const QStringList& grounds) {
    // The pair ends at the whole line or at one of its colons, the first that leaves a
    // pair naming sets on both sides.
    std::vector<qsizetype> ends;
    // Collects the ends from left to right, with the whole line last, so a colon inside a name is
    // passed over when the text before it forms no pair.
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == u':')
            ends.push_back(i);
    ends.push_back(line.size());
    for (const qsizetype end : ends) {
        std::optional<TerrainRule> rule = pair_of(line.left(end), features, grounds);
        if (!rule)
            continue;
        // For "Orchard on Sand: note: too dry" the pair ends at 15, leaving "note: too dry", so
        // the severity is note and the message "too dry". When the pair is the whole line, this is
        // empty and the rule keeps its default severity.
        const QString rest = line.mid(end + 1).trimmed();
        if (!rest.isEmpty()) {
            const qsizetype colon = rest.indexOf(u':');
            const QString word = (colon < 0 ? rest : rest.left(colon)).trimmed();
            const std::optional<RuleSeverity> severity = severity_named(word);
            // A pair was found, so the line is refused here and no later colon is tried. The
            // message can then name the wrong word.
            if (!severity)
                return {std::nullopt,
                        QStringLiteral("a rule's severity is error, warning or note, not \"%1\"")
                            .arg(word.left(40))};
            rule->severity = *severity;
            // Only the first colon after the severity separates, so the message may hold more of
            // them.
            if (colon >= 0)
                rule->message = rest.mid(colon + 1).trimmed();
        }
        return {rule, {}};
    }
    return {std::nullopt,
            QStringLiteral("a rule is \"FEATURE on GROUND: severity: message\", naming the "
                           "tileset's features and grounds (\"Orchard on Sand, Swamp: warning\")")};
}

} // namespace qor
