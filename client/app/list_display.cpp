/*
 * Turns "textdump" and "history" reply lines into list rows. fetchAuctionList chooses the sort and
 * the group field for the folder and grouping, then sends the request. fillAuctionList splits each
 * tab-separated line and takes the first line as column titles. It then drops paid or received
 * rows as the filters say, writes numeric sort keys into hidden fields 10 to 13, and inserts a
 * total row wherever the group value changes plus one at the end. A process-wide DisplayState
 * holds the saved-sort flag, the just-refreshed flag and whether the row-colour hook is set;
 * resetListDisplay clears it.
 */
#include "client/app/list_display.h"

#include "client/app/internal/reset.h"
#include "client/app/list_state.h"
#include "client/app/session.h"
#include "client/app/setting_conversions.h"
#include "client/app/settings_store.h"
#include "platform/text/ansi.h"
#include "platform/ui/application.h"
#include "platform/ui/list_view.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace kv::app {
namespace {

struct DisplayState {
    bool sortSettingsLoaded = false;
    bool listJustRefreshed = false;
    bool hooked = false; // the row colours are hooked into the main list
};

DisplayState& state() {
    // A function-local static gives one copy for the process, built on first use.
    static DisplayState s;
    return s;
}

// A data line needs this many fields because the fill reads up to field 15, the status.
constexpr std::size_t kFieldCount = 16;
constexpr kv::ui::Color kRed = 255;

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    for (std::string_view field : text::splitAt(line, '\t'))
        fields.emplace_back(field);
    return fields;
}

// The leading number of a text ("." as decimal point), 0 when there is none.
double leadingNumber(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    // Only a sign, a point or a digit may start the number, so strtod never reads named values
    // such as "inf" or "nan". The isfinite check below catches a signed "-inf" or an overflowing
    // value. Examples: " 12.50 USD" gives 12.5, and "USD 12" gives 0.
    if (*begin != '-' && *begin != '+' && *begin != '.' && (*begin < '0' || *begin > '9')) return 0;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    return end == begin || !std::isfinite(v) ? 0 : v;
}

// Field 0's "tag|text": the part before the first bar is the tag; without a bar the whole
// field is the text.
void splitKey(const std::string& field, std::string& tag, std::string& text) {
    // Only the first bar splits: "a|b|c" gives tag "a" and text "b|c".
    const std::size_t bar = field.find('|');
    if (bar == std::string::npos) {
        tag.clear();
        text = field;
    } else {
        tag = field.substr(0, bar);
        text = field.substr(bar + 1);
    }
}

int statusIcon(const std::string& status) {
    // Only the status texts "1", "2", "3" and "5" get a non-zero icon number; any other text,
    // including "0" or an empty field, gives 0.
    if (status == "1") return 9;
    if (status == "2") return 15;
    if (status == "3") return 16;
    if (status == "5") return 17;
    return 0;
}

struct ColumnRule {
    int minWidth;
    kv::ui::Alignment alignment;
};

// Columns 1 to 20 (fields 0 to 19); a minimum width of 0 hides the column.
std::array<ColumnRule, 20> columnRules(bool grouped) {
    using kv::ui::Alignment;
    std::array<ColumnRule, 20> r{};
    r[0] = {1600, Alignment::Left};
    r[1] = {1700, Alignment::Left};
    r[2] = {850, Alignment::Right};
    // Grouping raises this column's minimum width from 850 to 1100.
    r[3] = {grouped ? 1100 : 850, Alignment::Right};
    for (int i : {4, 5, 6})
        r[i] = {1000, Alignment::Left};
    for (int i : {7, 8, 9})
        r[i] = {700, Alignment::Left};
    for (int i : {10, 11, 12, 13})
        r[i] = {0, Alignment::Left};
    r[14] = {1400, Alignment::Left};
    for (int i : {15, 16, 17, 18, 19})
        r[i] = {0, Alignment::Left};
    return r;
}

void layColumns(kv::ui::ListView& list, bool grouped) {
    const auto rules = columnRules(grouped);
    // The loop stops at the shorter of the 20 rules and the list's columns, so a reply with fewer
    // titles lays out only those columns.
    for (int i = 0; i < static_cast<int>(rules.size()) && i < list.columnCount(); ++i) {
        if (rules[i].minWidth == 0) {
            list.setColumnWidth(i, 0);
            continue;
        }
        // A column that is already at width 0 stays hidden; it is neither auto-sized nor aligned.
        if (list.column(i).width == 0) continue;
        list.autoSizeColumn(i);
        // Auto-size first, then raise to the rule's minimum, so a shown column is never narrower
        // than its rule.
        if (list.column(i).width < rules[i].minWidth) list.setColumnWidth(i, rules[i].minWidth);
        // Column 0 keeps its own alignment; only the other columns get the rule's alignment.
        if (i != 0) list.setColumnAlignment(i, rules[i].alignment);
    }
}

// Rewrites a data line's hidden sort-key fields from the shown numbers; true when the price
// (amount, field 3's leading number) is above the maximum bid (drawn red).
bool setSortKeys(std::vector<std::string>& f, double amount) {
    for (std::size_t cell : {10, 11}) {
        // Fields 10 and 11 are rewritten in place only when they hold a number; other text stays
        // as it is.
        if (const auto v = toNumber(f[cell])) f[cell] = sortKeyText(*v);
    }
    // Fields 12 and 13 take their keys from the shown numbers in fields 2 and 3, so sorting on the
    // hidden columns orders rows by value and not by text.
    if (const auto v = toNumber(f[2])) f[12] = sortKeyText(*v);
    if (const auto v = toNumber(f[3])) f[13] = sortKeyText(*v);
    // For example, field 3 "25.00" against field 2 "20" gives true. A field 2 with no leading
    // number reads as 0, so any positive price counts as over it.
    return amount > leadingNumber(f[2]);
}

} // namespace

std::string sortKeyText(double value) {
    char buf[400]; // the longest double in fixed notation with two decimals fits
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude)) {
        // Infinity and NaN are formatted with snprintf and a minimum width of 15 instead of going
        // through to_chars.
        std::snprintf(buf, sizeof buf, "%s%015.2f", value < 0 ? "-" : "", magnitude);
        return buf;
    }
    // to_chars rounds like printf's "%.2f" and is several times faster; the list fill
    // writes four keys per row.
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 2);
    // The key is padded to 15 characters: twelve integer digits, the point and two decimals. For
    // example, 3.5 gives "3.50", which is four characters, then eleven zeros are added to make
    // "000000000003.50"; -3.5 gives "-000000000003.50".
    const auto digits = static_cast<std::size_t>(r.ptr - buf);
    std::string out = value < 0 ? "-" : "";
    if (digits < 15) out.append(15 - digits, '0');
    out.append(buf, digits);
    return out;
}

AuctionListReply fetchAuctionList(std::int16_t& status, std::int16_t& groupBy) {
    // A -1 is replaced with the current value and written back through the reference, so the
    // caller learns which folder and grouping were used.
    if (status == -1) status = currentStatus();
    if (groupBy == -1) groupBy = currentGroupBy();

    kv::protocol::Hash args;
    args.Add("status_id", static_cast<std::int64_t>(status));
    AuctionListReply reply;
    if (groupBy == 1) {
        args.Add("sort", "seller");
        // groupField is the field fillAuctionList compares to find group boundaries. The request
        // sorts by the same value, which keeps a group's rows next to each other for that check.
        reply.groupField = 4;
        reply.groupTitle = "Seller";
    } else if (groupBy == 2) {
        args.Add("sort", "bidgroup_name");
        reply.groupField = 14;
        reply.groupTitle = "Bid Group";
    } else {
        args.Add("sort", "auction_id");
    }
    // The folder becomes current before the request is sent, whether or not a reply arrives.
    setCurrentStatus(status);
    // noResponse is filled through the pointer passed with the request.
    reply.lines = security().queryKestrovaneMulti("textdump", args, &reply.noResponse);
    return reply;
}

void applySavedSortOnce(kv::ui::ListView& list) {
    if (state().sortSettingsLoaded) return;
    const std::string key = getSetting("SortKey", "");
    // The stored key is applied only when it is a non-negative integer, and the order below only
    // when it is 0 or 1; anything else leaves the list's own sort as it is.
    if (const auto v = toInteger(key); !key.empty() && v && *v >= 0) list.setSortKey(*v);
    const std::string order = getSetting("SortOrder", "");
    if (const auto v = toInteger(order); !order.empty() && v && (*v == 0 || *v == 1))
        list.setSortOrder(static_cast<kv::ui::SortOrder>(*v));
    // The flag is set even when nothing was stored, so later refreshes keep whatever sort the user
    // has since chosen.
    state().sortSettingsLoaded = true;
}

void fillAuctionList(kv::ui::ListView& list, const std::vector<std::string>& lines, int groupField,
                     const std::string& groupTitle) {
    const bool grouped = groupField != 0;
    // Drawing is switched off and the row-colour hook removed while the rows are rebuilt; both are
    // restored at the end.
    list.setRedraw(false);
    if (state().hooked) {
        list.onDrawRow = nullptr;
        state().hooked = false;
    }
    const int height = list.height();
    // The list is shrunk to a height of 1 during the fill and given back its saved height
    // afterwards.
    list.resize(list.width(), 1);
    // Sorting stays off during the fill so rows keep the reply's order while total rows are
    // inserted between groups.
    list.setSorted(false);

    list.clearColumns();
    list.clear();
    int count = 0; // wide enough for any list
    double sum = 0;
    // previous holds the last group value seen. While it still equals groupTitle (at the start, or
    // after a header whose group field has the same text), no total row is written.
    std::string previous = groupTitle;
    int lineNumber = 0;
    const auto gf = static_cast<std::size_t>(groupField);
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        std::vector<std::string> f = splitTabs(line);
        // lineNumber counts only kept lines, so the first non-empty line is the header, and the
        // field-count and paid/received filters never apply to it.
        const bool header = lineNumber == 0;
        if (!header) {
            // A short line is malformed: it cannot fill the row's cells, so it is left out.
            if (f.size() < kFieldCount) continue;
            // A non-empty field 8 hides the row while paid snipes are not shown; a non-empty field
            // 9 does the same for received snipes.
            if (!f[8].empty() && !showPaid()) continue;
            if (!f[9].empty() && !showReceived()) continue;
        }
        ++lineNumber;
        // A field the line does not have reads as an empty group value. Without grouping, gf is 0
        // and the value is tracked but never used for totals.
        const std::string group = gf < f.size() ? f[gf] : std::string();
        if (header) {
            for (const std::string& title : f)
                list.addColumn(title);
            previous = group;
            continue;
        }
        // For example, with seller values a, a, b: the b row first writes " TOTAL for a" with
        // count 2, then b's sum and count start again from that row.
        if (grouped && previous != groupTitle && group != previous) {
            addGroupTotalRow(list, previous, sum, count);
            sum = 0;
            count = 0;
        }
        // The leading number of field 3 both feeds the totals and is compared with field 2 in
        // setSortKeys.
        const double amount = leadingNumber(f[3]);
        sum += amount;
        ++count;
        previous = group;

        // Status icons appear only in the All folder, where rows of different statuses are listed
        // together.
        const int icon = currentStatus() == folder::All ? statusIcon(f[15]) : 0;
        std::string tag, text;
        splitKey(f[0], tag, text);
        const bool overMax = setSortKeys(f, amount);
        const int row = list.addItem(std::move(text), std::move(tag), icon, icon);
        // Fields 1 onward, the rewritten sort keys included, fill cells 1 onward; the text part of
        // field 0 is the item itself.
        list.setTexts(row, 1, std::span(f).subspan(1));
        if (overMax) list.setCellColor(row, 2, kRed);
    }

    layColumns(list, grouped);
    // The last group's total, or the grand total when the list is not grouped, comes after the
    // loop. With no data rows it still adds a row showing 0.00 and "(0 items)".
    addGroupTotalRow(list, grouped ? previous : std::string(), sum, count);

    if (const int selected = list.selectedIndex(); selected >= 0) list.setSelectedIndex(-1);
    // A grouped list stays unsorted so each total row stays under its group.
    if (!grouped) list.setSorted(true);
    // The total row added above means itemCount is at least 1 here.
    if (list.itemCount() > 0) list.setSelectedIndex(0); // the top row

    list.resize(list.width(), height);
    list.setRedraw(true);
    // The colour hook is set again last, once the rows are final and drawing is back on.
    list.onDrawRow = &listViewWndProc;
    state().hooked = true;
}

void addGroupTotalRow(kv::ui::ListView& list, const std::string& groupValue, double total,
                      int count) {
    const int row = list.addItem("");
    // An empty group value, as in an ungrouped list, gives the plain " TOTAL".
    list.setText(row, 1, groupValue.empty() ? " TOTAL" : " TOTAL for " + groupValue);
    list.setText(row, 2, "");
    char amount[64];
    // The sum is printed with two decimals; for example, 12.5 plus 7.25 shows as "19.75".
    std::snprintf(amount, sizeof amount, "%.2f", total);
    list.setText(row, 3, amount);
    // The text reads "(1 item)" only for one row; any other count, 0 included, reads "(n items)".
    list.setText(row, 4, count == 1 ? "(1 item)" : "(" + std::to_string(count) + " items)");
    for (int cell : {1, 3, 4})
        list.setBold(row, cell, true);
}

void fillHistoryList(kv::ui::ListView& list, const std::vector<std::string>& lines) {
    list.clearColumns();
    list.clear();
    // Unlike the auction list, there is no field-count check and no filter: every non-empty line
    // after the header becomes a row with as many cells as it has fields.
    bool header = true;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        const std::vector<std::string> f = splitTabs(line);
        if (header) {
            for (const std::string& title : f)
                list.addColumn(title);
            header = false;
            continue;
        }
        std::string tag, text;
        splitKey(f[0], tag, text);
        const int row = list.addItem(text, tag);
        for (std::size_t i = 1; i < f.size(); ++i)
            list.setText(row, static_cast<int>(i), f[i]);
    }
    for (int i = 0; i < list.columnCount(); ++i) {
        // Columns at width 0 stay hidden; every other column is fitted to its contents, with no
        // minimum width.
        if (list.column(i).width != 0) list.autoSizeColumn(i);
    }
}

void listViewWndProc(int row, kv::ui::RowColors& colors) {
    colors.text = kv::ui::kBlack;
    // The colour alternates with the parity of the row index.
    colors.background = row % 2 == 0 ? 0x0000FF : 0xFF0000;
}

bool sortSettingsLoaded() {
    return state().sortSettingsLoaded;
}
void setSortSettingsLoaded(bool loaded) {
    state().sortSettingsLoaded = loaded;
}
bool listJustRefreshed() {
    return state().listJustRefreshed;
}
void setListJustRefreshed(bool on) {
    state().listJustRefreshed = on;
}
void internal::resetListDisplay() {
    // Assigning a default DisplayState sets all three flags back to false.
    state() = DisplayState{};
}

} // namespace kv::app
