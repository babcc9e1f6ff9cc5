// A mono PCM buffer that sounds are synthesised into, written as 16-bit WAV.
#pragma once

#include <string>
#include <vector>

namespace makeassets {

enum class Wave { Sine, Triangle, Square, Saw };

struct Note {
    float start = 0;      // seconds
    float length = 0.1f;  // seconds
    float freq = 440;     // Hz at the start
    float freqEnd = 0;    // Hz at the end; 0 keeps the start frequency
    float gain = 0.5f;
    Wave wave = Wave::Sine;
    float attack = 0.005f;  // seconds
    float decay = 0;        // exponential decay per second; 0 keeps a flat body
    float vibrato = 0;      // depth as a fraction of the frequency, at 6 Hz
};

class SoundBuffer {
public:
    explicit SoundBuffer(float seconds, int rate = 22050);

    int rate() const { return m_rate; }
    const std::vector<float>& samples() const { return m_samples; }

    void addNote(const Note& note);
    // White noise through a simple low-pass; cutoff 0..1 (1 leaves it raw).
    void addNoise(float start, float length, float gain, float cutoff, float decay);
    // Scales the peak to the given level and fades the last milliseconds to silence.
    void normalise(float peak);

    // 16-bit mono RIFF WAVE; false with a message on failure.
    bool writeWav(const std::string& path, std::string* error) const;

private:
    int m_rate;
    std::vector<float> m_samples;
    unsigned m_noiseState = 0x12345678u;
};

}  // namespace makeassets
