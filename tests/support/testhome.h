// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace qor::test {

/// The folder this test program made for itself before main() (see testhome.cpp):
/// HOME and the XDG base folders point into it, for the program and every program it
/// starts. Empty when it could not be made (the program then stops at once).
QString test_home();

} // namespace qor::test
