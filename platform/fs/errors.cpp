/*
 * Keeps the last error code per thread in a thread_local, so concurrent threads never see each
 * other's codes, and translates host errno values and platform codes into the platform's numbers
 * and message texts.
 */
#include "platform/fs/errors.h"

#include <cerrno>

namespace kv::fs {

namespace {
thread_local int tLastError = 0;
}

int lastError() {
    return tLastError;
}
void setLastError(int code) {
    tLastError = code;
}

// Out of space and over quota both read disk full; every errno not listed, such as EACCES or
// EPERM, reads access denied.
int errorFromErrno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return kErrorDiskFull;
    case ENOENT:
        return kErrorPathNotFound;
    case EROFS:
        return kErrorWriteProtect;
    default:
        return kErrorAccessDenied;
    }
}

std::string errorText(int code) {
    switch (code) {
    case kErrorSuccess:
        return "The operation completed successfully.";
    case kErrorFileNotFound:
        return "The system cannot find the file specified.";
    case kErrorPathNotFound:
        return "The system cannot find the path specified.";
    case kErrorAccessDenied:
        return "Access is denied.";
    case kErrorInvalidHandle:
        return "The handle is invalid.";
    case kErrorInvalidDrive:
        return "The system cannot find the drive specified.";
    case kErrorNotSameDevice:
        return "The system cannot move the file to a different disk drive.";
    case kErrorWriteProtect:
        return "The media is write protected.";
    case kErrorSharingViolation:
        return "The process cannot access the file because it is being used by another process.";
    case kErrorFileExists:
        return "The file exists.";
    case kErrorDiskFull:
        return "There is not enough space on the disk.";
    case kErrorInvalidName:
        return "The filename, directory name, or volume label syntax is incorrect.";
    case kErrorDirNotEmpty:
        return "The directory is not empty.";
    case kErrorAlreadyExists:
        return "Cannot create a file when that file already exists.";
    default:
        // For example code 999 reads "Error 999.".
        return "Error " + std::to_string(code) + ".";
    }
}

} // namespace kv::fs
