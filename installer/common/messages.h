#pragma once
// The installer's message boxes, their text preparation, and the waits that keep the
// windows responsive (message pumping on the application's loop).

#include "platform/ui/form.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kv::installer {

// "\n" -> CR LF, then "\t" -> TAB, then "<p>" and "<P>" -> CR LF.
std::string ExpandEscapes(std::string_view text);
// Every line (CR LF or "\n" breaks, one more at the end) ends with 20 blanks and CR LF.
std::string IndentLines(std::string_view text);
// Expands the escapes, then ends every line with 20 blanks and CR LF.
std::string WrapMessage(std::string_view text);

// A box's text put together from message parts, whose escapes are expanded, and literal
// parts (a path, a name) kept as written, so that a folder such as "C:\new" stays one line.
class BoxText {
public:
    BoxText& message(std::string_view text);
    BoxText& literal(std::string_view text);
    // The text with the message parts expanded.
    const std::string& expanded() const { return expanded_; }

private:
    std::string expanded_;
};
// The message with its escapes expanded and each "%s" replaced, in order, by the next
// argument as written (a "%s" with no argument left is dropped).
BoxText formatBoxText(std::string_view message, std::initializer_list<std::string_view> arguments);

// A box with style | task-modal, top-most, set-foreground; owner none: the desktop.
// Waits 100 ms pumping messages afterwards; returns the answer.
// The boxes taking a BoxText show it as put together, without a further expansion.
int ShowMessageBox(ui::Form* owner, const std::string& caption, const std::string& text,
                   unsigned style);
int ShowMessageBox(ui::Form* owner, const std::string& caption, const BoxText& text,
                   unsigned style);
// "Error" box with the error icon.
void ShowErrorBox(ui::Form* owner, const std::string& text);
void ShowErrorBox(ui::Form* owner, const BoxText& text);
// Application-level boxes, owned by the main window, followed by one round of processing.
void ErrorMessage(const std::string& text);
void ErrorMessage(const BoxText& text);
// Error box with the given caption; right-aligned right-to-left for charsets 177 and 178.
void CaptionMessage(const std::string& caption, const std::string& text, int charset);
void CaptionMessage(const std::string& caption, const BoxText& text, int charset);
void AttentionMessage(const std::string& text);
// "Confirm" box of the given style: true for OK or Yes.
bool ConfirmMessage(const std::string& text, unsigned style);
bool AskYesNo(const std::string& text);
bool AskOkCancel(const std::string& text);

// Handles one pending message; false when none was pending.
bool PumpMessage();
// Pumps messages until more than `ms` milliseconds have passed.
void WaitPumping(std::uint32_t ms);
// The same as one step of a wait for the user (until a window is closed): false when no
// user can act any more (a UI script with no action left), so the wait must end.
bool waitPumpingForUser(std::uint32_t ms);
// Handles every pending message.
void ProcessMessages();
// Processes messages until more than `ms` milliseconds have passed.
void WaitProcessing(std::uint32_t ms);

} // namespace kv::installer
