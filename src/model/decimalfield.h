// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>

#include <optional>

namespace qor {

/// The whole number a field of a map file's section holds: one to `max_digits` decimal
/// digits and nothing else (no sign, no blanks); nothing for any other field.
constexpr std::optional<int> decimal_field(QByteArrayView field, int max_digits) {
    if (field.isEmpty() || field.size() > max_digits)
        return std::nullopt;
    int value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace qor
