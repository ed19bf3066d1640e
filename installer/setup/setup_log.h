#pragma once
// "Setup.log": the record of this installation for people, kept in memory and rewritten in
// full in the application folder after every line. Written only with SET_CREATE_SETUP_LOG.

#include "installer/setup/write_failures.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/common/text_lines.h"

namespace kv::installer {

class TScript;

class SetupLog {
public:
    // The script must outlive this object.
    explicit SetupLog(const TScript& script) : script_(script) {}

    // Adds the text: a leading "\\x" is dropped and the rest joined to the last line, every
    // "\\t" becomes a TAB, each CR LF line of a longer text is a line of its own (a final
    // CR LF adds none) and an empty text is an empty line. Then saves the log; a save that
    // fails (no application folder yet) is made again by the next line.
    void Log(std::string_view text);
    // The head of the log: program, version, date, system, composer build and folders.
    void writeLogHeader();

    // The lines so far.
    const std::vector<std::string>& Lines() const { return lines_; }
    // The log's path and the reason when its last save failed; nothing after a save that
    // succeeded (or none was made).
    const std::optional<FailedWrite>& lastSaveFailure() const { return lastSaveFailure_; }

private:
    const TScript& script_;
    std::vector<std::string> lines_;
    std::optional<FailedWrite> lastSaveFailure_;
    SavedLines saved_; // what the last save wrote
};

} // namespace kv::installer
