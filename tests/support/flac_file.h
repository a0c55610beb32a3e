#pragma once

// FLAC files for tests: a short tone written with the sound library, and a header given a
// length of the test's choosing, a header that lies.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace crosstap::flac {

/// Writes a tenth of a second of a quiet mono tone, 4410 frames, to `path`; returns its bytes.
inline std::string writeTone(const std::filesystem::path& path) {
  constexpr int kRate = 44100;
  constexpr sf_count_t kFrames = kRate / 10;
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
  if (file == nullptr) return {};
  std::vector<float> samples(kFrames);
  for (sf_count_t i = 0; i < kFrames; ++i) samples[i] = 0.2F * std::sin(0.064F * i);
  EXPECT_EQ(sf_writef_float(file, samples.data(), kFrames), kFrames);
  sf_close(file);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// Sets the length in frames that the header of the FLAC file in `bytes` gives (0 for a length
/// it does not know).
inline void setLength(std::string& bytes, std::uint64_t frames) {
  // After "fLaC" and the 4-byte head of the stream-info block, that block's 10th byte begins 20
  // bits of sample rate, 3 of channels and 5 of sample size, and then the length's 36 bits.
  constexpr std::size_t kAt = 4 + 4 + 10;
  constexpr std::uint64_t kLengthBits = (std::uint64_t{1} << 36) - 1;
  ASSERT_EQ(bytes.substr(0, 4), "fLaC");
  std::uint64_t field = 0;
  for (std::size_t i = 0; i < 8; ++i)
    field = field << 8 | static_cast<std::uint8_t>(bytes[kAt + i]);
  field = (field & ~kLengthBits) | (frames & kLengthBits);
  for (std::size_t i = 8; i-- > 0; field >>= 8) bytes[kAt + i] = static_cast<char>(field & 0xFF);
}

}  // namespace crosstap::flac
