/*
 * Shows the installer's message boxes through the application object and keeps its windows
 * responsive around them. Box text is built as a BoxText, where message parts get their escapes
 * expanded and literal parts are kept as written. The application-level boxes pad every line with
 * wrapExpanded and are owned by the main form only once it is loaded, then process pending
 * messages. ShowMessageBox pads with indentExpanded, adds task-modal, top-most and set-foreground,
 * and then pumps for 100 ms. The wait helpers forward to the application's message loop.
 */
#include "installer/common/messages.h"

#include "platform/ui/application.h"

namespace kv::installer {
namespace {

const std::string kBlanks(20, ' ');

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains the searched
    // text, such as blanks plus CR LF for CR LF, is not replaced again.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

bool rightToLeftCharset(int charset) {
    return charset == 177 || charset == 178;
}

// Every line of a text whose escapes are expanded ends with 20 blanks and CR LF.
std::string wrapExpanded(const std::string& s) {
    std::string out, line;
    bool any = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair, a lone CR or a lone LF each end one line. For example, "a\r\nb" gives
            // "a", 20 blanks, CR LF, then "b", 20 blanks, CR LF.
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += line + kBlanks + "\r\n";
            line.clear();
            any = false;
        } else {
            line += c;
            any = true;
        }
    }
    // A trailing break adds no further empty line, and an empty text gives an empty result.
    if (any) out += line + kBlanks + "\r\n";
    return out;
}

// IndentLines of a text whose escapes are expanded: only its CR LF break lines.
std::string indentExpanded(const std::string& text) {
    // The added CR LF pads the last line too, while a lone LF stays inside its line. An empty text
    // becomes 20 blanks and CR LF.
    std::string s = text + "\r\n";
    replaceAll(s, "\r\n", kBlanks + "\r\n");
    return s;
}

int applicationBox(const std::string& caption, const BoxText& text, unsigned style) {
    auto& a = ui::app();
    // Before the main form is loaded the box has no owner rather than an unloaded window.
    ui::Form* owner = a.mainForm() && a.mainForm()->loaded() ? a.mainForm() : nullptr;
    int answer = a.messageBox(ui::MessageBoxRequest{
        owner, caption, "\r\n\r\n" + wrapExpanded(text.expanded()) + "\r\n", style});
    ProcessMessages();
    return answer;
}

int applicationBox(const std::string& caption, const std::string& text, unsigned style) {
    return applicationBox(caption, BoxText().message(text), style);
}

} // namespace

BoxText& BoxText::message(std::string_view text) {
    expanded_ += ExpandEscapes(text);
    return *this;
}

BoxText& BoxText::literal(std::string_view text) {
    expanded_ += text;
    return *this;
}

BoxText formatBoxText(std::string_view message, std::initializer_list<std::string_view> arguments) {
    BoxText text;
    auto next = arguments.begin();
    for (;;) {
        const std::size_t at = message.find("%s");
        // At the end, at is npos and substr takes the rest of the message. For example, "Copy %s
        // to %s?" with "C:\\a" and "D:\\b" gives message "Copy ", literal "C:\\a", message " to ",
        // literal "D:\\b", message "?". Extra arguments are ignored.
        text.message(message.substr(0, at));
        if (at == std::string_view::npos) break;
        if (next != arguments.end()) text.literal(*next++);
        message.remove_prefix(at + 2);
    }
    return text;
}

std::string ExpandEscapes(std::string_view text) {
    std::string s(text);
    // The two-character escape "\\n" is replaced first, before the tab and paragraph escapes.
    replaceAll(s, "\\n", "\r\n");
    replaceAll(s, "\\t", "\t");
    replaceAll(s, "<p>", "\r\n");
    replaceAll(s, "<P>", "\r\n");
    return s;
}

std::string IndentLines(std::string_view text) {
    std::string s(text);
    s += "\\n";
    // Real CR LF breaks are first turned into the "\\n" escape, so both forms, and the one
    // appended, each end exactly one padded line. Tabs and paragraph marks are not expanded here.
    replaceAll(s, "\r\n", "\\n");
    replaceAll(s, "\\n", kBlanks + "\r\n");
    return s;
}

std::string WrapMessage(std::string_view text) {
    return wrapExpanded(ExpandEscapes(text));
}

int ShowMessageBox(ui::Form* owner, const std::string& caption, const BoxText& text,
                   unsigned style) {
    int answer = ui::app().messageBox(
        ui::MessageBoxRequest{owner, caption, "\r\n\r\n" + indentExpanded(text.expanded()) + "\r\n",
                              style | ui::mb::TaskModal | ui::mb::TopMost | ui::mb::SetForeground});
    WaitPumping(100);
    return answer;
}

int ShowMessageBox(ui::Form* owner, const std::string& caption, const std::string& text,
                   unsigned style) {
    return ShowMessageBox(owner, caption, BoxText().message(text), style);
}

void ShowErrorBox(ui::Form* owner, const BoxText& text) {
    ShowMessageBox(owner, "Error", text, ui::mb::IconError);
}

void ShowErrorBox(ui::Form* owner, const std::string& text) {
    ShowErrorBox(owner, BoxText().message(text));
}

void ErrorMessage(const BoxText& text) {
    applicationBox("Error", text, ui::mb::IconError);
}

void ErrorMessage(const std::string& text) {
    ErrorMessage(BoxText().message(text));
}

void CaptionMessage(const std::string& caption, const BoxText& text, int charset) {
    unsigned style = ui::mb::IconError;
    if (rightToLeftCharset(charset)) style |= ui::mb::Right | ui::mb::RtlReading;
    applicationBox(caption, text, style);
}

void CaptionMessage(const std::string& caption, const std::string& text, int charset) {
    CaptionMessage(caption, BoxText().message(text), charset);
}

void AttentionMessage(const std::string& text) {
    applicationBox("Attention", text, ui::mb::IconExclamation);
}

bool ConfirmMessage(const std::string& text, unsigned style) {
    int answer = applicationBox("Confirm", text, style);
    return answer == ui::id::Ok || answer == ui::id::Yes;
}

bool AskYesNo(const std::string& text) {
    return applicationBox("Confirm", text, ui::mb::YesNo | ui::mb::IconQuestion) == ui::id::Yes;
}

bool AskOkCancel(const std::string& text) {
    return applicationBox("Confirm", text, ui::mb::OkCancel | ui::mb::IconQuestion) == ui::id::Ok;
}

bool PumpMessage() {
    return ui::app().pumpMessage();
}

void WaitPumping(std::uint32_t ms) {
    ui::app().waitPumping(ms);
}

bool waitPumpingForUser(std::uint32_t ms) {
    return ui::app().waitForUser(ms);
}

void ProcessMessages() {
    ui::app().processMessages();
}

void WaitProcessing(std::uint32_t ms) {
    // Tick-count differences, so a wrap of the tick count neither ends nor stalls the wait.
    auto& a = ui::app();
    const std::uint32_t start = a.tickCount();
    // The unsigned subtraction stays correct across a wrap. With start 0xFFFFFFF0 and ms 100, a
    // tick count of 0x50 gives a difference of 96, so the wait goes on. The idle deadline start +
    // ms + 1 wraps the same way, and the loop also ends as soon as idleUntil returns false.
    while (a.tickCount() - start <= ms) {
        a.processMessages();
        if (a.tickCount() - start <= ms && !a.idleUntil(start + ms + 1)) break;
    }
}

} // namespace kv::installer
