/*
 * Starts the opener program as a child process for each allowed link and keeps its pid. Finished
 * children are collected without waiting, on the next Open and in the destructor, so a slow opener
 * does not hold up the caller.
 */
#include "engine/platform/services/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

DesktopUrlOpener::~DesktopUrlOpener() { ReapFinished(); }

bool DesktopUrlOpener::Open(const std::string& url) {
    ReapFinished();
    // Checked here as well as in OpenURL, because Open can be called directly.
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: refused to open '" + url + "'");
        return false;
    }
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
    if (rc != 0) {
        Log::Warning("UrlOpener: cannot start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

// The opener exits on its own once it has passed the link on; collect it so no zombie stays.
void DesktopUrlOpener::ReapFinished() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t pid) {
                                       int status = 0;
                                       // waitpid gives 0 while the child runs, its pid once
                                       // collected and -1 on an error; only 0 keeps the entry.
                                       return waitpid(pid, &status, WNOHANG) != 0;
                                   }),
                    children_.end());
}

}  // namespace engine
