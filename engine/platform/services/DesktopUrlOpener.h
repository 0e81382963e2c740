#pragma once
// Hands links to the desktop's opener (xdg-open), started directly without a shell so the link
// is one argument and never a command line.
#include <vector>

#include <sys/types.h>

#include "engine/platform/services/UrlOpener.h"

namespace engine {

class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~DesktopUrlOpener() override;
    bool Open(const std::string& url) override;

private:
    void ReapFinished();
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace engine
