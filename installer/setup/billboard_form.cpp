/*
 * Shows a list of files as billboard pages, one text or picture at a time, stepped by a timer. The
 * steps alternate between loading the next file into loaded_ and showing it. A show step starts a
 * TSetImageThread whose worker posts arrangeImage, with a copy of the page, back to the
 * application thread, and Form_Paint then draws the gradient and any wrapped text. The shared
 * alive_ flag, cleared by stopThreads on unload and on destruction, turns hand-overs that arrive
 * later into no-ops.
 */
#include "installer/setup/billboard_form.h"

#include "installer/common/shared_windows.h"
#include "installer/setup/background_layout.h"
#include "installer/setup/setup_state.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/text/ansi.h"
#include "platform/ui/application.h"
#include "platform/ui/design.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <system_error>

namespace kv::installer {
namespace {

// The largest window a page makes, a side (its gradient is drawn row by row).
constexpr int kMaxSize = 1000000;

// Compares the name's last four characters with ".txt" without regard to case; a name of exactly
// ".txt" counts.
bool isTextFile(const std::string& path) {
    const std::string name = fs::fileNamePart(path);
    return name.size() >= 4 && text::equalsNoCase(name.substr(name.size() - 4), ".txt");
}

} // namespace

TSetImageThread::TSetImageThread(std::function<void()> layout) {
    // The application of this thread, which outlives the window that joins the worker.
    ui::Application& application = ui::app();
    // The call is announced before the worker exists, so the application expects the post that
    // either the worker or the catch branch makes.
    application.expectThreadCall();
    // Held by a shared pointer, so the function is still intact for the catch branch to move if
    // creating the thread throws.
    auto call = std::make_shared<std::function<void()>>(std::move(layout));
    try {
        thread_ =
            std::thread([&application, call] { application.postFromThread(std::move(*call)); });
    } catch (const std::system_error&) {
        // No thread to be had: handed over from here, so the announced call still comes and
        // the page still shows.
        application.postFromThread(std::move(*call));
    }
}

TSetImageThread::~TSetImageThread() {
    if (thread_.joinable()) thread_.join();
}

TBillboardForm::TBillboardForm(BillboardSettings settings, std::vector<std::string> files)
    : ui::Form("BillboardForm", ui::Units::Pixels), settings_(std::move(settings)),
      files_(std::move(files)) {
    using namespace ui;
    // Made off screen; the first page places it.
    applyDesign({
        {.widget = this, .geometry = {-10000, -10000, 300, 200}},
        {.widget = &PageImage, .state = kHidden},
        {.widget = &CloseButton, .caption = "Close", .geometry = {0, 0, 75, 25}},
        {.widget = &StepTimer, .state = kDisabled},
    });
    setBorderStyle(settings_.framed ? BorderStyle::FixedDialog : BorderStyle::None);
    Font bold = CloseButton.font();
    bold.bold = true;
    CloseButton.setFont(bold);

    onActivate = [this] { Form_Activate(); };
    onPaint = [this] { Form_Paint(); };
    onUnload = [this](int&) { Form_Unload(); };
    CloseButton.onClick = [this] { CloseButton_Click(); };
    StepTimer.onTimer = [this] { StepTimer_Timer(); };
}

TBillboardForm::~TBillboardForm() {
    stopThreads();
}

void TBillboardForm::Form_Activate() {
    if (firstShowDone_) return;
    firstShowDone_ = true;
    // Steps of 500 ms, worked out wide: a step time beyond the timer's range waits the longest.
    const long long interval = static_cast<long long>(settings_.stepTime) * 500;
    // For example, stepTime 6 gives 3000 ms, and a negative step time becomes 0.
    StepTimer.setInterval(
        static_cast<int>(std::clamp<long long>(interval, 0, std::numeric_limits<int>::max())));
    setBackColor(settings_.top);
    running_ = true;
    // Two calls run one load step and one show step at once, so the first page comes up without
    // waiting for the timer.
    showNext();
    showNext();
}

void TBillboardForm::StepTimer_Timer() {
    // Paused while the exit question is open.
    if (setupState().exitQuestionOpen) return;
    showNext();
}

void TBillboardForm::showNext() {
    // A load step leaves index_ alone, and the next show step shows that same file and advances,
    // so each page stays for two intervals (6 s at 3000 ms).
    if (loadPhase_) {
        if (index_ < files_.size()) LoadText(files_[index_]);
    } else {
        if (index_ < files_.size()) {
            // The earlier steps' threads have handed over and ended: joined at once. A
            // hand-over runs only while the window lives.
            threads_.clear();
            std::weak_ptr<bool> alive = alive_;
            // The page is captured by value, so a later load step that changes loaded_ cannot
            // reach an arrangement still in flight; the weak pointer fails once the form is
            // destroyed.
            threads_.push_back(std::make_unique<TSetImageThread>([this, alive, page = loaded_] {
                if (auto on = alive.lock(); on && *on) arrangeImage(page);
            }));
        } else {
            StepTimer.setEnabled(false);
            running_ = false;
        }
        ++index_;
    }
    loadPhase_ = !loadPhase_;
    if (running_) {
        // Disabling and then re-enabling restarts the countdown, so each step waits a full
        // interval from now.
        StepTimer.setEnabled(false);
        StepTimer.setEnabled(true);
    }
}

void TBillboardForm::LoadText(const std::string& path) {
    loaded_ = BillboardPage{};
    // A .txt file is never tried as a picture; any other file that cannot be read or decoded
    // becomes the not-found text page.
    if (isTextFile(path)) {
        loaded_.text = readTextPage(path, settings_.charset);
        return;
    }
    const std::optional<std::string> bytes = fs::readFile(path);
    std::optional<ui::Picture> picture;
    if (bytes) picture = ui::decodePicture(*bytes, path);
    if (picture) {
        loaded_.isPicture = true;
        loaded_.picture = *picture;
        return;
    }
    loaded_.text = readTextPage("", settings_.charset); // the "File Not Found!" page
}

void TBillboardForm::arrangeImage(const BillboardPage& page) {
    const int m = settings_.margin;
    const ui::Picture& pic = page.picture;
    int w = settings_.clientWidth, h = settings_.clientHeight;
    ui::Rect picRect{(w - pic.width) / 2, (h - pic.height) / 2, pic.width, pic.height};
    if (settings_.sizeToPicture && page.isPicture) {
        // A picture's size is what its file says: held within the largest window.
        auto around = [m](int size) {
            // The 2LL keeps the sum from overflowing int: a 400x300 picture with margin 10 gives a
            // 420x320 window with the picture at (10,10).
            return static_cast<int>(std::min<long long>(size + 2LL * m, kMaxSize));
        };
        w = around(pic.width);
        h = around(pic.height);
        picRect = {m, m, pic.width, pic.height};
    }
    const bool sizeChanged = w != width() || h != height();
    // Shrunk first, placed with the size it is about to take, then sized.
    if (w < width() || h < height()) resize(std::min(w, width()), std::min(h, height()));
    const ui::Rect area = ui::app().workArea();
    PlaceForm(*this, settings_.placement, area.height - h, m, area.top + settings_.dy,
              area.left + settings_.dx, area.width - w);
    resize(w, h);
    if (page.isPicture) {
        lines_.clear();
        PageImage.setPicture(pic);
        PageImage.setTransparent(settings_.transparent);
        PageImage.setGeometry(picRect);
        PageImage.setVisible(true);
    } else {
        lines_ = page.text.lines;
        pageCharset_ = page.text.charset;
        PageImage.setVisible(false);
        // Wrapping waits for paint, where text can be measured against the window's final width.
        wrapPending_ = true;
    }
    // The close button stays 8 pixels from the bottom-right corner and is never pushed past the
    // top-left.
    CloseButton.move(std::max(0, w - CloseButton.width() - 8),
                     std::max(0, h - CloseButton.height() - 8));
    if (sizeChanged || !page.isPicture) refresh();
}

void TBillboardForm::Form_Paint() {
    // Without a gradient the bottom colour equals the top, so every row gets the same colour.
    GradientFill(surface(), {0, 0, width(), height()}, settings_.top,
                 settings_.gradient ? settings_.bottom : settings_.top, height());
    if (PageImage.visible() || lines_.empty()) return;
    const int m = settings_.margin;
    ui::Font font;
    font.name = settings_.fontName;
    font.size = settings_.fontSize;
    font.charset = pageCharset_;
    applyFontStyle(font, settings_.fontStyle);
    ui::Font big = font;
    big.size = font.size * 2;
    ui::Backend& backend = ui::app().backend();
    if (wrapPending_) {
        // Marked lines are measured with the double-size font; the result replaces lines_, so each
        // text page is wrapped only once.
        lines_ = WrapLines(lines_, width() - 2 * m, [&](std::string_view text, bool large) {
            return backend.measureText(text, large ? big : font).width;
        });
        wrapPending_ = false;
    }
    const bool rtl = isRightToLeftCharset(pageCharset_);
    int y = m;
    for (const std::string& line : lines_) {
        const bool large = !line.empty() && line.front() == kBigMarker;
        const std::string text = large ? line.substr(1) : line;
        const ui::Font& f = large ? big : font;
        surface().text(ui::TextOp{.x = rtl ? width() - m : m,
                                  .y = y,
                                  .text = text,
                                  .font = f,
                                  .color = settings_.fontColor,
                                  .transparent = true,
                                  .rightAligned = rtl,
                                  .rightToLeft = rtl});
        // An empty line is measured as a blank, so it still moves y down by a line's height.
        y += backend.measureText(text.empty() ? " " : text, f).height;
    }
}

void TBillboardForm::CloseButton_Click() {
    running_ = false;
    StepTimer.setEnabled(false);
    close();
}

void TBillboardForm::Form_Unload() {
    running_ = false;
    StepTimer.setEnabled(false);
    // Stopping here means no arrangement runs after unload; the destructor's later call finds no
    // threads to join.
    stopThreads();
}

void TBillboardForm::stopThreads() {
    *alive_ = false;
    threads_.clear();
}

} // namespace kv::installer
