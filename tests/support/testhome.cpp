// SPDX-License-Identifier: MIT
// A home of its own for every test program. Before main() a fresh folder is made under
// the temporary folder, and HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME,
// XDG_CACHE_HOME and XDG_RUNTIME_DIR (mode 0700) point into it; the program ending
// removes it. Every program a test starts inherits them: the editor, the headless export
// and xvfb-run find no settings, no recent files and no recovery copy that an editor
// killed on this machine left behind, and leave none behind themselves.
//
// This file is linked into each test program on its own (not through the support
// library, whose unreferenced parts the linker would drop).
#include "support/testhome.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace qor::test {

namespace {

class TestHome {
public:
    TestHome() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/qor-test-home-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            fail("cannot make a home for the test", pattern);
        root_ = pattern;
        const std::string home = root_ + "/home";
        use("HOME", home);
        use("XDG_CONFIG_HOME", home + "/.config");
        use("XDG_DATA_HOME", home + "/.local/share");
        use("XDG_STATE_HOME", home + "/.local/state");
        use("XDG_CACHE_HOME", home + "/.cache");
        use("XDG_RUNTIME_DIR", root_ + "/runtime");
        // Qt refuses a runtime folder others may enter.
        if (::chmod((root_ + "/runtime").c_str(), 0700) != 0)
            fail("cannot make the runtime folder private", root_);
    }
    ~TestHome() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    const std::string& root() const { return root_; }

private:
    [[noreturn]] static void fail(const char* what, const std::string& path) {
        std::fprintf(stderr, "%s: %s\n", what, path.c_str());
        std::_Exit(1);
    }

    /// Makes `folder` and points the variable `name` at it.
    void use(const char* name, const std::string& folder) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || ::setenv(name, folder.c_str(), 1) != 0)
            fail("cannot make a home folder for the test", folder);
    }

    std::string root_;
};

TestHome& the_home() {
    static TestHome home;
    return home;
}

/// Made before main(), while the program has one thread and has read no variable yet.
[[maybe_unused]] const TestHome& made_before_main = the_home();

} // namespace

QString test_home() {
    return QString::fromStdString(the_home().root());
}

} // namespace qor::test
