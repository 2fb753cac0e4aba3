#pragma once
#include <cstdio>
#include <string>

// Writes a file in a temporary file beside it and puts it in place in one
// atomic step, so that a crash leaves either the old file or the new one.
class TSafeFile {
public:
    // Opens tempName for writing in binary mode; the target stays untouched. A target that may
    // not be replaced (see MayReplace) leaves the file unopened.
    TSafeFile(const std::string& tempName, const std::string& targetName);
    ~TSafeFile(); // an uncommitted file is removed
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    // False for a file that exists and is marked read-only (no write permission for anyone),
    // or that this process may not write: such a file keeps its content, as it would if it
    // were written in place.
    static bool MayReplace(const std::string& name);

    bool IsOpen() const { return file != nullptr; }
    FILE* Stream() { return file; }
    // Notes a failed write; Commit then refuses.
    bool Write(const void* data, std::size_t size);
    // Flushes, syncs, closes and renames over the target; false leaves the target as it was.
    bool Commit();

private:
    std::string tempName;
    std::string targetName;
    FILE* file = nullptr;
    bool failed = false;
};
