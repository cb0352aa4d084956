#include "tovpath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tovmem.h"
#include "tovstring.h"

int TOVPath::ToHost(const TOVString& path, char* out, int outSize) {
    if (!out || outSize <= 1) return 0;
    out[0] = 0;
    // A zero unit inside the path would cut it short and name another file.
    const unsigned short* u = path.Text();
    for (int i = 0; i < path.GetLength(); ++i)
        if (u[i] == 0) return 0;
    path.ToUtf8(out, outSize);
    int n = (int)std::strlen(out);
    // ToUtf8 cuts what does not fit; a cut path must not name another file.
    if (n >= outSize - 4 && path.GetLength() > 0) return 0;
    for (char* p = out; *p; ++p)
        if (*p == '\\') *p = '/';
    return 1;
}

int TOVPath::IsSafeRelative(const TOVString& path) {
    int n = path.GetLength();
    if (n == 0) return 0;
    const unsigned short* u = path.Text();
    if (u[0] == '\\' || u[0] == '/') return 0;
    for (int i = 0; i < n; ++i) {
        if (u[i] == ':' || u[i] < 0x20) return 0; // drives, schemes, control units
    }
    // No element may be "..".
    int start = 0;
    for (int i = 0; i <= n; ++i) {
        if (i == n || u[i] == '\\' || u[i] == '/') {
            if (i - start == 2 && u[start] == '.' && u[start + 1] == '.') return 0;
            start = i + 1;
        }
    }
    return 1;
}

int TOVPath::MakeParentDirs(const char* hostPath) {
    char buf[kMaxPath];
    if (!hostPath || std::strlen(hostPath) >= sizeof buf) return 0;
    std::strcpy(buf, hostPath);
    for (char* p = buf + 1; *p; ++p) {
        if (*p != '/') continue;
        *p = 0;
        if (mkdir(buf, 0755) != 0 && errno != EEXIST) return 0;
        *p = '/';
    }
    return 1;
}

namespace {
// The folder and the name of a host path; the folder is "." for a bare name.
void SplitHostPath(const char* hostPath, std::string* folder, std::string* name) {
    const char* slash = std::strrchr(hostPath, '/');
    if (!slash) {
        *folder = ".";
        *name = hostPath;
        return;
    }
    *folder = slash == hostPath ? std::string("/") : std::string(hostPath, (size_t)(slash - hostPath));
    *name = slash + 1;
}

// The rename is only lasting once the folder's entry is on the disk too.
void SyncFolder(const char* hostPath) {
    std::string folder, name;
    SplitHostPath(hostPath, &folder, &name);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The process id of "<name>.tmp<digits>", or -1 when entry is not one of name's temporary files.
long TemporaryOwner(const std::string& name, const char* entry) {
    const std::string prefix = name + ".tmp";
    if (std::strncmp(entry, prefix.c_str(), prefix.size()) != 0) return -1;
    const char* digits = entry + prefix.size();
    if (!*digits) return -1;
    long long pid = 0;
    for (const char* d = digits; *d; ++d) {
        if (*d < '0' || *d > '9') return -1;
        pid = pid * 10 + (*d - '0');
        if (pid > 0x7FFFFFFF) return -1; // no process id of ours
    }
    return (long)pid;
}
} // namespace

int TOVPath::RemoveStaleTemporaries(const char* hostPath) {
    if (!hostPath || !*hostPath) return 0;
    std::string folder, name;
    SplitHostPath(hostPath, &folder, &name);
    if (name.empty()) return 0;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    const long self = (long)getpid();
    while (dirent* e = readdir(dir)) {
        const long pid = TemporaryOwner(name, e->d_name);
        if (pid < 0) continue;
        // Another running process may be writing its own right now.
        const bool stale = pid == self || pid == 0 || (kill((pid_t)pid, 0) != 0 && errno == ESRCH);
        if (!stale) continue;
        const std::string path = folder + "/" + e->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

int TOVPath::WriteFileAtomically(const char* hostPath, const void* bytes, int size) {
    char tmp[kMaxPath + 16];
    if (!hostPath || std::snprintf(tmp, sizeof tmp, "%s.tmp%d", hostPath, (int)getpid()) >= (int)sizeof tmp)
        return -1;
    MakeParentDirs(hostPath);
    std::FILE* f = std::fopen(tmp, "wb");
    if (!f) return -1;
    bool ok = size <= 0 || std::fwrite(bytes, 1, (size_t)size, f) == (size_t)size;
    ok = (std::fflush(f) == 0) && ok;
    ok = (fsync(fileno(f)) == 0 || errno == EINVAL) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(tmp, hostPath) != 0) {
        std::remove(tmp);
        return -1;
    }
    SyncFolder(hostPath);
    return 0;
}

int TOVPath::ReadFile(const char* hostPath, unsigned char** bytes, int* size) {
    *bytes = nullptr;
    *size = 0;
    if (!hostPath) return -1;
    struct stat st;
    if (stat(hostPath, &st) != 0) return errno == ENOENT || errno == ENOTDIR ? -1 : -2;
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxFileSize) return -2;
    std::FILE* f = std::fopen(hostPath, "rb");
    if (!f) return -2;
    int want = (int)st.st_size;
    unsigned char* block = static_cast<unsigned char*>(TOVMem::Alloc(want > 0 ? want : 1));
    if (!block) {
        std::fclose(f);
        return -2;
    }
    // The file may change under us: read what is there, at most the size we planned for.
    size_t got = std::fread(block, 1, (size_t)want, f);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        TOVMem::Free(block);
        return -2;
    }
    *bytes = block;
    *size = (int)got;
    return 0;
}
