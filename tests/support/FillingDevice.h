#pragma once

#include <csignal>

#include <sys/resource.h>

// While it lives, files take only `bytes` bytes: a longer write fails with EFBIG, as on a
// file system that fills up in the middle of a save.
class FillingDevice
{
public:
    explicit FillingDevice(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FillingDevice()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, SIG_DFL);
    }
    FillingDevice(const FillingDevice &) = delete;
    FillingDevice &operator=(const FillingDevice &) = delete;

private:
    rlimit previous{};
};
