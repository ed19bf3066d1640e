/*
 * Asks a yes/no question in an ownerless message box, with the text framed by blank lines and
 * mirrored for right-to-left charsets. It returns true only when the answer is Yes.
 */
#include "installer/uninstall/confirm_uninstall.h"

#include "installer/common/messages.h"
#include "installer/common/shared_windows.h"
#include "platform/ui/application.h"

namespace kv::installer::uninstall {

bool ConfirmUninstall(const std::string& caption, const std::string& text, int charset) {
    unsigned style = ui::mb::YesNo | ui::mb::IconQuestion;
    if (isRightToLeftCharset(charset)) style |= ui::mb::Right | ui::mb::RtlReading;
    const int answer = ui::app().messageBox(
        ui::MessageBoxRequest{nullptr, caption, ExpandEscapes("\\n\\n" + text + "\\n\\n"), style});
    PumpMessage();
    return answer == ui::id::Yes;
}

} // namespace kv::installer::uninstall
