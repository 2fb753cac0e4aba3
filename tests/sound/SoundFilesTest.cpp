// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Filled by ReadWave; rate is in samples per second, and with a single channel each sample is one
// moment of sound.
struct TWaveFile {
    int rate = 0;
    std::vector<int16_t> samples;
};

// Puts the lowest byte first: bytes 0x22 0x56 give 0x5622, or 22050. The step through unsigned
// char keeps bytes above 0x7F from sign-extending into the higher ones. The caller must make sure
// that at + size lies within bytes, and size is at most 4.
uint32_t GetLE(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// Reads a 16-bit mono PCM WAV file; anything else is a fault, said in why.
bool ReadWave(const std::string& path, TWaveFile& wave, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "missing";
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        why = "not a RIFF WAVE file";
        return false;
    }
    // The RIFF size leaves out its own 8-byte header, so a file of 144 bytes must say 136.
    if (GetLE(bytes, 4, 4) != bytes.size() - 8) {
        why = "RIFF size does not match the file";
        return false;
    }
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = GetLE(bytes, at + 4, 4);
        // The loop condition keeps this subtraction from wrapping, and no sum with size is formed
        // that could overflow.
        if (size > bytes.size() - at - 8) {
            why = "chunk " + id + " runs past the end";
            return false;
        }
        if (id == "fmt ") {
            // The length test comes first, so the field reads after it stay inside the chunk.
            if (size < 16 || GetLE(bytes, at + 8, 2) != 1 || GetLE(bytes, at + 10, 2) != 1 ||
                GetLE(bytes, at + 22, 2) != 16) {
                why = "not 16-bit mono PCM";
                return false;
            }
            wave.rate = static_cast<int>(GetLE(bytes, at + 12, 4));
            // One 16-bit channel takes 2 bytes a sample: a rate of 22050 needs a byte rate of
            // 44100.
            if (GetLE(bytes, at + 16, 4) != static_cast<uint32_t>(wave.rate) * 2 || GetLE(bytes, at + 20, 2) != 2) {
                why = "byte rate or block size wrong";
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            // Reading ends at the data chunk, so a format chunk after it would never be seen.
            if (!haveFormat || size % 2 != 0) {
                why = "data before format, or half a sample";
                return false;
            }
            wave.samples.resize(size / 2);
            for (size_t i = 0; i < wave.samples.size(); ++i)
                wave.samples[i] = static_cast<int16_t>(GetLE(bytes, at + 8 + 2 * i, 2));
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 14 bytes.
        at += 8 + size + (size & 1);
    }
    why = "no data chunk";
    return false;
}

std::string DataFile(const std::string& name)
{
    return std::string(QUARRENDELL_DATA_DIR) + "/" + name;
}

// dead.wav must stay first: the last test measures its length through waves[0].
const char* const soundNames[] = {"dead.wav", "drop.wav", "gold.wav", "good.wav", "rise.wav", "step.wav"};

class SoundFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundFileTest, IsAShortWaveThatIsHeardAndNotClipped)
{
    TWaveFile wave;
    std::string why;
    ASSERT_TRUE(ReadWave(DataFile(GetParam()), wave, why)) << why;
    EXPECT_TRUE(wave.rate == 22050 || wave.rate == 44100) << wave.rate;
    // Must stop the test here: the mean below divides by the count, and front() and back() need a
    // sample.
    ASSERT_FALSE(wave.samples.empty());

    const double seconds = static_cast<double>(wave.samples.size()) / wave.rate;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 1.0);

    int peak = 0;
    double energy = 0;
    for (int16_t s : wave.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        energy += static_cast<double>(s) * s;
    }
    // Relative to full scale, the limits below allow peaks from about 16400 to 29200. Pure silence
    // gives minus infinity and fails the lower one.
    const double peakDb = 20 * std::log10(peak / 32768.0);
    // The factor is 10, not 20, because the mean is of squares; -30 dB is an RMS of about 1036.
    const double rmsDb = 10 * std::log10(energy / wave.samples.size() / (32768.0 * 32768.0));
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_GT(peakDb, -6.0) << "too quiet beside the others";
    EXPECT_LT(peakDb, -1.0) << "no headroom";
    EXPECT_GT(rmsDb, -30.0) << "next to silent";

    // Starting or stopping away from zero is heard as a click.
    EXPECT_LT(std::abs(static_cast<int>(wave.samples.front())), 328);
    EXPECT_LT(std::abs(static_cast<int>(wave.samples.back())), 328);
}

INSTANTIATE_TEST_SUITE_P(Generated, SoundFileTest, ::testing::ValuesIn(soundNames), [](const auto& info) {
    std::string name = info.param;
    // GoogleTest allows no dot in a test name, so "dead.wav" becomes "dead".
    return name.substr(0, name.find('.'));
});

TEST(SoundFiles, AreSixDifferentSoundsAndTheDeathSoundLastsAboutEightTenths)
{
    std::vector<TWaveFile> waves(std::size(soundNames));
    for (size_t i = 0; i < waves.size(); ++i) {
        std::string why;
        ASSERT_TRUE(ReadWave(DataFile(soundNames[i]), waves[i], why)) << soundNames[i] << ": " << why;
        // Comparing only with earlier files meets each pair once.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(waves[i].samples, waves[j].samples) << soundNames[i] << " sounds like " << soundNames[j];
    }
    const double deadSeconds = static_cast<double>(waves[0].samples.size()) / waves[0].rate;
    EXPECT_NEAR(deadSeconds, 0.8, 0.1);
}

} // namespace
