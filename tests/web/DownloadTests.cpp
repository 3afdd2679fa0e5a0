// Downloads against a real HTTP server on loopback.

#include "LoopbackServer.h"

#include "engine/web/WebLimits.h"
#include "platform/Web.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own server, while the limits belong to the whole process. They are therefore
// put back to the defaults before and after each test, so that a short timeout or an added
// certificate does not leak into the next one.
class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override { WebBackend::setLimits(WebLimits{}); }
  void TearDown() override { WebBackend::setLimits(WebLimits{}); }

  // Starts a download and waits (bounded) for it to end.
  void fetch(WebRequest& request, const std::string& url, DownloadKind kind = DownloadKind::Text) {
    // A failed assertion leaves only this helper, not the test that called it, so the checks after
    // a fetch() still run.
    request.start(url, kind);
    ASSERT_TRUE(pollUntil([&] { return request.isDone(); })) << "download did not end: " << url;
  }

  LoopbackServer server;
};

// Progress reaches exactly 1 on success. The failure tests below check that it stays under 1, so
// the two ends can be told apart.
TEST_F(DownloadTest, TextBodyArrivesWithFullProgress) {
  server.serve("/feed.xml", "<games><count id=\"3\"/></games>");
  WebRequest r;
  fetch(r, server.url("/feed.xml"));
  EXPECT_EQ(r.error(), "");
  EXPECT_EQ(r.text(), "<games><count id=\"3\"/></games>");
  EXPECT_EQ(r.status(), 200);
  EXPECT_EQ(r.progress(), 1.0f);
}

// The body of an error reply is dropped: /gone sends "not here", yet text() is empty. The last
// path has no handler, so its 404 comes from the server library itself.
TEST_F(DownloadTest, HttpErrorsBecomeTheErrorText) {
  server.http().Get("/gone", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("not here", "text/plain");
  });
  server.http().Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  struct Case {
    std::string path;
    std::string error;
    long status;
  };
  for (const Case& c : {Case{"/gone", "404 Not Found", 404}, Case{"/broken", "500 Internal Server Error", 500},
                        Case{"/never-routed", "404 Not Found", 404}}) {
    WebRequest r;
    fetch(r, server.url(c.path));
    EXPECT_EQ(r.error(), c.error) << c.path;
    EXPECT_EQ(r.status(), c.status) << c.path;
    EXPECT_EQ(r.text(), "") << c.path;
    EXPECT_LT(r.progress(), 1.0f) << c.path;
  }
}

TEST_F(DownloadTest, StalledServerFailsAfterTheLowSpeedTime) {
  WebLimits limits;
  // Shortened to one second so that the test does not wait for the default.
  limits.lowSpeedSeconds = 1;
  WebBackend::setLimits(limits);
  server.stall("/stall.xml");
  WebRequest r;
  fetch(r, server.url("/stall.xml"));
  EXPECT_NE(r.error().find("too slow"), std::string::npos) << r.error();
  EXPECT_LT(r.progress(), 1.0f);
}

TEST_F(DownloadTest, ADrippingServerIsCutOffByTheTimeLimitOfItsKind) {
  // 20 bytes a second passes the low-speed limit for ever; only the total time ends it.
  server.drip("/drip", std::chrono::milliseconds(50));
  struct Case {
    DownloadKind kind;
    long textSeconds;
    long imageSeconds;
  };
  // Each case gives the other kind 1000 seconds. If the limits were mixed up, the download would
  // outlast the bounded wait in fetch() and the test would fail.
  for (const Case& c : {Case{DownloadKind::Text, 1, 1000}, Case{DownloadKind::Image, 1000, 1}}) {
    SCOPED_TRACE(c.kind == DownloadKind::Text ? "text" : "image");
    WebLimits limits;
    limits.textTimeoutSeconds = c.textSeconds;
    limits.imageTimeoutSeconds = c.imageSeconds;
    WebBackend::setLimits(limits);
    WebRequest r;
    fetch(r, server.url("/drip"), c.kind);
    EXPECT_NE(r.error().find("Operation timed out after"), std::string::npos) << r.error();
    // Bytes had already arrived when time ran out, but a partial body is not handed out.
    EXPECT_EQ(r.text(), "");
    EXPECT_FALSE(r.pixels());
    EXPECT_LT(r.progress(), 1.0f);
  }
}

TEST_F(DownloadTest, StalledDownloadDoesNotHoldUpOthers) {
  server.stall("/stall.xml");
  server.serve("/ok.xml", "fine");
  WebRequest stalled;
  // Started first and left running, so the second download can finish only if the two do not wait
  // for each other.
  stalled.start(server.url("/stall.xml"), DownloadKind::Text);
  WebRequest ok;
  fetch(ok, server.url("/ok.xml"));
  EXPECT_EQ(ok.text(), "fine");
  // Still unfinished here, so the request is also destroyed in the middle of its transfer.
  EXPECT_FALSE(stalled.isDone());
}

// The cap is inclusive: 1048576 bytes of text pass and one more fails. Images have their own cap
// of 8 MiB, 8388608 bytes.
TEST_F(DownloadTest, BodiesAreCappedByKind) {
  const size_t mib = 1u << 20;
  server.serve("/text-at-cap", std::string(mib, 'a'));
  server.serve("/text-over-cap", std::string(mib + 1, 'a'));
  server.serve("/image-over-cap", std::string(8 * mib + 1, 'a'), "image/png");
  // A body without an end can give the size error only if bytes are counted as they arrive, not
  // once the transfer is complete.
  server.endless("/endless");
  struct Case {
    std::string path;
    DownloadKind kind;
    std::string error;
  };
  const std::string textCap = "download is larger than the limit of 1048576 bytes";
  for (const Case& c :
       {Case{"/text-at-cap", DownloadKind::Text, ""}, Case{"/text-over-cap", DownloadKind::Text, textCap},
        Case{"/endless", DownloadKind::Text, textCap},
        Case{"/image-over-cap", DownloadKind::Image, "download is larger than the limit of 8388608 bytes"}}) {
    WebRequest r;
    fetch(r, server.url(c.path), c.kind);
    EXPECT_EQ(r.error(), c.error) << c.path;
    if (c.error.empty())
      EXPECT_EQ(r.text().size(), mib);
    else
      EXPECT_EQ(r.text(), "");
  }
}

TEST_F(DownloadTest, RedirectsOnlyToWebAddressesAndAtMostFive) {
  server.serve("/target", "arrived");
  server.redirect("/to-file", "file:///etc/hostname");
  server.redirect("/to-ftp", "ftp://127.0.0.1/feed.xml");
  // Each hop leads to the one below it and /hop1 leads to /target, so /hop5 takes exactly five
  // redirects and /hop6 takes six.
  for (int i = 1; i <= 6; ++i) {
    const std::string next = i == 1 ? "/target" : "/hop" + std::to_string(i - 1);
    server.redirect("/hop" + std::to_string(i), server.url(next));
  }
  struct Case {
    std::string path;
    bool ok;
    std::string errorPart;
  };
  // The first two cases show that the address check also covers where a redirect leads, not just
  // the address passed to start().
  for (const Case& c : {Case{"/to-file", false, "file"}, Case{"/to-ftp", false, "ftp"}, Case{"/hop5", true, ""},
                        Case{"/hop6", false, "Maximum (5) redirects"}}) {
    WebRequest r;
    fetch(r, server.url(c.path));
    if (c.ok) {
      EXPECT_EQ(r.error(), "") << c.path;
      EXPECT_EQ(r.text(), "arrived") << c.path;
    } else {
      EXPECT_NE(r.error().find(c.errorPart), std::string::npos) << c.path << ": " << r.error();
      EXPECT_EQ(r.text(), "") << c.path;
    }
  }
}

TEST_F(DownloadTest, OnlyWebAddressesAreFetched) {
  struct Case {
    std::string url;
    std::string error;
  };
  for (const Case& c : {Case{"", "no address to download from"},
                        Case{"/vaduvavezududa/feed.xml", "not an http or https address: /vaduvavezududa/feed.xml"},
                        Case{"file:///etc/passwd", "not an http or https address: file:///etc/passwd"},
                        Case{"ftp://127.0.0.1/x", "not an http or https address: ftp://127.0.0.1/x"}}) {
    WebRequest r;
    r.start(c.url, DownloadKind::Text);
    // Checked straight after start() without polling: a refused address ends the request at once.
    EXPECT_TRUE(r.isDone()) << c.url;
    EXPECT_EQ(r.error(), c.error);
  }
  WebRequest upper;
  server.serve("/a", "A");
  // The scheme is matched without regard to case.
  fetch(upper, "HTTP://127.0.0.1:" + std::to_string(server.port()) + "/a");
  EXPECT_EQ(upper.text(), "A");
}

TEST_F(DownloadTest, RefusedConnectionIsAnError) {
  int closedPort = 0;
  {
    // This server lives only long enough to obtain a port number that was free. Its destruction at
    // the end of the block leaves nobody listening there.
    LoopbackServer gone;
    closedPort = gone.port();
  }
  WebRequest r;
  fetch(r, "http://127.0.0.1:" + std::to_string(closedPort) + "/feed.xml");
  EXPECT_FALSE(r.error().empty());
  // No reply was received, so there is no HTTP status to report.
  EXPECT_EQ(r.status(), 0);
}

// Both replies claim to be image/png, so the outcome depends on whether the bytes decode. A
// decoding failure counts as a failed download, with an error and progress below 1.
TEST_F(DownloadTest, ImagesDecodeToRgbaPixels) {
  server.serve("/promo.png", makePng(4, 2, 10, 20, 30, 255), "image/png");
  server.serve("/not-an-image.png", "<html>nope</html>", "image/png");
  WebRequest image;
  fetch(image, server.url("/promo.png"), DownloadKind::Image);
  ASSERT_EQ(image.error(), "");
  auto pixels = image.pixels();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 4);
  EXPECT_EQ(pixels->height, 2);
  // Four bytes per pixel make 32 in all. It is an assertion because the next check reads the first
  // four.
  ASSERT_EQ(pixels->rgba.size(), 4u * 2u * 4u);
  EXPECT_EQ((std::vector<uint8_t>(pixels->rgba.begin(), pixels->rgba.begin() + 4)),
            (std::vector<uint8_t>{10, 20, 30, 255}));
  EXPECT_EQ(image.text(), "");

  WebRequest junk;
  fetch(junk, server.url("/not-an-image.png"), DownloadKind::Image);
  EXPECT_NE(junk.error().find("image could not be decoded"), std::string::npos) << junk.error();
  EXPECT_FALSE(junk.pixels());
  EXPECT_LT(junk.progress(), 1.0f);
}

TEST_F(DownloadTest, RestartAbandonsTheFirstTransfer) {
  server.stall("/stall.xml");
  server.serve("/ok.xml", "second");
  WebRequest r;
  r.start(server.url("/stall.xml"), DownloadKind::Text);
  // The same request is started again while its first transfer hangs. Address and text must then
  // belong to the second one only.
  fetch(r, server.url("/ok.xml"));
  EXPECT_EQ(r.url(), server.url("/ok.xml"));
  EXPECT_EQ(r.text(), "second");
}

// An https server on loopback with a self-signed certificate for 127.0.0.1 (test-only key).
class TlsServer {
 public:
  TlsServer() : server_(fixture("loopback-test.crt").c_str(), fixture("loopback-test.key").c_str()) {
    // One request per connection, so each download has to make its own handshake and is checked
    // against the limits of its own case.
    server_.set_keep_alive_max_count(1);
    server_.Get("/feed.xml",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/xml"); });
    // Binding happens before the thread starts, so the port is known by the time the constructor
    // returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits for the accept loop, so that the destructor's stop() meets a running server and the
    // join can end.
    pollUntil([this] { return server_.is_running(); });
  }
  ~TlsServer() {
    // Stopping makes the listening call return. Only then can the thread be joined, and it has to
    // be joined before it is destroyed.
    server_.stop();
    thread_.join();
  }
  // Static because the constructor needs it while the server member is still being built.
  static std::string fixture(const std::string& name) { return std::string(WEB_TEST_FIXTURES) + "/" + name; }
  // The host is a parameter so that the same server can be reached under a name its certificate
  // does not cover.
  std::string url(const std::string& host) const {
    return "https://" + host + ":" + std::to_string(port_) + "/feed.xml";
  }

 private:
  httplib::SSLServer server_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(DownloadTest, TlsPeerAndHostAreVerified) {
  TlsServer tls;
  WebLimits trusting;
  // A self-signed certificate is its own issuer, so the server's certificate also serves as the
  // list of trusted ones.
  trusting.caFile = TlsServer::fixture("loopback-test.crt");
  struct Case {
    const char* name;
    WebLimits limits;
    std::string host;
    bool ok;
  };
  // Each failing case breaks one condition: the first does not trust the issuer, the last trusts
  // it but connects as localhost while the certificate names 127.0.0.1.
  for (const Case& c : {Case{"unknown issuer", WebLimits{}, "127.0.0.1", false},
                        Case{"trusted, matching address", trusting, "127.0.0.1", true},
                        Case{"trusted, other host name", trusting, "localhost", false}}) {
    WebBackend::setLimits(c.limits);
    WebRequest r;
    fetch(r, tls.url(c.host));
    if (c.ok) {
      EXPECT_EQ(r.error(), "") << c.name;
      EXPECT_EQ(r.text(), "secure") << c.name;
    } else {
      EXPECT_NE(r.error().find("certificate"), std::string::npos) << c.name << ": " << r.error();
      EXPECT_EQ(r.text(), "") << c.name;
    }
  }
}

// A request that was never started also reports done, so callers need isStarted() to tell it from
// a finished one.
TEST_F(DownloadTest, AnIdleRequestReadsAsDoneAndEmpty) {
  WebRequest r;
  EXPECT_FALSE(r.isStarted());
  EXPECT_TRUE(r.isDone());
  EXPECT_EQ(r.error(), "");
  EXPECT_EQ(r.progress(), 0.0f);
  EXPECT_FALSE(r.pixels());
}

TEST_F(DownloadTest, ShutdownEndsRunningDownloadsAndLaterOnesStillWork) {
  server.stall("/stall.xml");
  server.serve("/ok.xml", "after");
  WebRequest stalled;
  stalled.start(server.url("/stall.xml"), DownloadKind::Text);
  WebBackend::shutdown();
  // No polling here: shutdown() must have ended the running request by the time it returns.
  EXPECT_TRUE(stalled.isDone());
  EXPECT_EQ(stalled.error(), "download stopped: the game is shutting down");
  // A start after shutdown has to bring the backend up again by itself, as nothing here does so
  // explicitly.
  WebRequest later;
  fetch(later, server.url("/ok.xml"));
  EXPECT_EQ(later.text(), "after");
}

}  // namespace
