// SPDX-License-Identifier: MIT
#pragma once

/// Sine and cosine that give the same bits on every x86-64 machine.
///
/// The C library picks its sin and cos by processor at run time (glibc has separate FMA
/// versions), and they are not required to round alike, so the last bit of a result may
/// depend on the machine. These are evaluated from a fixed polynomial with plain double
/// additions and multiplications, which IEEE arithmetic rounds the same everywhere (the
/// tools are built with -ffp-contract=off, so no multiply-add is fused behind our back).
/// They are accurate to about one unit in the last place for the small angles the art
/// uses (well under a thousand radians).
namespace art {

double sine(double radians);
double cosine(double radians);

} // namespace art
