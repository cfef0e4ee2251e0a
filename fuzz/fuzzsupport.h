// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the one application object, a scratch folder, a reader
// of the fuzzer's bytes, and a check that stops the run with a message.
namespace qor::fuzz {

/// Creates the one QGuiApplication of the process (offscreen platform, a private
/// XDG_RUNTIME_DIR) and silences Qt's warnings, so that images and text can be drawn.
/// Call it once, from LLVMFuzzerInitialize.
void start_application();

/// A folder of this process, made on first use and removed at exit, ending in "/".
const QString& scratch_folder();

/// Writes `bytes` to `path`, replacing it; aborts the run when the file cannot be written
/// (a full scratch disk is no finding in the code under test).
void write_file(const QString& path, const QByteArray& bytes);

/// Reports a broken invariant with its place and stops the process, so that libFuzzer
/// keeps the input as a crash reproducer.
[[noreturn]] void fail(const char* file, int line, const char* condition, const QString& detail);

/// The fuzzer's bytes, taken from the front; past the end every byte reads 0.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    bool flag() { return byte() & 1; }
    /// `count` bits from the next bytes, lowest first.
    std::uint64_t bits(int count);
    /// What is left, as bytes.
    QByteArray rest() const;
    std::size_t remaining() const { return pos_ < size_ ? size_ - pos_ : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace qor::fuzz

/// Stops the run with a message when `condition` is false.
#define QOR_FUZZ_CHECK(condition, detail)                                                          \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::qor::fuzz::fail(__FILE__, __LINE__, #condition, detail);                             \
    } while (false)
