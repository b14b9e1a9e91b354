#pragma once

#include <sys/resource.h>

// While it lives, this process writes no file beyond `bytes`: a write past
// the limit fails as on a full disk (EFBIG instead of ENOSPC), with no
// privileges needed. Nothing else may write files meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit was set.
    bool ok() const { return ok_; }

private:
    rlimit before_ = {};
    void (*handler_)(int) = nullptr;
    bool ok_ = false;
};
