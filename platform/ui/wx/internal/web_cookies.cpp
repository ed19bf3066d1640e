#include "platform/ui/wx/internal/web_cookies.h"

#include "platform/ui/control_host.h"

#include <wx/weakref.h>
#include <wx/webview.h>

#include <webkit2/webkit2.h>

#include <deque>
#include <memory>
#include <vector>

namespace kv::ui::wx::internal {
namespace {

// The end of one step: told once, by the engine's answer or by the time limit, whichever
// comes first; an answer after the limit is dropped.
struct StepEnd {
    bool told = false;
    std::function<void()> next;
    void tell() {
        if (told) return;
        told = true;
        next();
    }
};
using Step = std::function<void(std::shared_ptr<StepEnd>)>;

// How long a step may wait for the engine's answer before the next one runs.
constexpr guint kStepLimitMs = 3000;

// One web context's cookie jar: its steps (reading it back, filling it) run one at a time,
// each started when the one before has answered, so a read never crosses a fill.
struct Jar {
    WebKitCookieManager* manager = nullptr;
    WebKitWebsiteDataManager* siteData = nullptr;
    std::vector<WebCookie> known; // the jar as last read or filled
    std::deque<Step> steps;
    bool running = false;
    bool readWaiting = false; // a read for a change is among the steps
};

// The jars of the web contexts met so far (one, the toolkit's default context, in practice).
std::vector<std::unique_ptr<Jar>>& jars() {
    static std::vector<std::unique_ptr<Jar>> all;
    return all;
}

void runNext(Jar& jar) {
    if (jar.running || jar.steps.empty()) return;
    jar.running = true;
    Step step = std::move(jar.steps.front());
    jar.steps.pop_front();
    auto end = std::make_shared<StepEnd>();
    end->next = [&jar] {
        jar.running = false;
        runNext(jar);
    };
    // The time limit holds the end until it has passed.
    g_timeout_add(
        kStepLimitMs,
        [](gpointer data) -> gboolean {
            std::unique_ptr<std::shared_ptr<StepEnd>> held(
                static_cast<std::shared_ptr<StepEnd>*>(data));
            (*held)->tell();
            return G_SOURCE_REMOVE;
        },
        new std::shared_ptr<StepEnd>(end));
    step(end);
}

void addStep(Jar& jar, Step step) {
    jar.steps.push_back(std::move(step));
    runNext(jar);
}

WebCookie fromSoup(SoupCookie* c) {
    WebCookie out;
    out.domain = soup_cookie_get_domain(c) ? soup_cookie_get_domain(c) : "";
    out.path = soup_cookie_get_path(c) ? soup_cookie_get_path(c) : "/";
    out.name = soup_cookie_get_name(c) ? soup_cookie_get_name(c) : "";
    out.value = soup_cookie_get_value(c) ? soup_cookie_get_value(c) : "";
    out.secure = soup_cookie_get_secure(c) != 0;
    if (SoupDate* expires = soup_cookie_get_expires(c))
        out.expires = static_cast<std::int64_t>(soup_date_to_time_t(expires));
    return out;
}

// A new cookie of the toolkit's kind; the domain's leading dot makes it one for the hosts
// below it too.
SoupCookie* toSoup(const WebCookie& c) {
    SoupCookie* out = soup_cookie_new(c.name.c_str(), c.value.c_str(), c.domain.c_str(),
                                      c.path.empty() ? "/" : c.path.c_str(), -1);
    soup_cookie_set_secure(out, c.secure);
    if (c.expires > 0) {
        SoupDate* date = soup_date_new_from_time_t(static_cast<time_t>(c.expires));
        soup_cookie_set_expires(out, date);
        soup_date_free(date);
    }
    return out;
}

bool sameKey(const WebCookie& a, const WebCookie& b) {
    return a.domain == b.domain && a.path == b.path && a.name == b.name;
}

// Hands the host what the pages changed since the jar was last read or filled: new and
// changed cookies are kept, those gone (an expiry that has passed) dropped.
void handBack(Jar& jar, const std::vector<WebCookie>& now) {
    ControlHost& host = controlHost();
    for (const WebCookie& c : now) {
        bool same = false;
        for (const WebCookie& old : jar.known)
            same = same || old == c;
        if (!same) host.keepPageCookie(c);
    }
    for (const WebCookie& old : jar.known) {
        bool kept = false;
        for (const WebCookie& c : now)
            kept = kept || sameKey(old, c);
        if (!kept) host.dropPageCookie(old);
    }
    jar.known = now;
}

// Reads the jar back and hands the host the changes.
void readStep(Jar& jar, std::shared_ptr<StepEnd> end) {
    jar.readWaiting = false;
    struct Call {
        Jar* jar;
        std::shared_ptr<StepEnd> end;
    };
    webkit_cookie_manager_get_all_cookies(
        jar.manager, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Call> call(static_cast<Call*>(data));
            GError* error = nullptr;
            GList* list = webkit_cookie_manager_get_all_cookies_finish(
                WEBKIT_COOKIE_MANAGER(source), result, &error);
            if (error) {
                g_error_free(error); // the jar could not be read: nothing to hand back
            } else if (call->end->told) {
                g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
            } else {
                std::vector<WebCookie> now;
                for (GList* item = list; item; item = item->next)
                    now.push_back(fromSoup(static_cast<SoupCookie*>(item->data)));
                g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
                handBack(*call->jar, now);
            }
            call->end->tell();
        },
        new Call{&jar, std::move(end)});
}

struct FillCall {
    Jar* jar;
    std::vector<WebCookie> cookies;
    std::shared_ptr<StepEnd> end;
};

// The engine's answer to a fill: the jar holds the cookies put there.
void filled(FillCall* fill, bool done) {
    std::unique_ptr<FillCall> call(fill);
    if (call->end->told) return;
    if (done) call->jar->known = std::move(call->cookies);
    call->end->tell();
}

// Puts the host's cookies in the jar's place (nothing to do when it holds them already).
void fillStep(Jar& jar, std::shared_ptr<StepEnd> end) {
    std::vector<WebCookie> cookies = controlHost().pageCookies();
    if (cookies == jar.known) {
        end->tell();
        return;
    }
    auto* call = new FillCall{&jar, std::move(cookies), std::move(end)};
    // The engine leaves a replacement by no cookies at all unanswered: the jar is cleared.
    if (call->cookies.empty()) {
        webkit_website_data_manager_clear(
            jar.siteData, WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                GError* error = nullptr;
                const bool done = webkit_website_data_manager_clear_finish(
                    WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error);
                if (error) g_error_free(error);
                filled(static_cast<FillCall*>(data), done);
            },
            call);
        return;
    }
    GList* list = nullptr;
    for (const WebCookie& c : call->cookies)
        list = g_list_prepend(list, toSoup(c));
    list = g_list_reverse(list);
    webkit_cookie_manager_replace_cookies(
        jar.manager, list, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            const bool done = webkit_cookie_manager_replace_cookies_finish(
                WEBKIT_COOKIE_MANAGER(source), result, &error);
            if (error) g_error_free(error);
            filled(static_cast<FillCall*>(data), done);
        },
        call);
    g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
}

// The jar of the view's web context, watched for the pages' changes from the first use.
Jar* jarOf(wxWindow* window) {
    auto* view = dynamic_cast<wxWebView*>(window);
    if (!view || !view->GetNativeBackend()) return nullptr;
    auto* native = static_cast<GObject*>(view->GetNativeBackend());
    if (!WEBKIT_IS_WEB_VIEW(native)) return nullptr;
    WebKitWebContext* context = webkit_web_view_get_context(WEBKIT_WEB_VIEW(native));
    WebKitCookieManager* manager =
        context ? webkit_web_context_get_cookie_manager(context) : nullptr;
    WebKitWebsiteDataManager* siteData =
        context ? webkit_web_context_get_website_data_manager(context) : nullptr;
    if (!manager || !siteData) return nullptr;
    for (const auto& jar : jars())
        if (jar->manager == manager) return jar.get();
    auto added = std::make_unique<Jar>();
    added->manager = manager;
    added->siteData = siteData;
    g_signal_connect(
        manager, "changed", G_CALLBACK(+[](WebKitCookieManager*, gpointer data) {
            auto* jar = static_cast<Jar*>(data);
            if (jar->readWaiting) return;
            jar->readWaiting = true;
            addStep(*jar, [jar](std::shared_ptr<StepEnd> end) { readStep(*jar, std::move(end)); });
        }),
        added.get());
    jars().push_back(std::move(added));
    return jars().back().get();
}

} // namespace

void withPageCookies(wxWindow* view, std::function<void()> show) {
    Jar* jar = jarOf(view);
    if (!jar) {
        show();
        return;
    }
    addStep(*jar, [jar](std::shared_ptr<StepEnd> end) { readStep(*jar, std::move(end)); });
    addStep(*jar, [jar](std::shared_ptr<StepEnd> end) { fillStep(*jar, std::move(end)); });
    wxWeakRef<wxWindow> alive(view);
    addStep(*jar, [alive, show = std::move(show)](std::shared_ptr<StepEnd> end) {
        if (alive) show();
        end->tell();
    });
}

} // namespace kv::ui::wx::internal
