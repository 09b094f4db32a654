#ifndef ZYL_BENCH_CHILD_RUN_H
#define ZYL_BENCH_CHILD_RUN_H

// One measured run in a process of its own, so that its peak memory is its
// own: the child writes "SECONDS CHECKED" to the pipe it is given; the
// parent reads the two figures and the child's peak resident size.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

struct ChildRun {
    bool ok = false;
    double seconds = 0;
    long checked = 0;
    long peakKiB = 0;
};

// `child(fd)` runs in the forked process and gives its exit status (it may
// also replace the process, writing to fd).
template <class Child>
ChildRun RunInChild(Child child) {
    ChildRun run;
    int channel[2];
    if (pipe(channel) != 0) return run;
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        close(channel[0]);
        _exit(child(channel[1]));
    }
    close(channel[1]);
    char text[256] = {0};
    ssize_t length = 0, got;
    while (length < static_cast<ssize_t>(sizeof text) - 1 &&
           (got = read(channel[0], text + length, sizeof text - 1 - length)) > 0)
        length += got;
    close(channel[0]);
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.peakKiB = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
             sscanf(text, "%lf %ld", &run.seconds, &run.checked) == 2 && run.seconds >= 0;
    return run;
}

#endif
