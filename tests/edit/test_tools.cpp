// SPDX-License-Identifier: MIT
#include "edit/hexcommand.h"
#include "edit/roadline.h"
#include "edit/tools.h"
#include "support/edittileset.h"

#include <QTest>

using namespace qor;
using namespace qor::test;

// Checks the functions that turn a tool box button, tool bar mode or tile menu picture into a
// ToolChoice, and those that lead from a ToolChoice to its preview picture, its tool bar button
// and its tile menu equivalent. Many tests are tables: Qt Test runs the slot with the _data suffix
// first, then calls the slot of the same name once per row. Tilesets are built from set counts
// alone, so a row sets its limits by how many sets it loads. The metatype declarations let the two
// enums serve as table columns.
Q_DECLARE_METATYPE(qor::TileMenu)
Q_DECLARE_METATYPE(qor::ToolBarButton)

namespace {

/// A tileset of 3 grounds, 2 features, 2 road sets and 3 zone sets.
Tileset busyTiles() {
    // The three zone sets include the base zone 0, so only zone tool indexes 0 and 1 have a
    // picture here.
    return makeEditTileset(3, 2, 2, 3);
}

// Gives an optional so that it compares directly with the results under test; it is always filled,
// so callers may dereference it. Both numbers are cut to 8 bits: a mode of 256 would silently
// become 0.
std::optional<ToolChoice> choice(int mode, int index = 0) {
    return ToolChoice{std::uint8_t(mode), std::uint8_t(index)};
}

} // namespace

namespace QTest {
// Lets a failed QCOMPARE print both tools. Qt Test frees the text with delete[], so "none" has to
// be a qstrdup copy and not the literal itself.
template <> char* toString(const std::optional<qor::ToolChoice>& tool) {
    return tool ? QTest::toString(
                      QStringLiteral("mode %1 index %2").arg(tool->tool_mode).arg(tool->tool_index))
                : qstrdup("none");
}
} // namespace QTest

class TestTools : public QObject {
    Q_OBJECT

private slots:
    // Tool box: the button's number is the tool, without a set. (That Roads and Rivers
    // start a new road line is the tool box's own doing, in the window.)
    void toolbox_data() {
        QTest::addColumn<int>("button");
        for (int n = 1; n <= 14; ++n)
            QTest::addRow("TB_%d", n) << n;
    }
    void toolbox() {
        QFETCH(int, button);
        // The expected choice has index 0, so a stray set number fails too.
        QCOMPARE(toolbox_tool(button), choice(button));
    }

    void toolboxIgnoresUnknownButtons() {
        // 0 and 15 lie just outside the range 1 to 14; 18 and 19 are tools elsewhere, yet no tool
        // box buttons.
        for (int n : {0, 15, 18, 19, -1, 256})
            QCOMPARE(toolbox_tool(n), std::optional<ToolChoice>());
    }

    // Tool bar: raise/lower, level tags, clear and select; nothing else.
    void toolbar_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("offered");
        QTest::newRow("raise/lower") << 1 << true;
        QTest::newRow("level tags") << 14 << true;
        QTest::newRow("clear") << 13 << true;
        QTest::newRow("select") << 19 << true;
        // Tool 2 exists, but the bar offers only tool 1, which lowers the ground with the right
        // button.
        QTest::newRow("lower is no tool bar tool") << 2 << false;
        QTest::newRow("roads is no tool bar tool") << 7 << false;
        QTest::newRow("ground menu is no tool bar tool") << 18 << false;
        QTest::newRow("no tool") << 0 << false;
    }
    void toolbar() {
        QFETCH(int, mode);
        QFETCH(bool, offered);
        // A refusal is an empty optional, which differs from a choice holding mode 0.
        QCOMPARE(toolbar_tool(std::uint8_t(mode)),
                 offered ? choice(mode) : std::optional<ToolChoice>());
    }

    // Tile menus: the tool and set of the chosen item; sets that are not loaded or that
    // the hex record has no room for are refused and change nothing.
    void menuChoice_data() {
        // The first four columns size the tileset, menu and picture are the input, and the rest is
        // the expected result. In refused rows mode and index are not read.
        QTest::addColumn<int>("grounds");
        QTest::addColumn<int>("features");
        QTest::addColumn<int>("roads");
        QTest::addColumn<int>("zones");
        QTest::addColumn<TileMenu>("menu");
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("index");
        const auto G = TileMenu::Ground;
        const auto F = TileMenu::Feature;
        const auto R = TileMenu::Road;
        const auto Z = TileMenu::Zone;
        QTest::newRow("third ground") << 3 << 2 << 2 << 3 << G << 2 << true << 18 << 2;
        QTest::newRow("first ground") << 3 << 2 << 2 << 3 << G << 0 << true << 18 << 0;
        QTest::newRow("second feature") << 3 << 2 << 2 << 3 << F << 1 << true << 17 << 1;
        QTest::newRow("first road set") << 3 << 2 << 2 << 3 << R << 0 << true << 16 << 0;
        QTest::newRow("second road set") << 3 << 2 << 2 << 3 << R << 1 << true << 16 << 1;
        // Picture 0 of the zone menu is the base zone, which cannot be chosen, so the index is the
        // picture less one: picture 1 gives index 0.
        QTest::newRow("first zone") << 3 << 2 << 2 << 3 << Z << 1 << true << 15 << 0;
        QTest::newRow("second zone") << 3 << 2 << 2 << 3 << Z << 2 << true << 15 << 1;
        // Eleven road sets are loaded so that picture 9 is the last one accepted while picture 10,
        // refused below, is loaded as well. That refusal can then only come from the limit of ten.
        QTest::newRow("tenth road set") << 1 << 1 << 11 << 2 << R << 9 << true << 16 << 9;
        // Zones reach one picture further than roads because of the base zone: picture 10 gives
        // index 9, the tenth and last. Twelve sets make picture 11 exist, so its refusal below
        // also tests the limit.
        QTest::newRow("zone ten") << 1 << 1 << 2 << 12 << Z << 10 << true << 15 << 9;
        // 255 is the largest ground an 8-bit index can hold. With 300 grounds loaded, 256 is
        // refused for its size; cut to 8 bits it would select ground 0.
        QTest::newRow("ground 255") << 300 << 1 << 2 << 2 << G << 255 << true << 18 << 255;
        // Features end one earlier than grounds, since 255 in a hex means no feature.
        QTest::newRow("feature 254") << 1 << 300 << 2 << 2 << F << 254 << true << 17 << 254;
        // Refused.
        QTest::newRow("base zone") << 3 << 2 << 2 << 3 << Z << 0 << false << 0 << 0;
        QTest::newRow("zone not loaded") << 3 << 2 << 2 << 3 << Z << 3 << false << 0 << 0;
        QTest::newRow("only the base zone") << 3 << 2 << 2 << 1 << Z << 1 << false << 0 << 0;
        QTest::newRow("zone eleven") << 1 << 1 << 2 << 12 << Z << 11 << false << 0 << 0;
        QTest::newRow("road set eleven") << 1 << 1 << 11 << 2 << R << 10 << false << 0 << 0;
        QTest::newRow("road not loaded") << 3 << 2 << 2 << 3 << R << 2 << false << 0 << 0;
        QTest::newRow("ground not loaded") << 3 << 2 << 2 << 3 << G << 3 << false << 0 << 0;
        QTest::newRow("negative ground") << 3 << 2 << 2 << 3 << G << -1 << false << 0 << 0;
        QTest::newRow("feature not loaded") << 3 << 2 << 2 << 3 << F << 2 << false << 0 << 0;
        QTest::newRow("no grounds") << 0 << 2 << 2 << 3 << G << 0 << false << 0 << 0;
        QTest::newRow("ground 256") << 300 << 1 << 2 << 2 << G << 256 << false << 0 << 0;
        QTest::newRow("feature 255 means none")
            << 1 << 300 << 2 << 2 << F << 255 << false << 0 << 0;
    }
    void menuChoice() {
        QFETCH(int, grounds);
        QFETCH(int, features);
        QFETCH(int, roads);
        QFETCH(int, zones);
        QFETCH(TileMenu, menu);
        QFETCH(int, picture);
        QFETCH(bool, accepted);
        QFETCH(int, mode);
        QFETCH(int, index);
        const Tileset tiles = makeEditTileset(grounds, features, roads, zones);
        // Both functions are asked the same question, so a menu cannot offer an item that choosing
        // then refuses.
        QCOMPARE(menu_tool_available(tiles, menu, picture), accepted);
        QCOMPARE(menu_tool(tiles, menu, picture),
                 accepted ? choice(mode, index) : std::optional<ToolChoice>());
    }

    // The preview: the fixed pictures for 1, 2, 13 and 14, the chosen set's icon for
    // menu tools and the icon of the set that tools 3 to 12 apply; a null image for a set
    // that is not loaded.
    void preview_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QSize>("size");
        const QSize icon(kIconWidth, kIconHeight);
        const QSize one(1, 1);
        // Fixed pictures come back at the full icon size, while the set icons of the test tileset
        // stay one pixel large.
        QTest::newRow("raise, cropped to 65x57") << 1 << 0 << false << kRaiseColour << icon;
        QTest::newRow("lower") << 2 << 0 << false << kLowerColour << icon;
        QTest::newRow("clear") << 13 << 0 << false << kClearColour << icon;
        QTest::newRow("tags") << 14 << 0 << false << kTagsColour << icon;
        QTest::newRow("zone index 0 shows zone 1")
            << 15 << 0 << false << editSetColour(TileMenu::Zone, 1, false) << one;
        QTest::newRow("zone index 1 shows zone 2")
            << 15 << 1 << false << editSetColour(TileMenu::Zone, 2, false) << one;
        QTest::newRow("road set 1")
            << 16 << 1 << false << editSetColour(TileMenu::Road, 1, false) << one;
        QTest::newRow("feature 0")
            << 17 << 0 << false << editSetColour(TileMenu::Feature, 0, false) << one;
        QTest::newRow("ground 2") << 18 << 2 << false << editSetColour(TileMenu::Ground, 2, false)
                                  << one;
        // Tools 3 to 12 ignore the index column's 0 as a set number: the set follows from the
        // mode, here feature 1 for tool 3.
        QTest::newRow("light woods shows feature 1")
            << 3 << 0 << false << editSetColour(TileMenu::Feature, 1, false) << one;
        QTest::newRow("rubble shows feature 0")
            << 5 << 0 << false << editSetColour(TileMenu::Feature, 0, false) << one;
        QTest::newRow("concrete shows zone 1")
            << 6 << 0 << false << editSetColour(TileMenu::Zone, 1, false) << one;
        // The row name counts road sets from one and the colour helper from zero, so road set 2 is
        // number 1.
        QTest::newRow("roads show road set 2")
            << 7 << 0 << false << editSetColour(TileMenu::Road, 1, false) << one;
        QTest::newRow("rivers show road set 1")
            << 8 << 0 << false << editSetColour(TileMenu::Road, 0, false) << one;
        // Only features 0 and 1 are loaded, and this tool applies a later one.
        QTest::newRow("heavy woods past the two features") << 4 << 0 << true << QRgb(0) << QSize();
        QTest::newRow("buildings past the two features") << 9 << 0 << true << QRgb(0) << QSize();
        QTest::newRow("zone past the list") << 15 << 2 << true << QRgb(0) << QSize();
        QTest::newRow("road past the list") << 16 << 2 << true << QRgb(0) << QSize();
        QTest::newRow("feature past the list") << 17 << 2 << true << QRgb(0) << QSize();
        QTest::newRow("ground past the list") << 18 << 3 << true << QRgb(0) << QSize();
        // The zone shown is index plus one. Kept in 8 bits, 255 plus one would wrap to 0 and show
        // the base zone instead of nothing.
        QTest::newRow("zone index 255") << 15 << 255 << true << QRgb(0) << QSize();
        QTest::newRow("unknown tool") << 19 << 0 << true << QRgb(0) << QSize();
    }
    void preview() {
        QFETCH(int, mode);
        QFETCH(int, index);
        QFETCH(bool, isNull);
        QFETCH(QRgb, colour);
        QFETCH(QSize, size);
        const QImage picture = preview_picture(busyTiles(), *choice(mode, index));
        QCOMPARE(picture.isNull(), isNull);
        if (!isNull) {
            QCOMPARE(picture.size(), size);
            QCOMPARE(picture.pixel(0, 0), colour);
            // Opposite corners together catch a picture that is shifted or not filled to its edge;
            // for a one-pixel icon both are the same pixel.
            QCOMPARE(picture.pixel(size.width() - 1, size.height() - 1), colour);
        }
    }

    // The tool bar button that shows each tool: one per tool, by what the tool applies.
    void toolBarButton_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("index");
        QTest::addColumn<ToolBarButton>("button");
        using B = ToolBarButton;
        // Indexed by tool number from 0 to 19. The loop below reads up to SelectHexes, so a tool
        // numbered within that range needs its entry here at the right position.
        const B by_mode[] = {B::None,     B::Level,    B::Level,    B::Features, B::Features,
                             B::Features, B::Zones,    B::Roads,    B::Roads,    B::Features,
                             B::Features, B::Features, B::Features, B::Clear,    B::Tags,
                             B::Zones,    B::Roads,    B::Features, B::Grounds,  B::Select};
        for (int mode = 0; mode <= SelectHexes; ++mode)
            QTest::addRow("tool %d", mode) << mode << 0 << by_mode[mode];
        QTest::newRow("ground 7 from the menu") << 18 << 7 << B::Grounds;
        QTest::newRow("hexside 3 from the menu") << 20 << 3 << B::Hexsides;
        QTest::newRow("text tool") << 21 << 0 << B::Text;
        QTest::newRow("line of sight tool") << 22 << 0 << B::LineOfSight;
        QTest::newRow("unknown tool") << 23 << 0 << B::None;
    }
    void toolBarButton() {
        QFETCH(int, mode);
        QFETCH(int, index);
        QFETCH(ToolBarButton, button);
        QCOMPARE(tool_bar_button_of(*choice(mode, index)), button);
    }

    // The tile menu tool a tool box tool stands for does to a hex exactly what the tool
    // box tool does, with either button, on hexes with and without the feature, zone and
    // road it applies.
    void tileMenuEquivalentActsAlike() {
        int equivalents = 0;
        // Runs over tools without an equivalent too; those are skipped, and the count at the end
        // shows that the others were really compared.
        for (int mode = 0; mode <= SelectHexes + 1; ++mode) {
            const ToolChoice tool = *choice(mode);
            const std::optional<ToolChoice> menu = tile_menu_equivalent(tool);
            if (!menu)
                continue;
            ++equivalents;
            // Ground is left out of the range, as no tool box tool paints one.
            QVERIFY(menu->tool_mode >= ZoneFromMenu && menu->tool_mode <= FeatureFromMenu);
            for (const MouseButton button : {MouseButton::Left, MouseButton::Right}) {
                // Variant 0 is a blank map; variant 1 starts with a feature, a zone and a road in
                // the hex, so that toggling and replacing are compared as well as placing.
                for (int variant = 0; variant < 2; ++variant) {
                    HexMap a = blankMap(3, 3);
                    if (variant == 1) {
                        a.at(2, 2).feature = 5;
                        a.at(2, 2).zone[1] = true;
                        a.at(2, 2).road(2, 3) = true;
                    }
                    HexMap b = a;
                    RoadLine line_a;
                    // The state after a road click on hex 2,1, directly above the hex clicked
                    // below. The road tools then have a link to draw instead of merely starting a
                    // line.
                    line_a.road_step = 1;
                    line_a.last_road_column = 2;
                    line_a.last_road_row = 1;
                    RoadLine line_b = line_a;
                    Command_Hex(a, line_a, tool, 2, 2, button);
                    Command_Hex(b, line_b, *menu, 2, 2, button);
                    QVERIFY2(a == b, qPrintable(QStringLiteral("tool %1").arg(mode)));
                    // A difference in the road line would not show in the map until the next
                    // click, so it is compared separately.
                    QVERIFY(line_a == line_b);
                }
            }
        }
        // Without this count the test would pass if no tool had an equivalent, as the comparisons
        // would never run.
        QCOMPARE(equivalents, 10); // tools 3 to 12
    }

    // A tileset without fixed pictures gives null previews rather than failing.
    void previewWithoutPictures() {
        // Tools 15 to 18 ask for a set by index 0, which an empty tileset does not have either.
        for (int mode : {1, 2, 13, 14, 15, 16, 17, 18})
            QVERIFY(preview_picture(Tileset{}, *choice(mode)).isNull());
    }
};

// Runs without a GUI application, which QImage does not need. The moc file is included after the
// class because Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestTools)
#include "test_tools.moc"
