// Writes the program's sound effects as 16-bit mono WAV files into the given folder.
// Each effect is synthesised here, so no recording ships with the program.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {
// Samples per second, used both in the header and for the sample count: an effect of 0.15 s
// renders int(0.15 × 22050) = 3307 samples.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Voice = std::function<double(double t, double length)>;

// Writes the 44-byte PCM header (fmt chunk of 16 bytes, format 1, one channel, the rate, rate × 2
// bytes per second, block align 2, 16 bits) and then the samples. fclose reports a failed flush.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    // At two bytes per sample, 3307 samples give 6614 data bytes and a RIFF size of 36 + 6614 =
    // 6650.
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + data);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(data);
    std::fwrite(samples.data(), 2, samples.size(), f);
    return std::fclose(f) == 0;
}

std::vector<int16_t> render(double length, const Voice& voice) {
    std::vector<int16_t> out(static_cast<size_t>(length * kRate));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The fade stays at 1 until the last 5 ms, then falls linearly to 0: at length 0.15 and t
        // = 0.148 it is 0.4.
        const double fade = std::min(1.0, (length - t) * 200);  // no click at the end
        // Clamped to ±1 and scaled by 26000, which is below 32767, so the cast to int16_t cannot
        // overflow.
        out[i] = static_cast<int16_t>(std::lround(std::clamp(voice(t, length) * fade, -1.0, 1.0) * 26000));
    }
    return out;
}

// The integral of a frequency moving linearly from f0 at t = 0 to f1 at t = len; LAZER thus falls
// from 2400 to 300 Hz over 0.3 s.
double sweep(double t, double f0, double f1, double len) {  // phase of a linear frequency sweep
    return 2 * kPi * (f0 * t + (f1 - f0) * t * t / (2 * len));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: wavgen FOLDER\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    // The fixed seed makes the noisy effects identical on every run. They share this generator, so
    // each effect's noise depends on the effects rendered before it.
    std::mt19937 noiseGen(7);
    std::uniform_real_distribution<double> noise(-1, 1);
    struct Effect { const char* name; double length; Voice voice; };
    const Effect effects[] = {
        {"BEEP1.WAV", 0.15, [](double t, double) { return std::sin(2 * kPi * 880 * t) > 0 ? 0.5 : -0.5; }},
        {"BGDIE.WAV", 0.7, [&](double t, double l) { return (0.6 * std::sin(sweep(t, 600, 80, l)) + 0.3 * noise(noiseGen)) * (1 - t / l); }},
        {"BOING.WAV", 0.5, [](double t, double) { return std::sin(2 * kPi * (180 + 40 * std::sin(2 * kPi * 12 * t)) * t) * std::exp(-5 * t); }},
        {"BUMP.WAV", 0.12, [](double t, double) { return std::sin(2 * kPi * 90 * t) * std::exp(-30 * t); }},
        {"HITFLOOR.WAV", 0.2, [&](double t, double) { return noise(noiseGen) * std::exp(-20 * t); }},
        {"LAZER.WAV", 0.3, [](double t, double l) { return 0.7 * std::sin(sweep(t, 2400, 300, l)); }},
        {"move.WAV", 0.05, [](double t, double) { return std::sin(2 * kPi * 1200 * t) * std::exp(-80 * t); }},
        {"TAC.WAV", 0.03, [&](double t, double) { return noise(noiseGen) * std::exp(-150 * t); }},
        {"TON.WAV", 0.3, [](double t, double) { return 0.6 * std::sin(2 * kPi * 440 * t) * std::exp(-4 * t); }},
        {"WHOP.WAV", 0.25, [](double t, double l) { return 0.7 * std::sin(sweep(t, 150, 700, l)) * std::exp(-3 * t); }},
        {"WILDEEP.WAV", 0.5, [](double t, double) { return 0.5 * std::sin(2 * kPi * (std::fmod(t, 0.1) < 0.05 ? 660 : 990) * t); }},
    };
    // A file that cannot be written is reported and the rest are still written.
    int failures = 0;
    for (const auto& e : effects)
        if (!writeWav(dir + e.name, render(e.length, e.voice))) {
            std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), e.name);
            ++failures;
        }
    return failures ? 1 : 0;
}
