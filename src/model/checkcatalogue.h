// SPDX-License-Identifier: MIT
#pragma once

#include "model/mapproblem.h"

#include <QString>
#include <QStringView>

#include <bitset>
#include <optional>

namespace qor {

/// What one built-in check is: its identifier (as the command line and the side file
/// write it, "link-one-sided"), its usual severity and a title for menus.
struct CheckInfo {
    CheckId id;
    const char* key;
    Severity severity; ///< a tileset rule gives its own
    const char* title;
};

/// The check's entry.
const CheckInfo& check_info(CheckId id);
/// The identifier of a check, "link-one-sided".
QString check_key(CheckId id);
/// The check with identifier `key`; nothing for an unknown one.
std::optional<CheckId> check_by_key(QStringView key);
/// "error", "warning" or "note".
QString severity_text(Severity severity);

/// Which checks run: all of them unless switched off.
class CheckSwitches {
public:
    bool isOn(CheckId id) const { return !off_.test(std::size_t(id)); }
    void set(CheckId id, bool on) { off_.set(std::size_t(id), !on); }
    bool allOn() const { return off_.none(); }
    friend bool operator==(const CheckSwitches&, const CheckSwitches&) = default;

private:
    std::bitset<kCheckCount> off_;
};

} // namespace qor
