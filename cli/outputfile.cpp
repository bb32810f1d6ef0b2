/*
 * Writes a file under a temporary name beside its target and renames it over the target only in
 * commit(), so a failed write leaves the target as it was. The constructor opens the partial file,
 * write() remembers the first error without reporting it, and commit() reports whatever went
 * wrong. An object destroyed without a successful commit removes its partial file. A non-empty
 * partial_ means there is still such a file to remove.
 */
#include "cli/outputfile.h"

#include "cli/errortext.h"
#include "cli/system.h"
#include "cli/terminaltext.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

namespace talvirance::cli {
namespace {

namespace fs = std::filesystem;

// Going through u8string makes the path read the bytes as UTF-8 whatever the system's narrow
// encoding.
fs::path pathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A name of its own beside `target`: the target's name with a mark of what it is and six
// random letters, or, for a name so long that the system could refuse it so lengthened, a
// short name of the tool's.
std::string partialName(const std::string& target, std::mt19937& random) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix = ".partiel-";
    for (int i = 0; i < 6; ++i)
        suffix += kLetters[random() % (sizeof kLetters - 1)];
    const fs::path path = pathOf(target);
    // The size is in bytes, not characters. The suffix adds 15, so a name of 200 bytes becomes
    // 215, while one of 201 gets the short name in the same directory.
    if (utf8Of(path.filename()).size() > 200)
        return utf8Of(path.parent_path() / pathOf(".talvirance" + suffix));
    return target + suffix;
}

} // namespace

OutputFile::OutputFile(std::string target)
    : target_(std::move(target)) {
    std::mt19937 random(std::random_device{}());
    int error = EEXIST;
    // Another name is tried only when the one drawn already exists, at most 100 times; any other
    // error ends the loop at once. Starting from EEXIST lets the first attempt run.
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        partial_ = partialName(target_, random);
        fd_ = os::createRemovedOnInterrupt(partial_);
        error = fd_ < 0 ? errno : 0;
    }
    if (fd_ < 0) {
        // The last name tried may belong to a file that was already there; left set, it would make
        // the destructor delete that file.
        partial_.clear();
        openError_ =
            "le fichier " + cli::quoted(target_) + " ne peut pas être créé : " + errorText(error);
    }
}

OutputFile::~OutputFile() {
    discard();
}

void OutputFile::write(std::string_view bytes) {
    // One call may write less than asked: 4 bytes of 10 leave 6 for the next turn. An interrupted
    // call is tried again, and after any other error this and later calls write nothing more.
    while (fd_ >= 0 && writeError_ == 0 && !bytes.empty()) {
        const long long written = os::writeSome(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno != EINTR)
                writeError_ = errno;
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::optional<std::string> OutputFile::commit() {
    if (fd_ < 0)
        return openError_;
    os::closeFile(fd_);
    // Marks the descriptor as closed, so that discard() on the failure paths below does not close
    // it a second time.
    fd_ = -1;
    if (writeError_ != 0) {
        discard();
        return "le fichier " + cli::quoted(target_) + " n'a pas pu être écrit jusqu'au bout (" +
               errorText(writeError_) + ") : rien n'a été enregistré";
    }
    std::error_code renamed;
    fs::rename(pathOf(partial_), pathOf(target_), renamed);
    if (renamed) {
        discard();
        // Only a generic category value is an errno that errorText() can be given; other
        // categories supply their own text.
        return "le fichier " + cli::quoted(target_) + " ne peut pas être remplacé : " +
               (renamed.category() == std::generic_category() ? errorText(renamed.value())
                                                              : renamed.message());
    }
    os::keepOnInterrupt();
    // The partial name no longer exists after the rename, and clearing it turns the destructor's
    // discard() into a no-op.
    partial_.clear();
    return std::nullopt;
}

// Can be called again without effect, since the first call clears partial_. A failed removal is
// ignored.
void OutputFile::discard() {
    if (partial_.empty())
        return;
    if (fd_ >= 0)
        os::closeFile(fd_);
    fd_ = -1;
    os::keepOnInterrupt();
    std::error_code ignored;
    fs::remove(pathOf(partial_), ignored);
    partial_.clear();
}

} // namespace talvirance::cli
