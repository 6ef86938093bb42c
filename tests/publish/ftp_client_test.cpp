#include "publish/FtpClient.h"

#include "ftp_server.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fs = std::filesystem;
using brevora::FtpClient;
using namespace brevora::test;

namespace {

// Bytes that an ASCII-mode transfer would change.
std::string binarySample(size_t size)
{
    std::string bytes;
    for (size_t i = 0; i < size; ++i)
        bytes += static_cast<char>((i * 7919) % 256);
    return bytes + "\r\n\n\r\0end" + std::string(1, '\0');
}

struct Recorder {
    std::vector<std::string> texts;
    bool contains(const std::string& part) const
    {
        for (const auto& t : texts)
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::string all() const
    {
        std::string text;
        for (const auto& t : texts)
            text += t + "\n";
        return text;
    }
};

void configure(FtpClient& client, const FtpTestServer& server, Recorder* recorder = nullptr)
{
    client.setHost(server.host());
    client.setPort(server.port());
    client.setUser(server.user());
    client.setPassword(server.password());
    client.setTimeouts(10, 10);
    if (recorder)
        client.setInformationHandler([recorder](const std::string& t) { recorder->texts.push_back(t); });
}

class FtpClientModes : public testing::TestWithParam<bool> {};

TEST_P(FtpClientModes, StoresFetchesMakesFoldersAndDeletes)
{
    const bool passive = GetParam();
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    TempDir local;
    const std::string data = binarySample(150000);
    writeFile(local.file("data.bin"), data);

    Recorder recorder;
    FtpClient client;
    configure(client, server, &recorder);
    client.setPassive(passive);
    ASSERT_TRUE(client.connect()) << client.lastInformation();
    EXPECT_TRUE(client.isConnected());

    EXPECT_TRUE(client.makeDirectory("/site"));
    EXPECT_TRUE(client.makeDirectory("/site//news"));
    EXPECT_TRUE(fs::is_directory(server.rootFile("site/news")));
    EXPECT_FALSE(client.makeDirectory("/site/news")); // exists already
    EXPECT_EQ(client.lastReply().substr(0, 3), "550");

    // Doubled slashes are reduced; the bytes arrive unchanged.
    ASSERT_TRUE(client.put(local.file("data.bin"), "/site//news//data.bin")) << client.lastInformation();
    EXPECT_EQ(readFile(server.rootFile("site/news/data.bin")), data);

    ASSERT_TRUE(client.get("/site/news/data.bin", local.file("back.bin"))) << client.lastInformation();
    EXPECT_EQ(readFile(local.file("back.bin")), data);

    // A file larger than the caller takes is refused, and nothing is left behind.
    EXPECT_FALSE(client.get("/site/news/data.bin", local.file("big.bin"), 1000));
    EXPECT_NE(client.lastInformation().find("larger than 1000 bytes"), std::string::npos) << client.lastInformation();
    EXPECT_FALSE(fs::exists(local.file("big.bin")));
    ASSERT_TRUE(client.get("/site/news/data.bin", local.file("fits.bin"), std::int64_t(data.size())));
    EXPECT_EQ(readFile(local.file("fits.bin")), data);

    // A relative path follows the current folder.
    ASSERT_TRUE(client.changeDirectory("/site"));
    writeFile(local.file("rel.txt"), "relative\n");
    ASSERT_TRUE(client.put(local.file("rel.txt"), "rel.txt"));
    EXPECT_EQ(readFile(server.rootFile("site/rel.txt")), "relative\n") << recorder.all();
    ASSERT_TRUE(client.changeDirectory("news")); // relative to /site
    ASSERT_TRUE(client.put(local.file("rel.txt"), "rel2.txt"));
    EXPECT_EQ(readFile(server.rootFile("site/news/rel2.txt")), "relative\n") << recorder.all();
    EXPECT_FALSE(client.changeDirectory("/missing"));

    EXPECT_TRUE(client.deleteFile("/site/news/data.bin"));
    EXPECT_FALSE(fs::exists(server.rootFile("site/news/data.bin")));
    EXPECT_FALSE(client.deleteFile("/site/news/data.bin"));
    EXPECT_EQ(client.lastInformation().substr(0, 3), "550");
    EXPECT_TRUE(client.customCommand("NOOP"));
    EXPECT_EQ(client.lastReply().substr(0, 3), "200");

    // A missing remote file: no local file is left behind.
    EXPECT_FALSE(client.get("/site/none.bin", local.file("none.bin")));
    EXPECT_FALSE(fs::exists(local.file("none.bin")));

    client.quit();
    EXPECT_FALSE(client.isConnected());

    // Active by default, passive on request; the password is masked.
    EXPECT_EQ(recorder.contains("EPRT") || recorder.contains("PORT "), !passive);
    EXPECT_EQ(recorder.contains("EPSV") || recorder.contains("PASV"), passive);
    EXPECT_TRUE(recorder.contains("PASS ********"));
    EXPECT_FALSE(recorder.contains(server.password()));
    EXPECT_TRUE(recorder.contains("TYPE I"));
}

INSTANTIATE_TEST_SUITE_P(ActiveAndPassive, FtpClientModes, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Passive" : "Active"; });

TEST(FtpClient, WrongPasswordFailsWithTheServerReply)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    Recorder recorder;
    FtpClient client;
    configure(client, server, &recorder);
    client.setPassword("wrong-Pa55");
    EXPECT_FALSE(client.connect());
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.lastInformation().substr(0, 3), "530") << client.lastInformation();
    EXPECT_EQ(client.lastInformation(), client.lastReply());
    EXPECT_FALSE(recorder.contains("wrong-Pa55"));
    // Nothing can be done without a connection.
    EXPECT_FALSE(client.makeDirectory("/x"));
    EXPECT_EQ(client.lastInformation(), "Not connected to the FTP server.");
}

TEST(FtpClient, ServerDroppingTheConnectionMidTransferFailsCleanly)
{
    FtpServerOptions options;
    options.dropAfter = 20000;
    FtpTestServer server(options);
    ASSERT_TRUE(server.running()) << server.error();
    TempDir local;
    writeFile(local.file("big.bin"), binarySample(400000));
    writeFile(server.rootFile("remote.bin"), binarySample(400000));

    FtpClient client;
    configure(client, server);
    ASSERT_TRUE(client.connect()) << client.lastInformation();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.put(local.file("big.bin"), "/big.bin"));
    EXPECT_FALSE(client.lastInformation().empty());

    ASSERT_TRUE(client.connect()) << client.lastInformation();
    EXPECT_FALSE(client.get("/remote.bin", local.file("copy.bin")));
    EXPECT_FALSE(fs::exists(local.file("copy.bin"))) << "a partial download was kept";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

TEST(FtpClient, ServerThatNeverAnswersTimesOut)
{
    // A socket that accepts connections but never says a word.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    FtpClient client;
    client.setHost("127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    client.setUser("u");
    client.setPassword("p");
    client.setTimeouts(2, 2);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.connect());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_NE(client.lastInformation().find("did not answer in time"), std::string::npos)
        << client.lastInformation();
    close(listener);
}

TEST(FtpClient, RefusesLineBreaksInPathsAndCommands)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    writeFile(server.rootFile("keep.txt"), "keep");
    FtpClient client;
    configure(client, server);
    ASSERT_TRUE(client.connect());
    EXPECT_FALSE(client.deleteFile("/nothing\r\nDELE /keep.txt"));
    EXPECT_FALSE(client.makeDirectory(std::string("/a\0b", 4)));
    EXPECT_FALSE(client.customCommand("NOOP\nDELE /keep.txt"));
    EXPECT_NE(client.lastInformation().find("line break"), std::string::npos);
    EXPECT_TRUE(fs::exists(server.rootFile("keep.txt")));
}

TEST(FtpClient, RejectsInvalidServerNames)
{
    const std::vector<std::string> names = {"", "host/with/slash", "user@host", "host:99999",
                                            "host name", "[::1", "host:port"};
    for (const auto& name : names) {
        FtpClient client;
        client.setHost(name);
        EXPECT_FALSE(client.connect()) << name;
        EXPECT_NE(client.lastInformation().find("is not valid"), std::string::npos) << name;
    }
}

TEST(FtpClient, NormalisesDoubledSlashes)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/a//b", "/a/b"}, {"//x///y/", "/x/y/"}, {"a/b", "a/b"}, {"", ""}, {"/", "/"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FtpClient::normalizeRemotePath(in), out) << in;
}

class FtpsTest : public testing::Test {
protected:
    void SetUp() override
    {
        cert_ = makeTestCertificate(certDir_.path());
        ASSERT_TRUE(cert_.error.empty()) << cert_.error;
        FtpServerOptions options;
        options.certificate = cert_.pem;
        server_ = std::make_unique<FtpTestServer>(options);
        ASSERT_TRUE(server_->running()) << server_->error();
    }
    TempDir certDir_;
    TestCertificate cert_;
    std::unique_ptr<FtpTestServer> server_;
};

TEST_F(FtpsTest, WorksWithTheTrustedCertificate)
{
    TempDir local;
    writeFile(local.file("page.html"), "<html>secure</html>\r\n");
    for (bool passive : {false, true}) {
        Recorder recorder;
        FtpClient client;
        configure(client, *server_, &recorder);
        client.setSecurity(FtpClient::Security::ExplicitTls);
        client.setCaFile(cert_.certificate);
        client.setPassive(passive);
        ASSERT_TRUE(client.connect()) << client.lastInformation();
        ASSERT_TRUE(client.put(local.file("page.html"), "/page.html")) << client.lastInformation();
        EXPECT_EQ(readFile(server_->rootFile("page.html")), "<html>secure</html>\r\n");
        ASSERT_TRUE(client.get("/page.html", local.file("back.html"))) << client.lastInformation();
        EXPECT_EQ(readFile(local.file("back.html")), "<html>secure</html>\r\n");
        EXPECT_TRUE(recorder.contains("AUTH TLS"));
        EXPECT_TRUE(recorder.contains("PROT P"));
        if (!passive && !FtpClient::activeModeWithTlsWorks()) {
            EXPECT_TRUE(recorder.contains("passive mode is used"));
        }
        EXPECT_FALSE(recorder.contains(server_->password()));
    }
}

TEST_F(FtpsTest, FailsClearlyWhenTheCertificateIsNotTrusted)
{
    FtpClient client;
    configure(client, *server_);
    client.setSecurity(FtpClient::Security::ExplicitTls);
    EXPECT_FALSE(client.connect());
    EXPECT_NE(client.lastInformation().find("certificate could not be verified"), std::string::npos)
        << client.lastInformation();
}

TEST_F(FtpsTest, PlainClientIsTurnedAwayByATlsOnlyServer)
{
    FtpClient client;
    configure(client, *server_);
    EXPECT_FALSE(client.connect());
    EXPECT_FALSE(client.lastReply().empty());
}

} // namespace
