#pragma once
// What the frame benchmarks share: one full-screen copy (240 x 300 RGB565, 144,000 bytes) that every frame
// cost is read against in the same run, and a count of the heap calls the program makes.
//
// Instruction counts come from callgrind, one measured function at a time, for example
//   scripts/benchcost.sh lobby_bench MeasuredLobbyFrame
// which prints the instructions of one call of that function beside one call of MeasuredScreenCopy.
// The measured functions are kept out of line so that callgrind sees each call.
//
// Include this from exactly one source file of a benchmark program: it replaces malloc and its kin for the
// whole program to count them (not under the sanitizers, which bring their own).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace framebench {

struct HeapCalls {
    long long allocs = 0, reallocs = 0, frees = 0;
    long long Total() const { return allocs + reallocs + frees; }
};

#if defined(__SANITIZE_ADDRESS__)
#define FRAMEBENCH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRAMEBENCH_SANITIZED 1
#endif
#endif
#ifdef FRAMEBENCH_SANITIZED
constexpr bool kCountsHeap = false;
#else
constexpr bool kCountsHeap = true;
#endif

inline HeapCalls& Heap() {
    static HeapCalls calls;
    return calls;
}

__attribute__((noinline)) inline void MeasuredScreenCopy(unsigned short* to, const unsigned short* from) {
    std::memcpy(to, from, 240 * 300 * 2);
}

inline void BM_ScreenCopy(benchmark::State& state) {
    std::vector<unsigned short> from(240 * 300, 0x1234), to(240 * 300);
    for (auto _ : state) {
        MeasuredScreenCopy(to.data(), from.data());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 240 * 300 * 2);
}

// Heap calls per iteration of what runs between the two calls, as counters of the benchmark.
class HeapMeter {
public:
    HeapMeter() : start(Heap()) {}
    void Report(benchmark::State& state) const {
        if (!kCountsHeap) return;
        const HeapCalls& now = Heap();
        const double n = state.iterations() ? (double)state.iterations() : 1.0;
        state.counters["allocs"] = (double)(now.allocs - start.allocs) / n;
        state.counters["reallocs"] = (double)(now.reallocs - start.reallocs) / n;
        state.counters["frees"] = (double)(now.frees - start.frees) / n;
    }

private:
    HeapCalls start;
};

} // namespace framebench

#ifndef FRAMEBENCH_SANITIZED
// Every heap call of the program, new and delete included, passes here on its way to the C library.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);

void* malloc(size_t n) {
    ++framebench::Heap().allocs;
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    ++framebench::Heap().allocs;
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    ++framebench::Heap().reallocs;
    return __libc_realloc(p, n);
}
void free(void* p) {
    if (p) ++framebench::Heap().frees;
    __libc_free(p);
}
}
#endif
