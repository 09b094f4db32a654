/*
 * Converts many inputs into one folder on several threads. Run first settles every output name and
 * notes which files the inputs are, then the threads take indices from a shared counter until none
 * is left. Names and identities are only read by then; the threads share two atomic counters and
 * the progress line. A failure is counted and does not stop the other inputs.
 */
#include "ZylBatchConversion.h"

#include "ZylFileConversion.h"
#include "ZylOutputCheck.h"
#include "ZylProgressLine.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <thread>

namespace {

// The input's file name without the endings of a VRML file.
std::string BaseName(const std::string &input) {
    if (ZylIsStandardStream(input)) return "stdin";
    std::string name = std::filesystem::path(input).filename().string();
    // Comes before the other endings, so that "model.wrl.gz" loses both: first "model.wrl", then
    // "model".
    if (ZylOutputCheck::HasSuffix(name, ".gz")) name.resize(name.size() - 3);
    for (const std::string suffix : {".wrl", ".vrml", ".wrz"})
        if (ZylOutputCheck::HasSuffix(name, suffix)) {
            name.resize(name.size() - suffix.size());
            break;
        }
    return name.empty() || name == "." || name == ".." ? "scene" : name;
}

}  // namespace

std::vector<std::string> ZylBatchConversion::OutputNames() const {
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (const std::string &input : inputs) {
        const std::string base = BaseName(input);
        std::string name = base + format->suffix;
        // insert fails for a name already given, and the number grows until one is free. Inputs
        // a.wrl, b/a.wrl and a-2.wrl give a, a-2 and, a-2 being taken, a-2-2.
        for (int n = 2; !taken.insert(name).second; ++n)
            name = base + "-" + std::to_string(n) + format->suffix;
        names.push_back(name);
    }
    return names;
}

int ZylBatchConversion::Run() const {
    const std::vector<std::string> names = OutputNames();
    // Which input each existing file is, so that no output replaces one.
    std::map<ZylOutputCheck::Identity, std::string> inputFiles;
    for (const std::string &input : inputs) {
        const ZylOutputCheck::Identity identity = ZylOutputCheck::Of(input);
        if (identity.known && !ZylIsStandardStream(input)) inputFiles.emplace(identity, input);
    }

    ZylProgressLine progress(inputs.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> failed{0};
    auto work = [&] {
        // fetch_add hands each index to one thread only; a thread stops when its index is past the
        // end.
        for (std::size_t i; (i = next.fetch_add(1)) < inputs.size();) {
            progress.Started(inputs[i]);
            const std::string output = (std::filesystem::path(folder) / names[i]).string();
            ZylFileConversion::Outcome outcome;
            const auto other = inputFiles.find(ZylOutputCheck(output).OutputIdentity());
            // Catches an output that is some other input, which another thread may be reading. The
            // same input is let through here and left to the conversion's own check.
            if (other != inputFiles.end() && other->second != inputs[i]) {
                outcome.report = "zylvrml convert: " + output + ": the output is " + other->second +
                                 ", another input; nothing written\n";
            } else {
                ZylFileConversion conversion;
                conversion.input = inputs[i];
                conversion.output = output;
                conversion.format = format;
                conversion.options = &options;
                conversion.maxNodes = maxNodes;
                conversion.standardInput = standardInput;
                outcome = conversion.Run();
            }
            if (!outcome.converted) ++failed;
            if (!outcome.report.empty()) progress.Print(stderr, outcome.report);
            progress.Finished(!outcome.converted);
        }
    };
    const std::size_t threads =
        static_cast<std::size_t>(std::min<long long>(jobs, static_cast<long long>(inputs.size())));
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too: 4 jobs make 3 workers, and if no thread
    // can be started the run still completes.
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error &) {
            break;  // no more threads to be had: the ones running share the work
        }
    }
    work();
    // The workers use this function's local variables by reference, so they must end before it
    // goes on.
    for (std::thread &worker : workers) worker.join();
    progress.Clear();

    const std::size_t failures = failed.load();
    std::printf("%zu of %zu files converted into %s", inputs.size() - failures, inputs.size(),
                folder.c_str());
    if (failures) std::printf(", %zu failed", failures);
    std::printf("\n");
    std::fflush(stdout);
    return failures ? 1 : 0;
}
