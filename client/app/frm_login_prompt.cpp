// frmLogin as the session's login dialog.

#include "client/app/frm_login.h"
#include "client/app/session.h"

#include "platform/ui/application.h"

namespace kv::app {

// Returns to the plain login: the security-code group is hidden and the instructions shown. A
// prefilled user id makes Form_Paint focus the password box.
void frmLogin::startLogin(const std::string& userId) {
    wb1.setVisible(false);
    txtToken.setVisible(false);
    inst.setVisible(true);
    inst2.setVisible(true);
    lblSecurityCode.setVisible(false);
    txtUserName.setText(userId);
}

// The reverse swap, with the code picture loaded before it shows.
void frmLogin::askSecurityCode(const std::string& imageUrl) {
    wb1Navigate(imageUrl);
    wb1.setVisible(true);
    txtToken.setVisible(true);
    inst.setVisible(false);
    inst2.setVisible(false);
    lblSecurityCode.setVisible(true);
}

bool frmLogin::askCredentials() {
    // Reset before the modal show, so a Cancel returns false even after an earlier accepted login.
    LoginSucceeded = false;
    show(kv::ui::ShowMode::Modal, kv::ui::app().mainForm());
    return LoginSucceeded;
}

std::string frmLogin::userId() const {
    return txtUserName.text();
}

std::string frmLogin::password() const {
    return txtPassword.text();
}

std::string frmLogin::securityCode() const {
    return txtToken.text();
}

kv::service::CredentialsPrompt& loginDialog() {
    // The application's frmLogin, serving as the session's prompt.
    return kv::ui::app().form<frmLogin>();
}

} // namespace kv::app
