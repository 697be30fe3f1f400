#include "base/Base64.h"
#include "base/SecureRandom.h"
#include "base/Sha256.h"

#include <benchmark/benchmark.h>

namespace quillarbor::base {
namespace {

void BM_Sha256(benchmark::State& state)
{
    std::string data = secureRandomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(sha256HexString(data));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sha256)->Arg(64)->Arg(64 << 10)->Arg(8 << 20);

void BM_Base64Encode(benchmark::State& state)
{
    std::string data = secureRandomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(base64Encode(data));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Base64Encode)->Arg(32)->Arg(1 << 20);

} // namespace
} // namespace quillarbor::base
