// SPDX-License-Identifier: MIT
#include "support/appfixture.h"

#include <QAction>
#include <QTest>

#include "app/printdialog.h"

#include "support/tilesetfixture.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace qor::test {

namespace {

// The offscreen platform reports that it cannot pass size hints on, once for every
// window: drop exactly that line so that real warnings stand out.
QtMessageHandler previous_handler = nullptr;

// Every other message goes on to the handler that was installed before, so Qt Test still sees and
// reports it.
void quiet_handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("does not support propagateSizeHints")))
        return;
    // The pointer is null until the installing call has returned and its result is stored; a
    // message that arrives in between is dropped.
    if (previous_handler)
        previous_handler(type, context, message);
}

/// Installed over Qt Test's own handler, so it must run after the test run started.
void install_quiet_handler() {
    // The static variable makes the installation happen once, however many fixtures a test program
    // creates. A second one would store quiet_handler as its own predecessor, and the next message
    // would call it without end.
    static const bool installed = [] {
        previous_handler = qInstallMessageHandler(quiet_handler);
        return true;
    }();
    Q_UNUSED(installed);
}

// Removes and returns the front answer of a queue. An empty queue and a queued nullopt both look
// like Cancel to the window; only the count in `unexpected` tells a forgotten answer from an
// intended one.
template <typename T> std::optional<T> take(std::deque<std::optional<T>>& queue, int& unexpected) {
    if (queue.empty()) {
        ++unexpected;
        return std::nullopt;
    }
    std::optional<T> answer;
    // The swap moves the answer out and leaves an empty optional behind for pop_front() to remove.
    answer.swap(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

QStringList FakeDialogs::texts(const QString& kind) const {
    QStringList result;
    for (const ShownDialog& d : shown)
        if (d.kind == kind)
            result << d.text;
    return result;
}

QString FakeDialogs::log() const {
    QString result;
    for (const ShownDialog& d : shown)
        result += d.kind + QStringLiteral(": ") + d.text + u'\n';
    return result;
}

void FakeDialogs::information(const QString& text) {
    shown.push_back({QStringLiteral("information"), text});
}

void FakeDialogs::error(const QString& text) {
    shown.push_back({QStringLiteral("error"), text});
}

void FakeDialogs::warning(const QString& text) {
    shown.push_back({QStringLiteral("warning"), text});
}

// The dialog is recorded before the queue is looked at, so one without a prepared answer still
// appears in log(). The other dialogs keep the same order.
bool FakeDialogs::question(const QString& text) {
    shown.push_back({QStringLiteral("question"), text});
    if (questions.empty()) {
        ++unexpected;
        return false;
    }
    const bool answer = questions.front();
    questions.pop_front();
    return answer;
}

// This queue holds plain answers and not optionals, so take() does not fit and Cancel is given
// explicitly.
SaveAnswer FakeDialogs::savePrompt(const QString& text) {
    shown.push_back({QStringLiteral("save"), text});
    if (save_answers.empty()) {
        ++unexpected;
        return SaveAnswer::Cancel;
    }
    const SaveAnswer answer = save_answers.front();
    save_answers.pop_front();
    return answer;
}

std::optional<QString> FakeDialogs::inputText(const QString& caption, const QString& prompt,
                                              const QString& text) {
    shown.push_back({QStringLiteral("input"), caption + u'|' + prompt + u'|' + text});
    return take(inputs, unexpected);
}

// The kind goes into file_kinds, which saveFile() shares: it lists open and save dialogs together
// in the order they came, and its indexes do not match those of `shown`.
std::optional<QString> FakeDialogs::openFile(FileKind kind) {
    shown.push_back({QStringLiteral("open"), {}});
    file_kinds.push_back(kind);
    return take(open_files, unexpected);
}

std::optional<QString> FakeDialogs::saveFile(FileKind kind) {
    shown.push_back({QStringLiteral("saveFile"), {}});
    file_kinds.push_back(kind);
    return take(save_files, unexpected);
}

// The font the window offers is ignored and not recorded.
std::optional<MapFont> FakeDialogs::chooseFont(const MapFont&) {
    shown.push_back({QStringLiteral("font"), {}});
    return take(fonts, unexpected);
}

std::optional<QRgb> FakeDialogs::chooseColour(const QString& title, QRgb) {
    shown.push_back({QStringLiteral("colour"), title});
    return take(colours, unexpected);
}

// The queued answer is a function, so a test can inspect the options the dialog started from and
// return a changed copy of them.
std::optional<PrintChoice> FakeDialogs::printSetup(const MapScene&, const PrintOptions& initial) {
    shown.push_back({QStringLiteral("print"), print_mode_name(initial.mode)});
    if (print_setups.empty()) {
        ++unexpected;
        return std::nullopt;
    }
    // Copied and removed before the call, so the function may itself add to the queue.
    const auto answer = print_setups.front();
    print_setups.pop_front();
    return answer(initial);
}

// The printer is passed on by reference: what the queued function sets on it is what the window
// goes on with.
bool FakeDialogs::choosePrinter(QPrinter& printer) {
    shown.push_back({QStringLiteral("printer"), {}});
    if (printers.empty()) {
        ++unexpected;
        return false;
    }
    const auto answer = printers.front();
    printers.pop_front();
    return answer(printer);
}

SaveAnswer FakeDialogs::recoverPrompt(const QString& text) {
    shown.push_back({QStringLiteral("recover"), text});
    if (recover_answers.empty()) {
        ++unexpected;
        return SaveAnswer::Cancel;
    }
    const SaveAnswer answer = recover_answers.front();
    recover_answers.pop_front();
    return answer;
}

// A map 5 wide and 4 high is recorded as "5x4".
std::optional<MapMargins> FakeDialogs::resizeMap(int width, int height) {
    shown.push_back({QStringLiteral("resize"), QStringLiteral("%1x%2").arg(width).arg(height)});
    return take(resize_answers, unexpected);
}

std::optional<CliffRequest> FakeDialogs::markCliffs(const QStringList& sets,
                                                    const CliffRequest& initial) {
    // The set names are joined with commas: sets A and B with a difference of 2 start the text
    // with "A,B|2|".
    shown.push_back({QStringLiteral("cliffs"), QStringLiteral("%1|%2|%3")
                                                   .arg(sets.join(u','))
                                                   .arg(initial.level_difference)
                                                   .arg(initial.set)});
    return take(cliff_answers, unexpected);
}

// This is a report and not a dialog, so it stays out of `shown` and does not change count().
void FakeDialogs::fileUsed(FileKind kind, const QString& path) {
    used_files << QString::number(int(kind)) + u'|' + path;
}

// The hooks keep a reference to the log. The counts add up over all calls, while program,
// arguments and folder hold the latest launch. Setting launch_result to false beforehand lets a
// test play a launch that fails.
ApplicationHooks recordingHooks(LaunchLog& log) {
    ApplicationHooks hooks;
    hooks.launch = [&log](const QString& program, const QStringList& arguments,
                          const QString& working_folder) {
        ++log.launches;
        log.program = program;
        log.arguments = arguments;
        log.working_folder = working_folder;
        return log.launch_result;
    };
    hooks.quit = [&log] { ++log.quits; };
    return hooks;
}

AppFixture::AppFixture() {
    install_quiet_handler();
    // The window keeps its recent files in the user's settings: keep them in this
    // fixture's folder, never in the real ones.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       dir.filePath(QStringLiteral("settings")));
    // The closing slash is part of the folder name here, as start() puts the text straight behind
    // "/t".
    tileset = dir.filePath(QStringLiteral("tiles")) + u'/';
    writeTinyTileset(tileset);
}

AppFixture::~AppFixture() = default;

// Needs a window, so start() must have run. The numbers are cut to eight bits: 256 would become 0.
void AppFixture::setRoadLine(int step, int column, int row) {
    doc().setRoadLine({std::uint8_t(step), std::uint8_t(column), std::uint8_t(row)});
}

// Works on a copy and hands it back in one call, so the document gets several changes as a single
// new look.
void AppFixture::changeLook(const std::function<void(MapLook&)>& change) {
    MapLook look = doc().look();
    change(look);
    doc().setLook(look);
}

// Finds the action by its object name. QVERIFY2 returns from this function only, so after a
// missing item the calling test is marked as failed but continues. A disabled action does nothing,
// as with a real click.
void trigger(MainWindow& form, const char* item) {
    QAction* action = form.findChild<QAction*>(QString::fromLatin1(item));
    QVERIFY2(action, item);
    action->trigger();
}

MainWindow& AppFixture::start(QStringList args) {
    const bool names_tileset = std::any_of(args.cbegin(), args.cend(), [](const QString& a) {
        // An existing file is never an option, though it may look like one: "/tmp/a.qor" begins
        // with "/t".
        if (QFileInfo::exists(a))
            return false;
        return a.startsWith(QStringLiteral("/t")) || a.startsWith(QStringLiteral("/c")) ||
               a.startsWith(QStringLiteral("--tileset")) || a == QStringLiteral("--choose-tileset");
    });
    // Put in front, so the tileset comes before any map named in the arguments.
    if (!names_tileset && add_tileset)
        args.prepend(QStringLiteral("/t") + tileset);
    ApplicationHooks hooks = recordingHooks(log);
    hooks.settings = settings;
    hooks.recovery_folder = recovery_folder;
    // The window is stored in `form` before startUp() runs, so doc() and view() already work for a
    // queued answer that is called during start-up. A second start() replaces the earlier window.
    form = std::make_unique<MainWindow>(dialogs, std::move(hooks));
    form->startUp(args);
    return *form;
}

} // namespace qor::test
