#pragma once
// A branch of a Git repository as upload target (upload mode 2), for the hosts that serve
// a branch as a web site. The Git work is done by libgit2; no git program is started.
//
// connect() keeps a private bare clone of the repository in the user's cache folder
// (~/.cache/Brevora/git/<one folder per repository and branch>) and fetches the branch
// into it; a branch the repository does not have yet is begun as an orphan (a first
// commit without parents). The uploader's files then go into the tree of the branch's
// last commit, below the chosen folder (the root when none is chosen): a sent file
// replaces what is at its place, a removed file leaves; everything else in the
// repository (other folders, a "CNAME" or ".nojekyll" file) stays as it is. When
// publishing at the root, an empty ".nojekyll" is added if there is none, so that the
// host serves every file as it is. complete() makes one commit, "Publish N pages from
// DOCUMENT", only when the tree differs from the branch's, and pushes it. When the push
// is refused because the branch moved on meanwhile, the branch is fetched again, the
// same files are put onto its new last commit, and the push is tried once more.
//
// Repositories: "ssh://[user@]host[:port]/path", "[user@]host:path" (as ssh reads it),
// "https://[user@]host/path", "file:///path" or a local path. An address that holds a
// password is refused: the password (an HTTPS token) comes from the password store.
//
// Security as for SFTP (SftpClient.h): the SSH host key is checked against
// ~/.ssh/known_hosts and the named known-hosts file (a changed or revoked key is
// refused; a new one is trusted and added only when the question says yes); the login
// is by the key file, else the keys of the SSH agent, else the user's default keys in
// ~/.ssh; an HTTPS server's certificate must be valid, and the token is sent only over
// HTTPS. Neither a passphrase nor a token is ever written into the clone, its
// configuration, a URL or any text this target reports.
//
// Like git's index, the clone remembers the blob of every file sent by the file's size,
// times and inode (FileStampCache.h), so that an unchanged file is not read again.
//
// Note: libgit2 1.5 cannot fetch shallowly, so the first upload fetches the branch's
// whole history (later ones only what is new). With libgit2 1.7 or newer the first
// fetch takes the last commit only.
#include "publish/SftpClient.h"
#include "publish/UploadTarget.h"

#include <memory>
#include <string>

namespace brevora {

struct GitUploadOptions {
    std::string url;
    std::string branch = "gh-pages";
    std::string folder; // inside the repository; empty: the root
    std::string authorName, authorEmail;
    std::string documentName; // named in the commit message
    int pageCount = 0;        // the site's pages, named in the commit message
    std::string keyFile;      // SSH: log in with this private key
    std::string keyPassphrase;
    std::string knownHostsFile; // host keys to trust besides ~/.ssh/known_hosts
    std::string token;          // HTTPS: the password or access token
    std::string cacheFolder;    // where the clones are kept; empty: ~/.cache/Brevora/git
    SftpClient::HostKeyQuestion question; // asked for a new host key; without one it is refused
};

// A person as Git names the author of a commit.
struct GitIdentity {
    std::string name, email;
};

// The user's identity from the Git configuration (user.name, user.email in
// ~/.gitconfig and the system's configuration); empty parts when none is set.
GitIdentity userGitIdentity();
// "Name <e-mail>" <-> its parts.
GitIdentity parseGitAuthor(const std::string& author);
std::string formatGitAuthor(const GitIdentity& identity);

// The password-store entry of a repository's HTTPS token: the server name "git:" + the
// repository's address, with an empty login name.
std::string gitTokenEntry(const std::string& url);

// The texts an upload to a Git repository shows when it fails.
UploadFailureTexts gitUploadFailureTexts();

class GitUploadTarget final : public UploadTarget {
public:
    explicit GitUploadTarget(GitUploadOptions options);
    ~GitUploadTarget() override;

    void setInformationHandler(InformationHandler handler) override;
    bool connect() override;
    bool fetch(const std::string& relative, const std::string& localFile) override;
    bool remove(const std::string& relative) override;
    bool makeFolder(const std::string& relative) override;
    bool send(const std::string& localFile, const std::string& relative) override;
    bool complete() override;
    void close() override;
    std::string lastInformation() const override;
    std::string placeOf(const std::string& relative) const override;
    UploadFailureTexts failureTexts() const override { return gitUploadFailureTexts(); }

    // After complete(): whether a commit was made (false when nothing changed), and its id.
    bool committed() const;
    std::string commitId() const;
    // The private clone's folder for the options' repository and branch.
    std::string cloneFolder() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace brevora
