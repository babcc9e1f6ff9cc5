/*
 * Mixes synthesised notes and filtered noise into one mono float buffer and stores it as 16-bit
 * PCM. addNote() and addNoise() add to what is already there, so sounds may overlap and their sum
 * may exceed 1. normalise() comes after the last sound, since it scales the whole mix and fades
 * its end; writeWav() clamps whatever is still out of range.
 */
#include "tools/makeassets/soundbuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace makeassets {

namespace {

// Takes the phase in cycles and uses only its fraction, so callers can let it grow. The triangle
// gives 0 at p = 0.25 and its peak of 1 at 0.5.
float Oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * p));
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Square:
            // Softened so it clicks less.
            return static_cast<float>(std::tanh(4 * std::sin(2 * std::numbers::pi * p)) * 0.8);
        case Wave::Saw:
            return static_cast<float>(2 * p - 1);
    }
    return 0;
}

// Low byte first, as RIFF wants on any host: 22050 (0x5622) in four bytes goes out as 22 56 00 00.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

SoundBuffer::SoundBuffer(float seconds, int rate)
    : m_rate(rate), m_samples(static_cast<size_t>(std::max(0.0f, seconds) * rate)) {}

void SoundBuffer::addNote(const Note& note) {
    const auto first = static_cast<size_t>(std::max(0.0f, note.start) * m_rate);
    const auto count = static_cast<size_t>(std::max(0.0f, note.length) * m_rate);
    const float endFreq = note.freqEnd > 0 ? note.freqEnd : note.freq;
    // Short notes fade over a third of their length: 0.06 s gives a release of 0.02 s instead of
    // 0.03 s.
    const float release = std::min(0.03f, note.length / 3);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
        const float t = static_cast<float>(i) / m_rate;
        const float u = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
        // Exponential glide sounds more natural than a linear one.
        float freq = note.freq * std::pow(endFreq / note.freq, u);
        if (note.vibrato > 0) {
            freq *= 1 + note.vibrato * std::sin(2 * std::numbers::pi_v<float> * 6 * t);
        }
        // Summing the phase step by step keeps the wave continuous while glide and vibrato change
        // the frequency.
        phase += freq / m_rate;
        float env = note.attack > 0 ? std::min(1.0f, t / note.attack) : 1.0f;
        if (note.decay > 0) {
            env *= std::exp(-note.decay * t);
        }
        const float left = note.length - t;
        if (left < release) {
            env *= std::max(0.0f, left / release);
        }
        m_samples[first + i] += note.gain * env * Oscillator(note.wave, phase);
    }
}

void SoundBuffer::addNoise(float start, float length, float gain, float cutoff, float decay) {
    const auto first = static_cast<size_t>(std::max(0.0f, start) * m_rate);
    const auto count = static_cast<size_t>(std::max(0.0f, length) * m_rate);
    float low = 0;
    for (size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
        // The state wraps on unsigned overflow and carries over between calls, so a second burst
        // continues the sequence, while a new buffer starts it afresh.
        m_noiseState = m_noiseState * 1664525u + 1013904223u;
        const float white = static_cast<float>(m_noiseState >> 8) / (1u << 24) * 2 - 1;
        // Moves low a fraction of the way to each new value; a small cutoff therefore smooths out
        // fast changes.
        low += cutoff * (white - low);
        const float t = static_cast<float>(i) / m_rate;
        const float left = length - t;
        float env = std::exp(-decay * t) * std::min(1.0f, t / 0.002f);
        if (left < 0.02f) {
            env *= std::max(0.0f, left / 0.02f);
        }
        m_samples[first + i] += gain * env * low;
    }
}

void SoundBuffer::normalise(float peak) {
    float most = 0;
    for (float s : m_samples) {
        most = std::max(most, std::fabs(s));
    }
    if (most > 0) {
        for (float& s : m_samples) {
            s *= peak / most;
        }
    }
    // A hundredth of a second, 220 samples at 22050 Hz. The last sample gets factor 0, so the
    // sound ends without a step.
    const size_t fade = std::min(m_samples.size(), static_cast<size_t>(m_rate / 100));
    for (size_t i = 0; i < fade; ++i) {
        m_samples[m_samples.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
}

bool SoundBuffer::writeWav(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(m_samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 of the 44 header bytes: one second at 22050 Hz has
    // 44100 data bytes, so 44136 is written.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, static_cast<std::uint32_t>(m_rate), 4);
    PutLe(out, static_cast<std::uint32_t>(m_rate * 2), 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (float s : m_samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        PutLe(out, static_cast<std::uint16_t>(v), 2);
    }
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace makeassets
