// What the checks on a promo image cost beside decoding it: reading the declared size from the
// header, and decoding a typical promo picture with the check in front.

#include "LoopbackServer.h"

#include "engine/web/ImageDecoder.h"
#include "engine/web/ImageHeader.h"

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

void BM_DecodePromoImage(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::string png = makePng(side, side, 10, 20, 30);
    const WebLimits limits;
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(decodeImage(png, limits, error));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * side * side * 4);
}
BENCHMARK(BM_DecodePromoImage)->Arg(150)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
