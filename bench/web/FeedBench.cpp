// What reading a promo feed costs: parsing, selecting and reading every game entry, and a whole
// download of a small feed from a loopback server through the worker thread.

#include "LoopbackServer.h"

#include "platform/Web.h"
#include "platform/Xml.h"

#include <benchmark/benchmark.h>

namespace {

// Ids run from 1 to games and the count element repeats the number, so makeFeed(2) yields a count
// of 2 and games 1 and 2, while makeFeed(0) yields the count alone.
std::string makeFeed(int games) {
  std::string xml = "<?xml version=\"1.0\"?>\n<games>\n  <count id=\"" + std::to_string(games) + "\"/>\n";
  for (int i = 1; i <= games; ++i) {
    const std::string id = std::to_string(i);
    xml += "  <game id=\"" + id + "\"><promoText>Game " + id + "</promoText><thumbURL>http://example.test/" + id +
           ".png</thumbURL><Link>https://store.example.test/app" + id + "</Link></game>\n";
  }
  return xml + "</games>\n";
}

// Sums every id so that the conversions have a used result: a feed of 3 games totals 3 + 1 + 2 + 3
// = 9. The id attributes are dereferenced unchecked, which relies on makeFeed writing one on each
// element.
void readFeed(const std::string& xml) {
  XmlDocument doc;
  if (!doc.parse(xml)) return;
  int total = 0;
  for (const XmlNode& count : doc.select("games/count")) total += toInt16(*count.attribute("id")).value;
  for (const XmlNode& game : doc.select("games/game")) {
    total += toInt16(*game.attribute("id")).value;
    benchmark::DoNotOptimize(game.child("promoText").innerText());
    benchmark::DoNotOptimize(game.child("thumbURL").innerText());
    benchmark::DoNotOptimize(game.child("Link").innerText());
  }
  benchmark::DoNotOptimize(total);
}

void BM_ReadFeed(benchmark::State& state) {
  const std::string xml = makeFeed(static_cast<int>(state.range(0)));
  for (auto _ : state) readFeed(xml);
  // Total bytes over all iterations, so the report shows a throughput that can be compared between
  // feed sizes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ReadFeed)->Arg(3)->Arg(20)->Arg(1000);

// The inner text of a title nested this deep: a walk without recursion, linear in the depth.
void BM_DeeplyNestedTitle(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  std::string xml = "<games><game id=\"1\"><promoText>";
  for (int i = 0; i < depth; ++i) xml += "<b>";
  xml += "Deep";
  for (int i = 0; i < depth; ++i) xml += "</b>";
  xml += "</promoText></game></games>";
  XmlDocument doc;
  // Parsed once, ahead of the timed loop, so that only the innerText walk is measured.
  doc.parse(xml);
  const XmlNode title = doc.select("games/game")[0].child("promoText");
  for (auto _ : state) benchmark::DoNotOptimize(title.innerText());
}
BENCHMARK(BM_DeeplyNestedTitle)->Arg(100)->Arg(140000)->Unit(benchmark::kMicrosecond);

void BM_ToInt16(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(toInt16(" 12345 "));
}
BENCHMARK(BM_ToInt16);

// The server and its five-game feed are set up once; each iteration times a new request from start
// to done.
void BM_DownloadSmallFeed(benchmark::State& state) {
  LoopbackServer server;
  server.serve("/feed.xml", makeFeed(5));
  for (auto _ : state) {
    WebRequest r;
    r.start(server.url("/feed.xml"), DownloadKind::Text);
    pollUntil([&] { return r.isDone(); });
    if (!r.error().empty()) state.SkipWithError(r.error().c_str());
  }
}
// Real time is needed because the transfer runs on another thread, whose work the CPU time of this
// one would miss.
BENCHMARK(BM_DownloadSmallFeed)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
