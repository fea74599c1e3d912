// Decompression speed of UnCompress next to memcpy of the same bytes and a
// plain byte-at-a-time decoder, and compressed sizes of the book against
// txt2pdbdoc, as counters.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "tests/tools/bookc/book_text.h"
#include "tests/tools/bookc/sample_text.h"
#include "tests/tools/bookc/txt2pdbdoc_records.h"
#include "tools/bookc/palmdoc_compressor.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Sample {
  Bytes expanded;
  Bytes stream;
};

// Compression has to come before the move, which empties expanded.
Sample MakeSample(Bytes expanded) {
  Bytes stream = CompressPalmDoc(expanded);
  return {std::move(expanded), std::move(stream)};
}

// Built on first use and then shared, so that the benches measure the same bytes. On equal sizes
// the earlier lesson stays, because only a longer one replaces it.
const Sample& LongestLesson() {
  static const Sample sample = [] {
    Bytes longest;
    for (int n = 1; n <= 5; ++n) {
      Bytes lesson = ParseLessonSource(ReadBookFile(LessonFile(n)), LessonFile(n)).bytes;
      if (lesson.size() > longest.size()) longest = std::move(lesson);
    }
    return MakeSample(std::move(longest));
  }();
  return sample;
}

const Sample& HebrewLike64K() {
  static const Sample sample = MakeSample(HebrewLikeText(65535, 7));
  return sample;
}

// The decoder loop written the plain way, one byte per step with every
// bound tested, as a yardstick for UnCompress.
std::size_t ByteLoopExpand(const std::uint8_t* src, std::size_t srcLen, std::uint8_t* out, std::size_t outSize) {
  std::size_t in = 0;
  std::size_t o = 0;
  while (o < outSize && in < srcLen) {
    const std::uint8_t c = src[in++];
    if (c >= 1 && c <= 8) {
      for (unsigned k = 0; k < c && o < outSize && in < srcLen; ++k) out[o++] = src[in++];
    } else if (c < 0x80) {
      out[o++] = c;
    } else if (c >= 0xC0) {
      out[o++] = ' ';
      // Clearing the top bit gives the character: 0xE1 writes a space and then 0x61, "a". The
      // bound is tested again because the space may have filled the output.
      if (o < outSize) out[o++] = c ^ 0x80;
    } else if (in < srcLen) {
      const unsigned v = (c << 8) | src[in++];
      // The mask drops the marker bits and leaves 11 bits of distance; the low three bits hold the
      // length less 3. Bytes 0x80 0x19 make 0x8019: distance 3, length 1 + 3 = 4.
      const std::size_t distance = (v >> 3) & 0x7FF;
      // A distance must point at bytes already written; zero or one reaching before the start
      // gives up the whole stream.
      if (distance == 0 || distance > o) return 0;
      // Copying forward one byte at a time lets source and target overlap: after "abc", distance 3
      // and length 4 append "abca", the last byte read from the copy itself.
      for (unsigned k = 0; k < (v & 7) + 3 && o < outSize; ++k, ++o) out[o] = out[o - distance];
    }
  }
  return o;
}

// Each round gets a new buffer from UnCompress and frees it, so that cost is part of the time,
// while the two benches below reuse one buffer. All three count expanded bytes, not stream bytes,
// which makes their speeds comparable.
void UnCompressBench(benchmark::State& state, const Sample& s) {
  for (auto _ : state) {
    std::uint8_t* out = UnCompress(s.stream.data(), s.stream.size(), s.expanded.size(), nullptr);
    benchmark::DoNotOptimize(out);
    platform::FreeBytes(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.expanded.size()));
  state.counters["stream_bytes"] = static_cast<double>(s.stream.size());
}

void MemcpyBench(benchmark::State& state, const Sample& s) {
  std::vector<std::uint8_t> out(s.expanded.size() + 2);
  for (auto _ : state) {
    std::memcpy(out.data(), s.expanded.data(), s.expanded.size());
    benchmark::DoNotOptimize(out.data());
    // Makes the compiler treat the written memory as read; otherwise it could drop the repeated
    // copies.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.expanded.size()));
}

void ByteLoopBench(benchmark::State& state, const Sample& s) {
  std::vector<std::uint8_t> out(s.expanded.size() + 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ByteLoopExpand(s.stream.data(), s.stream.size(), out.data(), s.expanded.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.expanded.size()));
}

// The sample expression is evaluated when the bench function is called, so a sample is built
// before the timed loop starts.
BENCHMARK_CAPTURE(UnCompressBench, LongestLesson, LongestLesson());
BENCHMARK_CAPTURE(MemcpyBench, LongestLesson, LongestLesson());
BENCHMARK_CAPTURE(ByteLoopBench, LongestLesson, LongestLesson());
BENCHMARK_CAPTURE(UnCompressBench, HebrewLike64K, HebrewLike64K());
BENCHMARK_CAPTURE(MemcpyBench, HebrewLike64K, HebrewLike64K());
BENCHMARK_CAPTURE(ByteLoopBench, HebrewLike64K, HebrewLike64K());

std::size_t Total(const std::vector<Bytes>& streams) {
  std::size_t n = 0;
  for (const Bytes& s : streams) n += s.size();
  return n;
}

// Our streams and txt2pdbdoc's for the same text, cut into records of
// `record` bytes (0: each lesson whole, as the reader stores it).
void SizeCounters(benchmark::State& state, const Bytes& text, std::vector<Bytes> pieces, const std::string& name) {
  // Only our compressor runs in the timed loop; the other one runs once afterwards for its sizes.
  // The pieces come already cut from the caller, and text serves only as the base for percentages
  // and speed: 40 stream bytes for 100 of text give 40.
  std::vector<Bytes> ours;
  for (auto _ : state) {
    // Cleared each round, so the totals count the streams of the last round only.
    ours.clear();
    for (const Bytes& p : pieces) ours.push_back(CompressPalmDoc(p));
  }
  std::size_t theirs = 0;
  for (const Bytes& p : pieces) theirs += Total(Txt2PdbDocRecords(p, name));
  const double input = static_cast<double>(text.size());
  state.counters["input"] = input;
  state.counters["ours"] = static_cast<double>(Total(ours));
  state.counters["txt2pdbdoc"] = static_cast<double>(theirs);
  state.counters["ours_pct"] = 100.0 * static_cast<double>(Total(ours)) / input;
  state.counters["txt2pdbdoc_pct"] = 100.0 * static_cast<double>(theirs) / input;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

std::vector<Bytes> Records(const Bytes& text) {
  std::vector<Bytes> records;
  for (std::size_t at = 0; at < text.size(); at += RecordSize) {
    // The last record takes what is left, so a text of two and a half record sizes gives three
    // records; an empty text gives none.
    records.emplace_back(text.begin() + at, text.begin() + std::min(text.size(), at + RecordSize));
  }
  return records;
}

void BookRecordSizes(benchmark::State& state) {
  const Bytes text = ExpandedLessons();
  SizeCounters(state, text, Records(text), "bench_book_records");
}

void BookLessonSizes(benchmark::State& state) {
  std::vector<Bytes> lessons;
  for (int n = 1; n <= 5; ++n) lessons.push_back(ParseLessonSource(ReadBookFile(LessonFile(n)), LessonFile(n)).bytes);
  SizeCounters(state, ExpandedLessons(), lessons, "bench_book_lessons");
}

// Uses the same generator arguments as HebrewLike64K, so sizes and speeds are for like input.
void HebrewLikeRecordSizes(benchmark::State& state) {
  const Bytes text = HebrewLikeText(65535, 7);
  SizeCounters(state, text, Records(text), "bench_hebrew_like");
}

BENCHMARK(BookRecordSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BookLessonSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(HebrewLikeRecordSizes)->Unit(benchmark::kMillisecond);

}  // namespace
