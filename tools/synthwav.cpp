// SPDX-License-Identifier: GPL-3.0-or-later
// synthwav: makes one of the game's sound effects from a recipe.
//
//   synthwav recipe.txt out.wav
//
// A recipe is a list of lines; '#' starts a comment. Settings:
//   rate 22050|44100   samples per second (default 22050)
//   peak -3            the loudest sample after mixing, in dBFS (default -3)
//   seed 7             start of the noise generator, so a build is repeatable
//   length 0.5         total length in seconds (default: the end of the last voice)
// and voices, mixed together:
//   voice <start s> <length s> <wave> key=value ...
// with wave sine, square, triangle, saw or noise, and the keys
//   freq   pitch in Hz at the start (noise: the rate new random values are
//          drawn at; leave it out for white noise)
//   to     pitch at the end, glided exponentially (default: freq)
//   attack linear rise in seconds (default 0.003)
//   decay  time in seconds for the level to fall to 1/e after the attack
//          (default 0: the level holds)
//   release linear fall to silence at the end in seconds (default 0.01)
//   gain   amplitude before the mix is scaled to the peak (default 1)
//   vibrato, depth  pitch wobble: its rate in Hz and its depth as a fraction
//          of the pitch (default 0 and 0)
//   duty   the high share of a square wave's period (default 0.5)
//   cutoff, cutoffto  a two-pole low-pass gliding from cutoff to cutoffto Hz
//          over the voice (default: none)
// The result is a 16-bit mono PCM WAV file.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double maxSeconds = 10.0;

enum TWave { wvSine, wvSquare, wvTriangle, wvSaw, wvNoise };

struct TVoice {
    double start = 0;
    double length = 0;
    TWave wave = wvSine;
    double freq = 0;
    double to = -1; // -1: same as freq
    double attack = 0.003;
    double decay = 0;
    double release = 0.01;
    double gain = 1;
    double vibrato = 0;
    double depth = 0;
    double duty = 0.5;
    double cutoff = 0; // 0: no filter
    double cutoffTo = -1;
};

struct TRecipe {
    int rate = 22050;
    double peakDb = -3;
    uint32_t seed = 1;
    double length = -1; // -1: up to the end of the last voice
    std::vector<TVoice> voices;
};

// The noise source: a small linear congruential generator, the same on every machine.
class TNoise {
public:
    explicit TNoise(uint32_t seed) : state(seed) {}
    // A value in [-1, 1).
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }

private:
    uint32_t state;
};

bool ParseNumber(const std::string& text, double& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && std::isfinite(value);
}

bool ParseWave(const std::string& text, TWave& wave)
{
    static const struct {
        const char* name;
        TWave wave;
    } waves[] = {{"sine", wvSine}, {"square", wvSquare}, {"triangle", wvTriangle}, {"saw", wvSaw}, {"noise", wvNoise}};
    for (const auto& w : waves) {
        if (text == w.name) {
            wave = w.wave;
            return true;
        }
    }
    return false;
}

bool SetVoiceKey(TVoice& voice, const std::string& key, double value)
{
    struct TKey {
        const char* name;
        double TVoice::*field;
        double low;
        double high;
    };
    static const TKey keys[] = {
        {"freq", &TVoice::freq, 0, 20000},       {"to", &TVoice::to, 0, 20000},
        {"attack", &TVoice::attack, 0, maxSeconds}, {"decay", &TVoice::decay, 0, maxSeconds},
        {"release", &TVoice::release, 0, maxSeconds}, {"gain", &TVoice::gain, 0, 100},
        {"vibrato", &TVoice::vibrato, 0, 1000},  {"depth", &TVoice::depth, 0, 0.99},
        {"duty", &TVoice::duty, 0.01, 0.99},     {"cutoff", &TVoice::cutoff, 1, 20000},
        {"cutoffto", &TVoice::cutoffTo, 1, 20000},
    };
    for (const TKey& k : keys) {
        if (key == k.name) {
            if (value < k.low || value > k.high)
                return false;
            voice.*k.field = value;
            return true;
        }
    }
    return false;
}

// Reads a recipe; on a fault says where on stderr and returns false.
bool ReadRecipe(const char* fileName, TRecipe& recipe)
{
    std::ifstream in(fileName);
    if (!in) {
        std::fprintf(stderr, "synthwav: cannot open %s\n", fileName);
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto fail = [&](const char* what) {
            std::fprintf(stderr, "%s:%d: %s\n", fileName, lineNo, what);
            return false;
        };
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string command;
        if (!(words >> command))
            continue;
        std::vector<std::string> args;
        for (std::string word; words >> word;)
            args.push_back(word);

        double value = 0;
        if (command == "rate") {
            if (args.size() != 1 || !ParseNumber(args[0], value) || (value != 22050 && value != 44100))
                return fail("rate must be 22050 or 44100");
            recipe.rate = static_cast<int>(value);
        } else if (command == "peak") {
            if (args.size() != 1 || !ParseNumber(args[0], value) || value > 0 || value < -40)
                return fail("peak must be between -40 and 0 dBFS");
            recipe.peakDb = value;
        } else if (command == "seed") {
            if (args.size() != 1 || !ParseNumber(args[0], value) || value < 0 || value > 4294967295.0 ||
                value != std::floor(value))
                return fail("seed must be a whole number from 0 to 4294967295");
            recipe.seed = static_cast<uint32_t>(value);
        } else if (command == "length") {
            if (args.size() != 1 || !ParseNumber(args[0], value) || value <= 0 || value > maxSeconds)
                return fail("length must be above 0 and at most 10 seconds");
            recipe.length = value;
        } else if (command == "voice") {
            TVoice voice;
            if (args.size() < 3 || !ParseNumber(args[0], voice.start) || !ParseNumber(args[1], voice.length))
                return fail("voice needs a start, a length and a wave");
            if (voice.start < 0 || voice.length <= 0 || voice.start + voice.length > maxSeconds)
                return fail("a voice lies within the first 10 seconds and is not empty");
            if (!ParseWave(args[2], voice.wave))
                return fail("unknown wave (sine, square, triangle, saw, noise)");
            for (size_t i = 3; i < args.size(); ++i) {
                auto eq = args[i].find('=');
                if (eq == std::string::npos || !ParseNumber(args[i].substr(eq + 1), value))
                    return fail("expected key=number");
                if (!SetVoiceKey(voice, args[i].substr(0, eq), value))
                    return fail("unknown key or value out of range");
            }
            if (voice.wave != wvNoise && voice.freq <= 0)
                return fail("a tone needs freq");
            if (voice.freq > recipe.rate / 2.0 || voice.to > recipe.rate / 2.0)
                return fail("pitch above half the sample rate");
            recipe.voices.push_back(voice);
        } else {
            return fail("unknown command (rate, peak, seed, length, voice)");
        }
    }
    if (in.bad()) {
        std::fprintf(stderr, "synthwav: cannot read %s\n", fileName);
        return false;
    }
    if (recipe.voices.empty()) {
        std::fprintf(stderr, "%s: no voice\n", fileName);
        return false;
    }
    return true;
}

// Smooths a jump of a wave at phase 0 over one sample on either side, so
// that its overtones above half the sample rate do not fold back as a hiss
// of stray tones (step is the phase advance per sample).
double SmoothJump(double phase, double step)
{
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double Oscillator(TWave wave, double phase, double step, double duty)
{
    // phase in [0, 1)
    switch (wave) {
    case wvSine: return std::sin(2 * pi * phase);
    case wvSquare: {
        double falling = phase + 1 - duty;
        falling -= std::floor(falling);
        const double pulse = (phase < duty ? 1.0 : -1.0) + SmoothJump(phase, step) - SmoothJump(falling, step);
        // A narrow pulse is shifted so that it centres on zero; otherwise its
        // offset would eat into the headroom and thump at start and end.
        return pulse - (2 * duty - 1);
    }
    case wvTriangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case wvSaw: return 2 * phase - 1 - SmoothJump(phase, step);
    case wvNoise: return 0; // drawn by the caller
    }
    return 0;
}

void RenderVoice(const TVoice& v, int rate, TNoise& noise, std::vector<double>& mix)
{
    const size_t first = static_cast<size_t>(std::lround(v.start * rate));
    const size_t count = static_cast<size_t>(std::lround(v.length * rate));
    const double to = v.to < 0 ? v.freq : v.to;
    const double cutoffTo = v.cutoffTo < 0 ? v.cutoff : v.cutoffTo;
    double phase = 0;
    double vibratoPhase = 0;
    double held = noise.Next();
    double filtered = 0;
    double filtered2 = 0;
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double along = count > 1 ? static_cast<double>(i) / (count - 1) : 0;

        double freq = v.freq;
        if (v.freq > 0 && to > 0 && to != v.freq)
            freq = v.freq * std::pow(to / v.freq, along);
        if (v.vibrato > 0)
            freq *= 1 + v.depth * std::sin(2 * pi * vibratoPhase);

        double sample;
        if (v.wave == wvNoise) {
            if (freq <= 0) {
                sample = noise.Next();
            } else {
                if (phase + freq / rate >= 1)
                    held = noise.Next();
                sample = held;
            }
        } else {
            sample = Oscillator(v.wave, phase, freq / rate, v.duty);
        }
        phase += freq / rate;
        phase -= std::floor(phase);
        vibratoPhase += v.vibrato / rate;
        vibratoPhase -= std::floor(vibratoPhase);

        if (v.cutoff > 0) {
            const double cut = v.cutoff * std::pow(cutoffTo / v.cutoff, along);
            const double k = 1 - std::exp(-2 * pi * cut / rate);
            // Two gentle stages, for a roll-off steep enough to dull a noise.
            filtered += k * (sample - filtered);
            filtered2 += k * (filtered - filtered2);
            sample = filtered2;
        }

        double level = 1;
        if (v.attack > 0 && t < v.attack)
            level = t / v.attack;
        else if (v.decay > 0)
            level = std::exp(-(t - v.attack) / v.decay);
        const double left = v.length - t;
        if (v.release > 0 && left < v.release)
            level *= left / v.release;

        mix[first + i] += v.gain * level * sample;
    }
}

// Scales the mix so its loudest sample sits at the peak level, as 16-bit samples.
std::vector<int16_t> Finish(const std::vector<double>& mix, double peakDb)
{
    double loudest = 0;
    for (double s : mix)
        loudest = std::max(loudest, std::fabs(s));
    const double scale = loudest > 0 ? 32767.0 * std::pow(10.0, peakDb / 20) / loudest : 0;
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * scale, -32767.0, 32767.0)));
    return out;
}

void PutLE(std::string& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes into a file beside the target and renames it over, so a failed run
// never leaves a half-written sound that the build takes as done.
bool WriteWave(const std::string& fileName, int rate, const std::vector<int16_t>& samples)
{
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes += "RIFF";
    PutLE(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    PutLE(bytes, 16, 4);
    PutLE(bytes, 1, 2); // PCM
    PutLE(bytes, 1, 2); // mono
    PutLE(bytes, static_cast<uint32_t>(rate), 4);
    PutLE(bytes, static_cast<uint32_t>(rate) * 2, 4);
    PutLE(bytes, 2, 2);
    PutLE(bytes, 16, 2);
    bytes += "data";
    PutLE(bytes, dataSize, 4);
    for (int16_t s : samples)
        PutLE(bytes, static_cast<uint16_t>(s), 2);

    const std::string temp = fileName + ".part";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), fileName.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: synthwav recipe.txt out.wav\n");
        return 2;
    }
    TRecipe recipe;
    if (!ReadRecipe(argv[1], recipe))
        return 1;

    double length = recipe.length;
    if (length < 0) {
        length = 0;
        for (const TVoice& v : recipe.voices)
            length = std::max(length, v.start + v.length);
    }
    std::vector<double> mix(static_cast<size_t>(std::lround(length * recipe.rate)), 0.0);
    TNoise noise(recipe.seed);
    for (const TVoice& v : recipe.voices)
        RenderVoice(v, recipe.rate, noise, mix);

    if (std::none_of(mix.begin(), mix.end(), [](double s) { return s != 0; })) {
        std::fprintf(stderr, "%s: the sound is silent\n", argv[1]);
        return 1;
    }
    if (!WriteWave(argv[2], recipe.rate, Finish(mix, recipe.peakDb))) {
        std::fprintf(stderr, "synthwav: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
