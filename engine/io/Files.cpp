/*
 * Wraps whole-file reads, atomic writes and folder operations, and turns their failures into
 * exceptions that name the path. Both read methods go through ReadAll and both write methods
 * through WriteAtomic, while the rest lean on std::filesystem with error codes. The class holds no
 * state, so calls depend on each other only through the disk.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::runtime_error Failure(const std::string& what, const std::string& path, int err = 0) {
    std::string text = what + " " + path;
    if (err) text += ": " + std::string(std::strerror(err));
    return std::runtime_error(text);
}

template <class Container>
Container ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure("cannot read", path, errno);
    Container out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Failure("cannot read", path, errno);
    return out;
}

void WriteAtomic(const std::string& path, const void* data, size_t size) {
    // The process id keeps two processes from sharing a temporary file, and staying in the
    // target's folder keeps the rename within one file system.
    std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw Failure("cannot write", path, errno);
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    int err = 0;
    while (left > 0) {
        // write may take fewer bytes than asked: with 10 left and 4 taken, p moves on by 4 and the
        // loop goes round for 6. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete content.
    if (!err && ::fsync(fd) != 0) err = errno;
    // Closes even after an error so the descriptor is not leaked, and keeps the first error as the
    // one reported.
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        throw Failure("cannot write", path, err);
    }
}

}  // namespace

bool Files::Exists(const std::string& path) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::FolderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string Files::ReadText(const std::string& path) {
    return ReadAll<std::string>(path);
}
std::vector<uint8_t> Files::ReadBytes(const std::string& path) {
    std::string data = ReadAll<std::string>(path);
    return {data.begin(), data.end()};
}

void Files::WriteText(const std::string& path, std::string_view text) {
    WriteAtomic(path, text.data(), text.size());
}
void Files::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteAtomic(path, bytes.data(), bytes.size());
}

void Files::Copy(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::exists(to, ec)) throw Failure("cannot copy onto existing file", to);
    if (!fs::copy_file(from, to, fs::copy_options::none, ec))
        throw std::runtime_error("cannot copy " + from + " to " + to + ": " + ec.message());
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    // A path that does not exist gives false with ec clear, so it is no failure. An empty folder
    // is removed too.
    bool removed = fs::remove(path, ec);
    if (ec) throw std::runtime_error("cannot delete " + path + ": " + ec.message());
    return removed;
}

void Files::CreateFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories also returns false for a folder that already exists, so the outcome is
    // judged by what is there now.
    if (!fs::is_directory(path))
        throw std::runtime_error("cannot create folder " + path + ": " + ec.message());
}

std::vector<std::string> Files::ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
