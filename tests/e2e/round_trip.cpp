/*
 * Shared helpers for round trips of generated packages. A package's setup text and payload are
 * laid into the fixture's setup folder. Its uninstaller runs under a fixed UI script, optionally
 * ended by a kill condition. The probe lines its stage records wrote are checked against the
 * records expected. Seeds come from an environment range or a fixed list, and residue names are
 * gathered from the packages for a residue list to match against.
 */
#include "tests/e2e/round_trip.h"

#include "tests/e2e/log_lines.h"

#include "platform/fs/files.h"
#include "platform/system/known_folders.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace kv::e2e {

void stagePackage(InstallerFixture& fixture, const GeneratedPackage& package) {
    fixture.writeSetupText(package.script, package.ends);
    for (const PayloadFile& file : package.payload)
        fixture.addPayload(file);
}

RunResult runUninstaller(InstallerFixture& fixture, const GeneratedPackage& package,
                         const std::function<bool()>& killWhen) {
    // Quoted so the machine path stays one command word even when it holds spaces.
    const std::string quoted = std::string(1, '"').append(package.uninstaller()).append("\"");
    RunResult r =
        fixture.start(quoted, {.uiScript = "box caption \"Confirm\" answer Yes\n"
                                           "box other answer OK\n"
                                           "idle\n"
                                           "  wait 10000\n"
                                           "  expect MainForm.CloseButton enabled \"true\"\n"
                                           "  click MainForm.CloseButton\n"
                                           "end\n",
                               .endWhen = killWhen});
    // A run ended by the kill condition returns at once, without waiting for the uninstaller and
    // its batch to go.
    if (!r.ended.empty()) return r;
    // The batch runs on after the uninstaller has ended.
    const std::string batch =
        machine::knownFolderPath(machine::KnownFolder::Temp) + "\\_DEL_ME_.BAT";
    // At most 400 waits of 25 ms (10 s). A timeout is not reported; the caller's checks see
    // whatever is left.
    for (int i = 0; i < 400 && (fs::exists(package.uninstaller()) || fs::exists(batch)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return r;
}

std::vector<std::string> readProbe(const GeneratedPackage& package) {
    // A missing probe gives no lines, so every expected record is then reported as not run.
    return readCrLfLines(package.probe).value_or(std::vector<std::string>{});
}

std::vector<std::string> probeFaults(const GeneratedPackage& package,
                                     const std::vector<std::string>& probe) {
    std::vector<std::string> faults;
    std::vector<std::string> expected;
    // Stage indexes 0 to 5 are written as 1 to 6: a record "x" of stage index 2 is expected as "3
    // x".
    for (int stage = 0; stage < 6; ++stage)
        for (const std::string& name : package.stageRecords[stage])
            expected.push_back(std::to_string(stage + 1) + " " + name);
    // Holds the highest stage digit seen so far. After "3 a", a line "2 b" is reported out of
    // order, as is any empty line.
    char last = '1';
    for (const std::string& line : probe) {
        if (line.empty() || line[0] < last) faults.push_back("out of order: " + line);
        if (!line.empty()) last = std::max(last, line[0]);
        // Each match is erased, so a second identical line is reported as not expected.
        const auto at = std::find(expected.begin(), expected.end(), line);
        if (at == expected.end())
            faults.push_back("not expected (or twice): " + line);
        else
            expected.erase(at);
    }
    for (const std::string& line : expected)
        faults.push_back("did not run: " + line);
    return faults;
}

std::vector<std::uint32_t> seedsToRun(const char* variable, std::vector<std::uint32_t> fixed) {
    const char* range = std::getenv(variable);
    if (!range) return fixed;
    // "5-7" gives 5, 6, 7; "9" alone gives 9. A last below the first gives no seeds.
    const auto first = static_cast<std::uint32_t>(std::strtoul(range, nullptr, 10));
    const char* dash = std::strchr(range, '-');
    const auto last =
        dash ? static_cast<std::uint32_t>(std::strtoul(dash + 1, nullptr, 10)) : first;
    std::vector<std::uint32_t> seeds;
    for (std::uint32_t seed = first; seed <= last; ++seed)
        seeds.push_back(seed);
    return seeds;
}

ResidueNames residueNames(const std::vector<GeneratedPackage>& packages,
                          const MachineFolders& folders) {
    ResidueNames names;
    // WINDIR has one entry. The other names get one entry per package, in package order.
    names["WINDIR"] = {folders.windows};
    for (const GeneratedPackage& p : packages) {
        names["COMPANY"].push_back(p.company);
        names["PROGRAM"].push_back(p.program);
        if (p.keepsAppFolder) names["KEPT_APP"].push_back(p.app);
        if (p.keepsCommonFolder) names["KEPT_COMMON"].push_back(p.common);
        for (const std::string& type : p.associationTypes)
            names["TYPE"].push_back(type);
        for (const std::string& file : p.iniFiles)
            names["INI"].push_back(file);
    }
    return names;
}

} // namespace kv::e2e
