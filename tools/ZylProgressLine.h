// The progress of a command that works through many files, as one line on
// the terminal, redrawn in place:
//
//   12/340 files, 3 failed, current: x.wrl
//
// It is shown only when standard error is a terminal and there is more than
// one file, so that a log or a pipe never receives it. Whatever the command
// prints while it runs goes through Print, which takes the line away first
// and draws it again after. Safe to use from several threads.
#ifndef ZYL_PROGRESS_LINE_H
#define ZYL_PROGRESS_LINE_H

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>

class ZylProgressLine {
public:
    explicit ZylProgressLine(std::size_t files);
    ~ZylProgressLine() { Clear(); }
    ZylProgressLine(const ZylProgressLine &) = delete;
    ZylProgressLine &operator=(const ZylProgressLine &) = delete;

    bool Shown() const { return _shown; }

    // A file is started: it becomes the current one.
    void Started(const std::string &file);
    // A file is done, `failed` or not.
    void Finished(bool failed);
    // Writes `text` to `stream` with the progress line out of its way.
    void Print(FILE *stream, const std::string &text);
    // Takes the line away for good.
    void Clear();

private:
    void Erase();  // with _lock held
    void Draw();   // with _lock held

    std::mutex _lock;
    const std::size_t _files;
    std::size_t _done = 0, _failed = 0;
    std::string _current;
    bool _shown = false;
    bool _drawn = false;
};

#endif
