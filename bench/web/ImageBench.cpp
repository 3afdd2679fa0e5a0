// What the checks on a promo image cost beside the rest of its download: reading the declared
// size from the header, and a whole download of a promo picture (check and decoding included).

#include "LoopbackServer.h"

#include "engine/desktop/ImageHeader.h"
#include "platform/Web.h"

#include <benchmark/benchmark.h>

namespace {

void readHeader(benchmark::State& state, const std::string& bytes) {
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(ImageHeader::read(bytes, error));
}

// A PNG's size sits at a fixed place; a JPEG's after a walk over the segments before its SOF.
void BM_ReadPngHeader(benchmark::State& state) { readHeader(state, makePng(512, 512, 10, 20, 30)); }
BENCHMARK(BM_ReadPngHeader);
void BM_ReadJpegHeader(benchmark::State& state) { readHeader(state, makeJpeg(512, 512, 10, 20, 30)); }
BENCHMARK(BM_ReadJpegHeader);

// A whole promo picture download from loopback: transfer, header check and decoding.
void BM_DownloadPromoImage(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  LoopbackServer server;
  server.serve("/promo.png", makePng(side, side, 10, 20, 30), "image/png");
  for (auto _ : state) {
    WebRequest r;
    r.start(server.url("/promo.png"), DownloadKind::Image);
    pollUntil([&] { return r.isDone(); });
    if (!r.pixels()) state.SkipWithError(r.error().c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * side * side * 4);
}
BENCHMARK(BM_DownloadPromoImage)->Arg(150)->Arg(512)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
