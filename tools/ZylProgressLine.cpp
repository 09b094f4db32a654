/*
 * Counts finished files and repaints one status line on standard error, under one mutex that also
 * covers the ordinary output sent through Print. Started and Finished change the state and call
 * Draw; Print erases, writes and redraws; Clear only erases. Erase and Draw do not lock, because
 * their callers already hold the mutex and std::mutex is not recursive.
 */
#include "ZylProgressLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The terminal's width in columns; 80 when it does not say.
std::size_t TerminalWidth() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

ZylProgressLine::ZylProgressLine(std::size_t files)
    : _files(files), _shown(files > 1 && isatty(STDERR_FILENO)) {}

void ZylProgressLine::Started(const std::string &file) {
    if (!_shown) return;
    const std::lock_guard<std::mutex> hold(_lock);
    _current = file;
    Draw();
}

void ZylProgressLine::Finished(bool failed) {
    if (!_shown) return;
    const std::lock_guard<std::mutex> hold(_lock);
    ++_done;
    if (failed) ++_failed;
    Draw();
}

void ZylProgressLine::Print(FILE *stream, const std::string &text) {
    const std::lock_guard<std::mutex> hold(_lock);
    Erase();
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
    // After the last file the line stays away: at 3 of 3, text printed is followed by no counter.
    if (_shown && _done < _files) Draw();
}

void ZylProgressLine::Clear() {
    const std::lock_guard<std::mutex> hold(_lock);
    Erase();
}

void ZylProgressLine::Erase() {
    if (!_drawn) return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    _drawn = false;
}

void ZylProgressLine::Draw() {
    std::string line = std::to_string(_done) + "/" + std::to_string(_files) + " files, " +
                       std::to_string(_failed) + " failed";
    if (!_current.empty() && _done < _files) line += ", current: " + _current;
    // One column short of the width: a full line would wrap on some terminals.
    const std::size_t width = TerminalWidth();
    if (line.size() >= width) line.resize(width > 1 ? width - 1 : 0);
    // The escape clears what a longer earlier line would leave behind.
    std::fputs(("\r" + line + "\x1b[K").c_str(), stderr);
    std::fflush(stderr);
    _drawn = true;
}
