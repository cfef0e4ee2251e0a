// SPDX-License-Identifier: MIT
// The underlay file reader, with a save and re-read check: whatever a file reads as is a
// usable underlay, and saving it and reading the text again gives the same underlay and
// the same text.
#include "fuzzsupport.h"

#include "model/underlayfile.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

using namespace qor;

namespace {

/// Inputs past this are not read; the reader itself refuses files over 1 MB.
constexpr std::size_t kMaxInput = 64 * 1024;

const QString kFolder = QStringLiteral("/maps/board");

void check_usable(const Underlay& u) {
    QOR_FUZZ_CHECK(!u.image_path.isEmpty(), QString());
    QOR_FUZZ_CHECK(std::find(kUnderlayOpacities.begin(), kUnderlayOpacities.end(), u.map_opacity) !=
                       kUnderlayOpacities.end(),
                   QString::number(u.map_opacity));
    const QTransform& t = u.transform;
    for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        QOR_FUZZ_CHECK(std::isfinite(v), QString::number(v));
    QOR_FUZZ_CHECK(t.m11() * t.m22() - t.m12() * t.m21() > 0, QString());
    QOR_FUZZ_CHECK(int(u.points.size()) <= kMaxUnderlayPoints, QString());
    for (const UnderlayPoint& p : u.points) {
        QOR_FUZZ_CHECK(p.hex.col >= 1 && p.hex.col <= 255 && p.hex.row >= 1 && p.hex.row <= 255,
                       QStringLiteral("%1 %2").arg(p.hex.col).arg(p.hex.row));
        QOR_FUZZ_CHECK(std::isfinite(p.image.x()) && std::isfinite(p.image.y()), QString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const UnderlayReadResult first =
        parse_underlay(bytes, kFolder, QStringLiteral("fuzz.underlay"));
    if (!first.underlay) {
        QOR_FUZZ_CHECK(first.error.contains(QStringLiteral("fuzz.underlay")), first.error);
        return 0;
    }
    check_usable(*first.underlay);
    const QByteArray saved = serialize_underlay(*first.underlay, kFolder);
    const UnderlayReadResult second = parse_underlay(saved, kFolder, QStringLiteral("saved"));
    QOR_FUZZ_CHECK(second.underlay, second.error + QLatin1Char('\n') + QString::fromUtf8(saved));
    QOR_FUZZ_CHECK(*second.underlay == *first.underlay,
                   first.underlay->image_path + QStringLiteral(" against ") +
                       second.underlay->image_path + QLatin1Char('\n') + QString::fromUtf8(saved));
    QOR_FUZZ_CHECK(serialize_underlay(*second.underlay, kFolder) == saved,
                   QString::fromUtf8(saved));
    return 0;
}
