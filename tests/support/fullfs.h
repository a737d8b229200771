// Writes that fail, made for real in the native tree: a child process with a
// file-size limit, a small file system that is full, and a child killed while
// it writes. The library under test sees the failures that a full disk, a
// quota or a crash give, with nothing imitated.
#pragma once

#ifndef _WIN32

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

// Runs body in a child process whose files may not grow past limit bytes;
// writes past it fail (EFBIG) instead of ending the process. Returns body's
// result (0 to 255), or -1 when the child did not end normally. Everything
// the body checks must go into that result: the child's test assertions do
// not reach the parent.
inline int RunWithFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small;
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = limit;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(254);
    const int result = body();
    std::fflush(nullptr);
    _exit(result & 0xFF);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts body in a child process and kills it (SIGKILL) after delay
// nanoseconds, or lets it end when it ends first. Returns whether the child
// was killed.
inline bool RunAndKillAfter(long long delay, const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    body();
    _exit(0);
  }
  timespec wait = {(time_t)(delay / 1000000000), (long)(delay % 1000000000)};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
  const bool killed = kill(child, SIGKILL) == 0;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return killed && WIFSIGNALED(status);
}

// A small memory file system mounted on a fresh folder inside parent, and
// unmounted with the folder when it goes. Mounting needs the privilege to
// mount; without it Mounted() is false and the test skips.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& parent, size_t bytes) : m_path(parent + "/small-fs") {
    if (mkdir(m_path.c_str(), 0700) != 0) return;
    const std::string options = "size=" + std::to_string(bytes);
    m_mounted = mount("tmpfs", m_path.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!m_mounted) rmdir(m_path.c_str());
  }
  ~SmallFileSystem() {
    if (!m_mounted) return;
    if (umount(m_path.c_str()) != 0) umount2(m_path.c_str(), MNT_DETACH);
    rmdir(m_path.c_str());
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return m_mounted; }
  const std::string& Path() const { return m_path; }
  std::string Join(const std::string& name) const { return m_path + "/" + name; }

  bool Store(const std::string& name, const std::string& content) const {
    FILE* file = std::fopen(Join(name).c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    return std::fclose(file) == 0 && written;
  }
  // The file's bytes, or "<missing>".
  std::string Load(const std::string& name) const {
    FILE* file = std::fopen(Join(name).c_str(), "rb");
    if (!file) return "<missing>";
    std::string content;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) content.append(block, got);
    std::fclose(file);
    return content;
  }

  // Takes every free block with one file; true when the file system is full.
  bool Fill() const {
    const int fd = open(Join("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    static const char block[4096] = {0};
    while (write(fd, block, sizeof block) > 0) {
    }
    const bool full = errno == ENOSPC;
    close(fd);
    return full;
  }

 private:
  std::string m_path;
  bool m_mounted = false;
};

#endif
