// Test helpers that make a save impossible to write for a while, the way a player's machine
// can: a read-only file, a read-only folder, a full disk. Each undoes itself when it goes.
// Running as root, permission bits stop nothing, so root uses the immutable file flag, a
// read-only bind mount and a small tmpfs instead; a helper that cannot do its work says so
// through ok() and the test skips.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>  // FS_IOC_GETFLAGS / FS_IOC_SETFLAGS, FS_IMMUTABLE_FL
#include <sys/ioctl.h> // ioctl for the file flags
#include <sys/mount.h> // mount, umount2
#include <sys/stat.h>
#include <unistd.h>

namespace holdout::test {

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

// The file cannot be written, renamed or deleted (as root: immutable; otherwise mode 0400 in a
// folder of mode 0555, so it can neither be replaced).
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(std::string path) : path_(std::move(path)) {
        if (runningAsRoot()) {
            ok_ = setImmutable(true);
        } else {
            struct stat st {};
            ::stat(path_.c_str(), &st);
            mode_ = st.st_mode & 07777;
            ok_ = ::chmod(path_.c_str(), S_IRUSR) == 0;
        }
    }
    ~ReadOnlyFile() { release(); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool ok() const { return ok_; }
    void release() {
        if (!ok_) return;
        if (runningAsRoot())
            setImmutable(false);
        else
            ::chmod(path_.c_str(), mode_);
        ok_ = false;
    }

private:
    bool setImmutable(bool on) {
        int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    std::string path_;
    mode_t mode_ = 0600;
    bool ok_ = false;
};

// Nothing can be created, renamed or removed in the folder (as root: a read-only bind mount of
// it onto itself, which also makes its files read-only; otherwise mode 0555).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
        if (runningAsRoot()) {
            mounted_ = ::mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) == 0;
            ok_ = mounted_ && ::mount(nullptr, path_.c_str(), nullptr,
                                      MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        } else {
            ok_ = ::chmod(path_.c_str(), S_IRUSR | S_IXUSR) == 0;
        }
    }
    ~ReadOnlyFolder() { release(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return ok_; }
    void release() {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
        else if (ok_)
            ::chmod(path_.c_str(), S_IRWXU);
        mounted_ = ok_ = false;
    }

private:
    std::string path_;
    bool mounted_ = false;
    bool ok_ = false;
};

// A small disk mounted at an empty folder (root only). fill() takes every free block, free()
// gives them back; files put there before fill() stay readable.
class SmallDisk {
public:
    explicit SmallDisk(std::string path, const char* size = "1m") : path_(std::move(path)) {
        std::filesystem::create_directories(path_);
        std::string options = std::string("size=") + size;
        ok_ = runningAsRoot() && ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (ok_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return ok_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void fill() {
        std::ofstream out(file(".filler"), std::ios::binary);
        std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    void free() {
        std::error_code ec;
        std::filesystem::remove(file(".filler"), ec);
    }

private:
    std::string path_;
    bool ok_ = false;
};

} // namespace holdout::test
