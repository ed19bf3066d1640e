#pragma once
// The files setup could not write in a run: the copies that failed and the record files
// whose last save failed. Setup reports them in one box and ends with a failure.

#include <optional>
#include <string>

namespace kv::installer {

// A file that could not be written: its path and the platform's error code.
struct FailedWrite {
    std::string path;
    int error = 0;
};

class WriteFailures {
public:
    void add(FailedWrite failed) {
        ++count_;
        if (!first_) first_ = std::move(failed);
    }
    int count() const { return count_; }
    const std::optional<FailedWrite>& first() const { return first_; }

private:
    int count_ = 0;
    std::optional<FailedWrite> first_;
};

} // namespace kv::installer
