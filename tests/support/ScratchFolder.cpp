/*
 * Gives tests a scratch folder made by the constructor and removed by the destructor, with
 * byte-exact file helpers. The members build paths under root_ and pass them to free functions
 * that also work on paths elsewhere. Writing throws on failure, while listing and reading report
 * failure through their results.
 */
#include "support/ScratchFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace tasquelo::test {

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tasquelo-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and root_ is copied from
    // it only after success.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a scratch folder");
    root_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // A test may have left a folder without write or search permission.
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
}

std::string ScratchFolder::Write(const std::string& name, std::string_view bytes) const
{
    const std::string path = Path(name);
    WriteBytes(path, bytes);
    return path;
}

std::vector<std::string> ScratchFolder::Entries() const
{
    return EntriesOf(root_);
}

bool ScratchFolder::PermissionBitsAreIgnored() const
{
    const std::string probe = Write(".probe", "x");
    ::chmod(probe.c_str(), 0444);
    // With mode 0444 this open succeeds only where permission bits are not enforced. The probe is
    // unlinked afterwards, so it does not show up in Entries.
    const int fd = ::open(probe.c_str(), O_WRONLY);
    if (fd >= 0)
        ::close(fd);
    ::unlink(probe.c_str());
    return fd >= 0;
}

std::vector<std::string> EntriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened sets error before the first pass, giving an empty list.
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
        names.push_back(entry->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void WriteBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream failed, so this one check covers both as well as
    // the flush.
    if (!file.flush())
        throw std::runtime_error("cannot write test file " + path);
}

std::optional<std::string> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace tasquelo::test
