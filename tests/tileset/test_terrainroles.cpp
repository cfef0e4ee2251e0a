// SPDX-License-Identifier: MIT
// The terrain file's parts for the map checks: the roles of the sets ([GROUND],
// [FEATURE], [ZONE], [ROAD], [HEXSIDE]) and the tileset's own rules ([RULES]), what each
// line gives, and the warning with the line number for each one it cannot take.
#include "tileset/terrainfile.h"
#include "tileset/terrainrules.h"

#include <QTest>

using namespace qor;

namespace {

// Feeds short terrain texts to read_terrain_file and compares the roles, rules and warnings that
// come back. names() supplies the set names for every parse, and the expected results refer to
// sets by their position in its lists, so reordering a list breaks rows further down. roles()
// flattens the parsed roles into one string and w() builds a whole warning, which lets a data row
// state its expectation as plain text. Each data function fills the rows that the test of the same
// name fetches by column name; the last two tests work without rows.
TerrainSetNames names() {
    TerrainSetNames n;
    n.grounds = {QStringLiteral("Clear"), QStringLiteral("Rough"), QStringLiteral("Sand"),
                 QStringLiteral("Swamp")};
    // The awkward names are deliberate inputs: "Odd: Name" holds the colon that also starts a
    // severity, "Bridge on Piles" holds the word that parts features from grounds, and "woods" is
    // the tail of two other names, so only a match on the whole name finds index 5 alone.
    n.features = {QStringLiteral("Light Woods"), QStringLiteral("Heavy Woods"),
                  QStringLiteral("Odd: Name"),   QStringLiteral("Bridge on Piles"),
                  QStringLiteral("Orchard"),     QStringLiteral("woods")};
    // Blue sits at index 1, so a parser that wrote every role to the first set would fail the zone
    // rows.
    n.zones = {QStringLiteral("Base Zone"), QStringLiteral("Blue")};
    n.roads = {QStringLiteral("River"), QStringLiteral("Stream")};
    n.hexsides = {QStringLiteral("Cliff"), QStringLiteral("Stone Wall")};
    return n;
}

// The text is put in last, so a percent sign inside it is not taken for a place marker. Lines
// count from 1 and include the section header, which is why a property right under a header on the
// first line warns with w(2, ...).
QString w(int line, const QString& text) {
    return QStringLiteral("QORterrain.inf line %1: %2").arg(line).arg(text);
}

/// The roles given, "kind k: key=value ..." for each set that has any.
QString roles(const TilesetTerrain& t) {
    QStringList out;
    const auto add = [&out](const char* kind, const std::vector<SetTerrain>& list) {
        for (std::size_t k = 0; k < list.size(); ++k) {
            const SetRoles& r = list[k].roles;
            QStringList parts;
            // An unset optional writes nothing while false writes "no", so a row can tell a role
            // refused from a role never mentioned.
            const auto flag = [&parts](const char* key, const std::optional<bool>& v) {
                if (v)
                    parts << QStringLiteral("%1=%2").arg(
                        QLatin1StringView(key), *v ? QStringLiteral("yes") : QStringLiteral("no"));
            };
            // The order of these calls fixes the order in the text, not the order in the file:
            // "building = true, passable = no" comes out as "passable=no building=yes".
            flag("water", r.water);
            flag("wet", r.wet);
            flag("passable", r.passable);
            // Tests whether a step was given, not its value, so a step of 0 still shows as
            // "step=0".
            if (r.step)
                parts << QStringLiteral("step=%1").arg(*r.step);
            flag("building", r.building);
            flag("setup", r.setup);
            flag("river", r.river);
            // The role shows as its enum number: the rows expect 1 for cliff and 0 for none, so
            // renumbering the enum means changing them.
            if (r.role)
                parts << QStringLiteral("role=%1").arg(int(*r.role));
            // Sets without a role are left out. Heights are not printed either, so the heights in
            // the rows are only checked for giving no warning.
            if (!parts.isEmpty())
                out << QStringLiteral("%1 %2: %3")
                           .arg(QLatin1StringView(kind))
                           .arg(k)
                           .arg(parts.join(u' '));
        }
    };
    add("ground", t.grounds);
    add("feature", t.features);
    add("zone", t.zones);
    add("road", t.roads);
    add("hexside", t.hexsides);
    return out.join(QStringLiteral("; "));
}

} // namespace

// Lets the enum travel through a test data column, which stores values by their Qt metatype. The
// macro has to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(qor::RuleSeverity)

class TestTerrainRoles : public QObject {
    Q_OBJECT
private slots:
    void roleLines_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("roles");
        QTest::addColumn<QStringList>("warnings");
        // Covers yes, no, true and false in mixed letter case, and a set named by its index. "role
        // = none" must come out as role=0, a value that was given, rather than as no role at all.
        QTest::newRow("every kind")
            << QByteArray("[GROUND]\nRough: water = yes, wet = No, passable = FALSE, step = 1\n"
                          "[FEATURE]\nOrchard: height = 1, building = true, passable = no\n"
                          "[ZONE]\nBlue: setup = yes\n[ROAD]\nStream: river = yes\n"
                          "[HEXSIDE]\nCliff: height = crest, role = Cliff, passable = no\n"
                          "set 1: role = none\n")
            << QStringLiteral("ground 1: water=yes wet=no passable=no step=1; feature 4: "
                              "passable=no building=yes; zone 1: setup=yes; road 1: river=yes; "
                              "hexside 0: passable=no role=1; hexside 1: role=0")
            << QStringList{};
        QTest::newRow("a step of 0 and of 100")
            << QByteArray("[GROUND]\nClear: step = 0\nSand: step = 100\n")
            << QStringLiteral("ground 0: step=0; ground 2: step=100") << QStringList{};
        // A bad value costs only its own property: the step is dropped, yet "wet = yes" on the
        // same line is kept.
        QTest::newRow("a step with decimals")
            << QByteArray("[GROUND]\nSwamp: step = 1.5, wet = yes\n")
            << QStringLiteral("ground 3: wet=yes")
            << QStringList{w(2, QStringLiteral("step takes a whole number of levels from 0 to "
                                               "100, not \"1.5\""))};
        QTest::newRow("a step past 100")
            << QByteArray("[GROUND]\nSwamp: step = 101\n") << QString()
            << QStringList{w(2, QStringLiteral("step takes a whole number of levels from 0 to "
                                               "100, not \"101\""))};
        QTest::newRow("not yes or no")
            << QByteArray("[GROUND]\nSwamp: water = maybe\n") << QString()
            << QStringList{w(2, QStringLiteral("water takes yes or no, not \"maybe\""))};
        QTest::newRow("an unknown role")
            << QByteArray("[HEXSIDE]\nStone Wall: role = wall\n") << QString()
            << QStringList{w(2, QStringLiteral("role takes cliff, crest, bridge, ford, river or "
                                               "none, not \"wall\""))};
        // The known properties depend on the section, so the same "setup" that a zone accepts is
        // refused for a ground.
        QTest::newRow("a role of another kind")
            << QByteArray("[GROUND]\nClear: setup = yes\n") << QString()
            << QStringList{w(2, QStringLiteral("unknown property \"setup\" (known: height, water, "
                                               "wet, passable, step)"))};
        QTest::newRow("zones and roads have no height")
            << QByteArray("[ZONE]\nBlue: height = 1, setup = yes\n[ROAD]\nRiver: height = 0\n")
            << QStringLiteral("zone 1: setup=yes")
            << QStringList{w(2, QStringLiteral("unknown property \"height\" (known: setup)")),
                           w(4, QStringLiteral("unknown property \"height\" (known: river)"))};
        QTest::newRow("no such zone")
            << QByteArray("[ZONE]\nRed: setup = yes\n") << QString()
            << QStringList{w(2, QStringLiteral("no zone set is named \"Red\""))};
        QTest::newRow("the same role twice: the later line counts")
            << QByteArray("[ROAD]\nRiver: river = yes\nRiver: river = no\n")
            << QStringLiteral("road 0: river=no")
            << QStringList{w(3, QStringLiteral("\"River\" already has a river from line 2; this "
                                               "line counts"))};
    }
    void roleLines() {
        QFETCH(QByteArray, file);
        QFETCH(QString, roles);
        QFETCH(QStringList, warnings);
        const TilesetTerrain t = read_terrain_file(file, names());
        // The fetched column "roles" hides the function of that name, so the call needs the
        // leading "::".
        QCOMPARE(::roles(t), roles);
        QCOMPARE(t.warnings, warnings);
        QVERIFY(t.rules.empty());
    }

    void rules_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<std::vector<int>>("features");
        QTest::addColumn<std::vector<int>>("grounds");
        QTest::addColumn<RuleSeverity>("severity");
        QTest::addColumn<QString>("message");
        // Indexes are expected in the order the rule names them, not sorted: Orchard, Light Woods
        // gives 4, 0.
        QTest::newRow("lists, severity and message")
            << QStringLiteral("Orchard, Light Woods on Sand, Swamp: warning: not there")
            << std::vector<int>{4, 0} << std::vector<int>{2, 3} << RuleSeverity::Warning
            << QStringLiteral("not there");
        QTest::newRow("severity alone, in another letter case")
            << QStringLiteral("Orchard on Sand: ERROR") << std::vector<int>{4}
            << std::vector<int>{2} << RuleSeverity::Error << QString();
        QTest::newRow("neither: a warning")
            << QStringLiteral("heavy woods ON clear") << std::vector<int>{1} << std::vector<int>{0}
            << RuleSeverity::Warning << QString();
        // Only the colon after the severity splits the text; the one inside the message stays part
        // of it.
        QTest::newRow("sets by their index, a note")
            << QStringLiteral("set 5 on set 1: note: a colon: kept") << std::vector<int>{5}
            << std::vector<int>{1} << RuleSeverity::Note << QStringLiteral("a colon: kept");
        QTest::newRow("a name with a colon")
            << QStringLiteral("Odd: Name on Rough: note") << std::vector<int>{2}
            << std::vector<int>{1} << RuleSeverity::Note << QString();
        // Cutting at the first "on" would leave "Bridge" and "Piles on Swamp", which name no sets,
        // so the split has to fall at the second one.
        QTest::newRow("a name with \"on\"")
            << QStringLiteral("Bridge on Piles on Swamp, Sand") << std::vector<int>{3}
            << std::vector<int>{3, 2} << RuleSeverity::Warning << QString();
        QTest::newRow("a name twice counts once")
            << QStringLiteral("Orchard, orchard on Clear") << std::vector<int>{4}
            << std::vector<int>{0} << RuleSeverity::Warning << QString();
    }
    void rules() {
        QFETCH(QString, line);
        QFETCH(std::vector<int>, features);
        QFETCH(std::vector<int>, grounds);
        QFETCH(RuleSeverity, severity);
        QFETCH(QString, message);
        const TilesetTerrain t =
            read_terrain_file(QByteArray("# rules\n[RULES]\n") + line.toUtf8() + "\n", names());
        QCOMPARE(t.warnings, QStringList());
        // QCOMPARE leaves the function when it fails, so the access to t.rules[0] below is reached
        // only with one rule present.
        QCOMPARE(t.rules.size(), std::size_t(1));
        const TerrainRule& rule = t.rules[0];
        QCOMPARE(rule.features, features);
        QCOMPARE(rule.grounds, grounds);
        QCOMPARE(rule.severity, severity);
        QCOMPARE(rule.message, message);
        QCOMPARE(rule.line, 3);
    }

    void badRules_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("warning");
        // One text serves every rule whose names cannot be resolved; only a bad severity has a
        // warning of its own.
        const QString form = QStringLiteral(
            "a rule is \"FEATURE on GROUND: severity: message\", naming the tileset's features "
            "and grounds (\"Orchard on Sand, Swamp: warning\")");
        QTest::newRow("no such ground") << QStringLiteral("Orchard on Nowhere") << form;
        // One unknown name drops the whole rule, even though Orchard alone would be valid.
        QTest::newRow("one name of a list unknown")
            << QStringLiteral("Orchard, Palm on Sand: warning") << form;
        QTest::newRow("no \"on\"") << QStringLiteral("Orchard Sand: warning") << form;
        // Each side is looked up in its own list, so two known names in swapped places still fail.
        QTest::newRow("a ground where the feature goes")
            << QStringLiteral("Sand on Orchard") << form;
        QTest::newRow("no such severity")
            << QStringLiteral("Orchard on Sand: fatal: no")
            << QStringLiteral("a rule's severity is error, warning or note, not \"fatal\"");
        QTest::newRow("an empty list part") << QStringLiteral("Orchard, on Sand") << form;
    }
    void badRules() {
        QFETCH(QString, line);
        QFETCH(QString, warning);
        const TilesetTerrain t =
            read_terrain_file(QByteArray("[RULES]\n") + line.toUtf8() + "\n", names());
        QVERIFY(t.rules.empty());
        QCOMPARE(t.warnings, QStringList{w(2, warning)});
    }

    void rulesHaveALimit() {
        QByteArray file = "[RULES]\n";
        // Two rules more than the limit, to show that each one left out gives its own warning.
        for (int i = 0; i < kMaxTerrainRules + 2; ++i)
            file += "Orchard on Sand\n";
        const TilesetTerrain t = read_terrain_file(file, names());
        QCOMPARE(int(t.rules.size()), kMaxTerrainRules);
        QCOMPARE(t.warnings.size(), 2);
        // Rule i, counted from 0, stands on line i + 2, so the first one left out is on line
        // kMaxTerrainRules + 2, which is 1002. The text spells out 1000, so a new limit needs a
        // change here too.
        QCOMPARE(t.warnings[0], w(kMaxTerrainRules + 2,
                                  QStringLiteral("more than 1000 rules; this one is left out")));
    }

    void setsNamed() {
        const QStringList list = names().features;
        QCOMPARE(sets_named(list, QStringLiteral("woods")), std::vector<int>{5});
        QCOMPARE(sets_named(list, QStringLiteral("WOODS")), std::vector<int>{5});
        // The index form ignores letter case and accepts more than one blank before the number.
        QCOMPARE(sets_named(list, QStringLiteral("Set  2")), std::vector<int>{2});
        // Six features have the indexes 0 to 5, so 6 is the first one out of range.
        QCOMPARE(sets_named(list, QStringLiteral("set 6")), std::vector<int>{});
        QCOMPARE(sets_named(list, QString()), std::vector<int>{});
    }
};

// Runs the tests with a core application and no GUI. The moc include below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTerrainRoles)
#include "test_terrainroles.moc"
