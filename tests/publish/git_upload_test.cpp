// Uploads to a branch of a Git repository: a bare repository reached by file:// and the
// same over SSH from the tests' own sshd on 127.0.0.1 (see ssh_server.h). The git
// program only sets up and inspects the repositories; the upload itself starts none.
#include "publish/SiteUpload.h"

#include "builder/notation/GeneratedNames.h"
#include "publish/GitUploadTarget.h"
#include "recording_messenger.h"
#include "ssh_server.h"
#include "upload_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace brevora;
using namespace brevora::test;

namespace {

// git with the test's own HOME (no user configuration but the test's).
std::string git(const std::vector<std::string>& args, const std::string& input = {})
{
    QStringList list;
    for (const auto& a : args)
        list << QString::fromStdString(a);
    std::string error;
    const auto out = runTool("git", list, input, &error);
    EXPECT_TRUE(out.has_value()) << error;
    return out.value_or("");
}

std::set<std::string> lines(const std::string& text)
{
    std::set<std::string> out;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (!line.empty())
            out.insert(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

// Progress that runs an action the first time a text holding a marker is shown.
struct ActingProgress : RecordingProgress {
    std::string marker;
    std::function<void()> action;
    void note(std::string_view line1, std::string_view line2) override
    {
        RecordingProgress::note(line1, line2);
        if (action && std::string(line2).find(marker) != std::string::npos) {
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
};

class GitUpload : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(home.file(".ssh"));
        writeFile(home.file(".gitconfig"), "[user]\n\tname = Anna Author\n\temail = anna@example.org\n"
                                           "[init]\n\tdefaultBranch = main\n");
        git({"init", "-q", "--bare", bare()});
    }

    std::string bare() const { return work.file("site.git"); }
    std::string url() const { return "file://" + bare(); }

    void useRepository(UploadSite& s, const std::string& address, const std::string& folder = {})
    {
        s.doc.upload.mode = kUploadGit;
        s.doc.upload.git.url = address;
        s.doc.upload.git.folder = folder;
    }

    UploadReport upload(UploadSite& s, const FtpConnectionOptions& options = {})
    {
        UploadHooks hooks;
        hooks.documentName = "site.bvd";
        hooks.lookupPassword = [](const std::string&, const std::string&) { return std::nullopt; };
        hooks.trustNewHostKey = trust;
        progress.upper.clear();
        progress.lower.clear();
        return uploadSite(s.doc, s.site(), s.layout(), options, progress, ui, hooks);
    }

    std::string head(const std::string& repo, const std::string& branch = "gh-pages")
    {
        return git({"-C", repo, "rev-parse", branch});
    }
    int commits(const std::string& repo) { return std::stoi(git({"-C", repo, "rev-list", "--count", "gh-pages"})); }
    std::set<std::string> treeFiles(const std::string& repo)
    {
        return lines(git({"-C", repo, "ls-tree", "-r", "--name-only", "gh-pages"}));
    }
    std::string fileAt(const std::string& repo, const std::string& path)
    {
        return git({"-C", repo, "cat-file", "blob", "gh-pages:" + path});
    }
    // The files the last commit changed.
    std::set<std::string> lastChange(const std::string& repo)
    {
        return lines(git({"-C", repo, "diff-tree", "-r", "--no-commit-id", "--name-only", "gh-pages~1", "gh-pages"}));
    }

    // Another user's commit on the branch: adds a file through a clone of their own.
    void commitElsewhere(const std::string& address, const std::string& file, const std::string& bytes)
    {
        const std::string other = work.file("other-" + std::to_string(++otherClones));
        git({"clone", "-q", "--branch", "gh-pages", address, other});
        writeFile(other + "/" + file, bytes);
        git({"-C", other, "add", file});
        git({"-C", other, "commit", "-q", "-m", "Add " + file});
        git({"-C", other, "push", "-q", "origin", "gh-pages"});
    }

    // Every file of the built site is in the branch's tree with the same bytes, below
    // the folder; the tree holds nothing else but `others`.
    void expectSiteInTree(const UploadSite& s, const std::string& repo, const std::string& folder,
                          std::set<std::string> others)
    {
        for (const auto& [path, local] : expectedUpload(s)) {
            const std::string inRepo = folder.empty() ? path : folder + "/" + path;
            others.insert(inRepo);
            EXPECT_EQ(fileAt(repo, inRepo), readFile(local)) << inRepo;
        }
        EXPECT_EQ(treeFiles(repo), others);
    }

    TempDir home;
    TempDir work;
    EnvVar homeVar{"HOME", home.path()};
    EnvVar cacheVar{"XDG_CACHE_HOME", home.file("cache")};
    EnvVar configVar{"XDG_CONFIG_HOME", home.file("config")};
    EnvVar agentVar{"SSH_AUTH_SOCK", std::nullopt};
    EnvVar systemConfig{"GIT_CONFIG_NOSYSTEM", std::string("1")};
    RecordingMessenger ui;
    ActingProgress progress;
    SftpClient::HostKeyQuestion trust; // none: a new host key is refused
    int otherClones = 0;
};

TEST_F(GitUpload, FirstUploadBeginsTheBranchThenEachUploadCommitsExactlyWhatChanged)
{
    FullSite s(1);
    s.build();
    useRepository(s, url());

    const UploadReport first = upload(s);
    ASSERT_EQ(first.outcome, UploadOutcome::Uploaded) << first.message;
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(first.pagesSent, 3);
    expectSiteInTree(s, bare(), "", {".nojekyll"});
    EXPECT_EQ(fileAt(bare(), ".nojekyll"), "");
    EXPECT_EQ(commits(bare()), 1); // an orphan branch: no parent
    EXPECT_EQ(git({"-C", bare(), "log", "-1", "--format=%s|%an <%ae>", "gh-pages"}),
              "Publish 3 pages from site.bvd|Anna Author <anna@example.org>\n");
    EXPECT_TRUE(progress.said("this upload begins it"));
    for (const PageHeaderList* p : s.doc.pages)
        EXPECT_FALSE(p->changed) << p->fileName;
    // The private clone keeps no address and no secret in its configuration.
    const std::string clones = home.file("cache/Brevora/git");
    ASSERT_TRUE(fs::is_directory(clones));
    for (const auto& e : fs::directory_iterator(clones))
        EXPECT_EQ(readFile(e.path().string() + "/config").find("url"), std::string::npos);

    // One page changed: the commit changes that page's file and nothing else.
    s.build();
    writeFile(s.site() + "about.html", "<html>about, changed</html>");
    const UploadReport second = upload(s);
    ASSERT_EQ(second.outcome, UploadOutcome::Uploaded) << second.message;
    EXPECT_EQ(commits(bare()), 2);
    EXPECT_EQ(lastChange(bare()), (std::set<std::string>{"about.html"}));
    EXPECT_EQ(fileAt(bare(), "about.html"), "<html>about, changed</html>");

    // Nothing changed: no commit.
    s.build();
    writeFile(s.site() + "about.html", "<html>about, changed</html>");
    const std::string before = head(bare());
    const UploadReport third = upload(s);
    ASSERT_EQ(third.outcome, UploadOutcome::Uploaded) << third.message;
    EXPECT_EQ(head(bare()), before);
    EXPECT_TRUE(progress.said("no commit was made"));

    // A deleted page's files leave the branch; the rest stays.
    const std::set<std::string> gone{"news/page.html", "paper.jpg",
                                     "news/Resources/" + renderedPictureName(2, s.newsPicture->objID, kExportJPEG),
                                     textPictureName(2, s.newsPicture->objID + 1, kExportJPEG)};
    s.removePage(s.news);
    s.about->pageNumber = 2;
    s.build();
    const UploadReport fourth = upload(s);
    ASSERT_EQ(fourth.outcome, UploadOutcome::Uploaded) << fourth.message;
    EXPECT_EQ(std::set<std::string>(fourth.deleted.begin(), fourth.deleted.end()), gone);
    std::set<std::string> changed = gone;
    changed.insert({"about.html", "_r-siteinfo"}); // the about page is rebuilt by s.build()
    EXPECT_EQ(lastChange(bare()), changed);
    expectSiteInTree(s, bare(), "", {".nojekyll"});
    EXPECT_EQ(git({"-C", bare(), "log", "-1", "--format=%s", "gh-pages"}), "Publish 2 pages from site.bvd\n");
}

TEST_F(GitUpload, AnExistingBranchKeepsWhatTheSiteDoesNotOwn)
{
    // The branch holds a CNAME file, a folder of its own and its own .nojekyll.
    git({"init", "-q", work.file("seed")});
    fs::create_directories(work.file("seed/blog"));
    writeFile(work.file("seed/CNAME"), "www.example.org\n");
    writeFile(work.file("seed/blog/post.html"), "<p>post</p>");
    writeFile(work.file("seed/.nojekyll"), "kept as it is\n");
    git({"-C", work.file("seed"), "add", "-A"});
    git({"-C", work.file("seed"), "commit", "-q", "-m", "Seed"});
    git({"-C", work.file("seed"), "push", "-q", bare(), "HEAD:refs/heads/gh-pages"});
    std::string seeded = head(bare());
    seeded.pop_back(); // the line end

    struct Case {
        const char* name;
        std::string folder;
        std::string inRepo;
    };
    const Case cases[] = {{"root", "", ""}, {"folder", "/site/v1/", "site/v1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        git({"-C", bare(), "update-ref", "refs/heads/gh-pages", seeded});
        UploadSite s;
        s.addPage("index.html");
        PageHeaderList* extra = s.addPage("extra.html");
        s.build();
        useRepository(s, url(), c.folder);
        ASSERT_EQ(upload(s).outcome, UploadOutcome::Uploaded) << ui.messages.size();
        EXPECT_EQ(commits(bare()), 2);
        EXPECT_EQ(git({"-C", bare(), "rev-parse", "gh-pages~1"}), seeded + "\n");
        const std::set<std::string> owned{"CNAME", "blog/post.html", ".nojekyll"};
        expectSiteInTree(s, bare(), c.inRepo, owned);
        EXPECT_EQ(fileAt(bare(), ".nojekyll"), "kept as it is\n");

        s.removePage(extra);
        s.build();
        ASSERT_EQ(upload(s).outcome, UploadOutcome::Uploaded);
        expectSiteInTree(s, bare(), c.inRepo, owned);
        EXPECT_EQ(fileAt(bare(), "CNAME"), "www.example.org\n");
    }
}

TEST_F(GitUpload, ABranchThatMovedOnIsFetchedAndThePushSucceeds)
{
    UploadSite s;
    s.addPage("index.html");
    PageHeaderList* about = s.addPage("about.html");
    s.build();
    useRepository(s, url());
    ASSERT_EQ(upload(s).outcome, UploadOutcome::Uploaded);

    // Before the upload: someone else's commit is simply fetched.
    commitElsewhere(url(), "before.txt", "one");
    about->fileName = "about-us.html";
    s.build();
    ASSERT_EQ(upload(s).outcome, UploadOutcome::Uploaded) << (ui.messages.empty() ? "" : ui.messages[0].text);
    EXPECT_EQ(commits(bare()), 3);

    // During the upload, after the fetch and before the push: the push finds the
    // branch moved on, fetches it again and publishes onto it.
    progress.marker = "Pushing";
    progress.action = [this] { commitElsewhere(url(), "during.txt", "two"); };
    writeFile(s.site() + "index.html", "<html>new index</html>");
    s.build();
    writeFile(s.site() + "index.html", "<html>new index</html>");
    const UploadReport report = upload(s);
    ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << (ui.messages.empty() ? "" : ui.messages[0].text);
    EXPECT_FALSE(progress.action);
    EXPECT_TRUE(progress.said("moved on meanwhile"));
    EXPECT_EQ(commits(bare()), 5);
    EXPECT_EQ(git({"-C", bare(), "log", "-1", "--format=%s", "gh-pages~1"}), "Add during.txt\n");
    EXPECT_EQ(fileAt(bare(), "during.txt"), "two");
    EXPECT_EQ(fileAt(bare(), "before.txt"), "one");
    EXPECT_EQ(fileAt(bare(), "index.html"), "<html>new index</html>");
    EXPECT_EQ(lastChange(bare()), (std::set<std::string>{"index.html"}));
}

TEST_F(GitUpload, BadAddressesBranchesAndFoldersAreRefusedWithoutTouchingTheRepository)
{
    struct Case {
        const char* name;
        std::string url, branch, folder, says;
    };
    const Case cases[] = {
        {"password in the address", "https://anna:secret@example.org/site.git", "", "", "holds a password"},
        {"unknown scheme", "ftp://example.org/site.git", "", "", "not a repository address"},
        {"bad branch", url(), "two..dots", "", "not a valid branch name"},
        {"folder out of the repository", url(), "", "site/../../x", "cannot be used inside a repository"},
        {"folder into .git", url(), "", ".git/hooks", "cannot be used inside a repository"},
        {"no repository there", "file://" + work.file("missing.git"), "", "", "Could not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        UploadSite s;
        s.addPage("index.html");
        s.build();
        useRepository(s, c.url, c.folder);
        s.doc.upload.git.branch = c.branch;
        const UploadReport report = upload(s);
        EXPECT_EQ(report.outcome, UploadOutcome::ConnectFailed);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, "Git Upload");
        EXPECT_NE(ui.messages[0].text.find(c.says), std::string::npos) << ui.messages[0].text;
        EXPECT_EQ(ui.messages[0].text.find("secret"), std::string::npos);
        EXPECT_TRUE(s.doc.pages.head()->changed);
    }
    EXPECT_EQ(git({"-C", bare(), "for-each-ref"}), "");
}

// The same over SSH, logging in with a key, to a bare repository in the sshd user's home.
class GitUploadOverSsh : public GitUpload {
protected:
    void SetUp() override
    {
        if (const auto why = SshTestServer::unavailable())
            GTEST_SKIP() << why.value();
        ASSERT_TRUE(server.running()) << server.error();
        GitUpload::SetUp();
        git({"init", "-q", "--bare", served()});
    }
    std::string served() const { return server.rootFile("site.git"); }
    std::string sshUrl() const
    {
        return "ssh://" + server.user() + "@" + server.host() + ":" + std::to_string(server.port()) + served();
    }
    FtpConnectionOptions byKey() const
    {
        FtpConnectionOptions options;
        options.keyFile = server.clientKey();
        return options;
    }
    std::string knownHosts() const { return home.file(".ssh/known_hosts"); }

    SshTestServer server{SshServerOptions{false}};
};

TEST_F(GitUploadOverSsh, HostKeysAreCheckedAndTheSiteArrivesAsOneCommitPerChange)
{
    UploadSite s;
    s.addPage("index.html");
    PageHeaderList* about = s.addPage("about.html");
    s.addPicture(*about, kExportJPEG);
    s.build();
    useRepository(s, sshUrl());

    // A changed key and an unknown key that nobody trusts are refused; nothing arrives.
    struct Refusal {
        const char* name;
        std::string knownHosts;
        const char* says;
    };
    const Refusal refusals[] = {
        {"changed", server.otherKnownHostsLine(), "host key has changed"},
        {"unknown", "", "is not known"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        writeFile(knownHosts(), r.knownHosts);
        ui.messages.clear();
        int asked = 0;
        trust = [&asked, &r](const SftpClient::NewHostKey&) { return ++asked, false; };
        EXPECT_EQ(upload(s, byKey()).outcome, UploadOutcome::ConnectFailed);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find(r.says), std::string::npos) << ui.messages[0].text;
        EXPECT_EQ(asked, std::string(r.name) == "unknown" ? 1 : 0);
        EXPECT_EQ(git({"-C", served(), "for-each-ref"}), "");
    }

    // An unknown key that the user trusts is added to the known-hosts file.
    std::string shown;
    trust = [&shown](const SftpClient::NewHostKey& key) { return shown = key.key.fingerprint(), true; };
    const UploadReport first = upload(s, byKey());
    ASSERT_EQ(first.outcome, UploadOutcome::Uploaded) << (ui.messages.empty() ? "" : ui.messages.back().text)
                                                      << server.log();
    EXPECT_EQ(shown, server.hostKeyFingerprint());
    EXPECT_EQ(readFile(knownHosts()), server.knownHostsLine());
    expectSiteInTree(s, served(), "", {".nojekyll"});

    // Now known: no question; one page changed makes one commit of that page.
    trust = nullptr;
    s.build();
    writeFile(s.site() + "index.html", "<html>changed</html>");
    ASSERT_EQ(upload(s, byKey()).outcome, UploadOutcome::Uploaded);
    EXPECT_EQ(commits(served()), 2);
    EXPECT_EQ(lastChange(served()), (std::set<std::string>{"index.html"}));

    // A push the repository refuses publishes nothing; the pages stay marked for the
    // next upload.
    writeFile(served() + "/hooks/pre-receive", "#!/bin/sh\necho closed for the night >&2\nexit 1\n");
    fs::permissions(served() + "/hooks/pre-receive", fs::perms::owner_exec, fs::perm_options::add);
    s.build();
    writeFile(s.site() + "index.html", "<html>refused</html>");
    const std::string before = head(served());
    const UploadReport refused = upload(s, byKey());
    EXPECT_EQ(refused.outcome, UploadOutcome::TransferFailed);
    EXPECT_EQ(refused.pagesSent, 0);
    EXPECT_EQ(head(served()), before);
    for (const PageHeaderList* p : s.doc.pages)
        EXPECT_TRUE(p->changed) << p->fileName;
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text.rfind(gitUploadFailureTexts().transferFailed, 0), 0u) << ui.messages.back().text;
    EXPECT_NE(ui.messages.back().text.find("pre-receive hook declined"), std::string::npos) << ui.messages.back().text;
    EXPECT_TRUE(progress.said("remote: closed for the night"));

    // A key the server does not accept.
    FtpConnectionOptions stranger;
    stranger.keyFile = server.strangerKey();
    ui.messages.clear();
    EXPECT_EQ(upload(s, stranger).outcome, UploadOutcome::ConnectFailed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("refused the SSH login"), std::string::npos) << ui.messages[0].text;
}

} // namespace
