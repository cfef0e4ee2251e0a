// SPDX-License-Identifier: MIT
// The checks file reader (the checks switched off beside a map), with a save and re-read
// check: whatever a file reads as, saving it and reading the text again gives the same
// switches and the same text; a refused file is told by name.
#include "fuzzsupport.h"

#include "model/checksfile.h"

#include <QByteArray>

using namespace qor;

namespace {

/// Inputs past this are not read; the reader itself refuses files over 64 KB.
constexpr std::size_t kMaxInput = 16 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ChecksReadResult first = parse_checks(bytes, QStringLiteral("fuzz.qor.checks"));
    if (!first.switches) {
        QOR_FUZZ_CHECK(first.error.contains(QStringLiteral("fuzz.qor.checks")), first.error);
        return 0;
    }
    const QByteArray saved = serialize_checks(*first.switches);
    const ChecksReadResult second = parse_checks(saved, QStringLiteral("saved"));
    QOR_FUZZ_CHECK(second.switches, second.error + QLatin1Char('\n') + QString::fromUtf8(saved));
    QOR_FUZZ_CHECK(*second.switches == *first.switches, QString::fromUtf8(saved));
    QOR_FUZZ_CHECK(serialize_checks(*second.switches) == saved, QString::fromUtf8(saved));
    return 0;
}
