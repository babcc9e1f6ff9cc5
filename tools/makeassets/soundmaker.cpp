/*
 * Builds the game's sounds from code and stores them under the data folder. makeAll() walks
 * kEntries and calls each recipe for a SoundBuffer; write() then normalises it and saves it as
 * WAV, or saves a temporary WAV and hands that to the encoder. The music list is written last.
 * Encoding is only started here, so the MP3 files are complete only after finish() has run on the
 * shared encoder. Since write() brings each mix to the same peak, the gains in a recipe set just
 * the balance within that sound.
 */
#include "tools/makeassets/soundmaker.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tools/makeassets/mp3encoder.h"
#include "tools/makeassets/soundbuffer.h"

namespace makeassets {

namespace {

// Frequency of a MIDI note number.
float Midi(int note) {
    // Note 69 is 440 Hz and twelve semitones double the frequency, so 81 gives 880 Hz and 57 gives
    // 220 Hz.
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

SoundBuffer Start() {
    SoundBuffer s(0.7f);
    const int notes[] = {72, 76, 79, 84};
    // Each note starts 0.1 s later and is 0.1 s shorter than the one before, so all four end
    // together at 0.6 s and pile up into a C major chord. The last one runs from 0.3 s for 0.3 s.
    for (int i = 0; i < 4; ++i) {
        s.addNote({.start = i * 0.1f,
                   .length = 0.6f - i * 0.1f,
                   .freq = Midi(notes[i]),
                   .gain = 0.5f,
                   .wave = Wave::Triangle,
                   .decay = 5});
    }
    return s;
}

SoundBuffer Ready() {
    SoundBuffer s(0.5f);
    s.addNote({.start = 0, .length = 0.3f, .freq = Midi(79), .gain = 0.5f, .decay = 9});
    s.addNote({.start = 0.12f, .length = 0.38f, .freq = Midi(84), .gain = 0.5f, .decay = 7});
    // An octave above the second note, quieter and faster to fade, so it brightens mainly the
    // onset.
    s.addNote({.start = 0.12f, .length = 0.38f, .freq = Midi(96), .gain = 0.1f, .decay = 12});
    return s;
}

SoundBuffer Throw() {
    SoundBuffer s(0.4f);
    // The low cutoff dulls the noise to a rush under the tone, which glides up from 400 to 1300
    // Hz.
    s.addNoise(0, 0.4f, 0.5f, 0.15f, 6);
    s.addNote(
        {.start = 0, .length = 0.35f, .freq = 400, .freqEnd = 1300, .gain = 0.4f, .decay = 4});
    return s;
}

SoundBuffer Win() {
    SoundBuffer s(1.5f);
    const int run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        // A note fills 0.12 s of each 0.13 s step, which separates the notes. The third ends at
        // 0.38 s, shortly before the chord enters at 0.42 s.
        s.addNote({.start = i * 0.13f,
                   .length = 0.12f,
                   .freq = Midi(run[i]),
                   .gain = 0.35f,
                   .wave = Wave::Square});
    }
    for (int n : {72, 76, 79, 84}) {
        // The chord ends at 0.42 + 1.05 = 1.47 s, just inside the 1.5 s buffer; addNote() drops
        // samples past the end.
        s.addNote({.start = 0.42f,
                   .length = 1.05f,
                   .freq = Midi(n),
                   .gain = 0.25f,
                   .wave = Wave::Triangle,
                   .decay = 1.5f,
                   .vibrato = 0.004f});
    }
    // Doubles the top chord note with a square wave that decays faster, giving the chord a sharper
    // start than its end.
    s.addNote({.start = 0.42f,
               .length = 0.9f,
               .freq = Midi(84),
               .gain = 0.2f,
               .wave = Wave::Square,
               .decay = 2.5f});
    return s;
}

SoundBuffer Lose() {
    SoundBuffer s(1.3f);
    // Falls by semitones; the final note below starts one semitone lower still, at 64, and slides
    // down nine more to 55.
    const int run[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        s.addNote({.start = i * 0.25f,
                   .length = 0.24f,
                   .freq = Midi(run[i]),
                   .gain = 0.4f,
                   .wave = Wave::Triangle,
                   .decay = 2});
    }
    s.addNote({.start = 0.75f,
               .length = 0.55f,
               .freq = Midi(64),
               .freqEnd = Midi(55),
               .gain = 0.45f,
               .wave = Wave::Triangle,
               .decay = 1.5f,
               .vibrato = 0.01f});
    return s;
}

SoundBuffer Erase() {
    SoundBuffer s(0.35f);
    s.addNote({.start = 0, .length = 0.2f, .freq = Midi(88), .gain = 0.4f, .decay = 14});
    // Enters while the first note is still sounding and ends at 0.06 + 0.29 = 0.35 s, exactly the
    // buffer's length.
    s.addNote({.start = 0.06f, .length = 0.29f, .freq = Midi(95), .gain = 0.35f, .decay = 10});
    // A brief, nearly unfiltered click: decay 30 leaves about a tenth of the level after 0.08 s.
    s.addNoise(0, 0.08f, 0.1f, 0.9f, 30);
    return s;
}

SoundBuffer Bomb() {
    SoundBuffer s(0.7f);
    // The gains of boom and noise may sum to more than full scale; write() normalises the mix
    // before it is clamped to 16 bits.
    s.addNote({.start = 0, .length = 0.6f, .freq = 130, .freqEnd = 38, .gain = 0.9f, .decay = 5});
    s.addNoise(0, 0.5f, 0.8f, 0.08f, 7);
    return s;
}

SoundBuffer Select() {
    SoundBuffer s(0.08f);
    // The default attack of 5 ms would take a sixth of this 30 ms note, so it is cut to 1 ms. The
    // buffer runs on to 80 ms, which puts the closing fade of normalise() in silence.
    s.addNote({.start = 0,
               .length = 0.03f,
               .freq = 1500,
               .freqEnd = 1100,
               .gain = 0.5f,
               .wave = Wave::Square,
               .attack = 0.001f,
               .decay = 60});
    s.addNoise(0, 0.015f, 0.3f, 0.6f, 100);
    return s;
}

SoundBuffer Bear() {
    SoundBuffer s(0.45f);
    // The depth of 0.05 makes the pitch waver by 5 percent, at the start between about 109 and 121
    // Hz, which roughens the saw wave into a growl.
    s.addNote({.start = 0,
               .length = 0.42f,
               .freq = 115,
               .freqEnd = 85,
               .gain = 0.6f,
               .wave = Wave::Saw,
               .attack = 0.04f,
               .decay = 2,
               .vibrato = 0.05f});
    s.addNoise(0, 0.4f, 0.25f, 0.05f, 3);
    return s;
}

SoundBuffer Dog() {
    SoundBuffer s(0.4f);
    // Two equal barks, each falling an octave in 0.12 s, with 0.06 s of silence before the second
    // starts.
    for (float t : {0.0f, 0.18f}) {
        s.addNote({.start = t,
                   .length = 0.12f,
                   .freq = 520,
                   .freqEnd = 260,
                   .gain = 0.55f,
                   .wave = Wave::Saw,
                   .attack = 0.004f,
                   .decay = 8});
        s.addNoise(t, 0.08f, 0.25f, 0.3f, 25);
    }
    return s;
}

SoundBuffer Rabbit() {
    SoundBuffer s(0.28f);
    // Two rising squeaks 0.03 s apart. No wave is named, so they use the default sine.
    for (float t : {0.0f, 0.13f}) {
        s.addNote({.start = t,
                   .length = 0.1f,
                   .freq = 1700,
                   .freqEnd = 2500,
                   .gain = 0.4f,
                   .attack = 0.003f,
                   .decay = 10});
    }
    return s;
}

SoundBuffer Pig() {
    SoundBuffer s(0.4f);
    for (float t : {0.0f, 0.2f}) {
        s.addNote({.start = t,
                   .length = 0.16f,
                   .freq = 310,
                   .freqEnd = 210,
                   .gain = 0.5f,
                   .wave = Wave::Square,
                   .attack = 0.01f,
                   .decay = 4,
                   .vibrato = 0.08f});
    }
    return s;
}

SoundBuffer Bird() {
    SoundBuffer s(0.4f);
    // Chirps start every 0.11 s and last 0.07 s; the third ends at 0.29 s and the rest of the
    // buffer stays silent.
    for (int i = 0; i < 3; ++i) {
        s.addNote({.start = i * 0.11f,
                   .length = 0.07f,
                   .freq = 2600,
                   .freqEnd = 4200,
                   .gain = 0.35f,
                   .attack = 0.002f,
                   .decay = 12});
    }
    return s;
}

SoundBuffer Koala() {
    SoundBuffer s(0.4f);
    s.addNote({.start = 0,
               .length = 0.18f,
               .freq = 220,
               .freqEnd = 170,
               .gain = 0.5f,
               .wave = Wave::Triangle,
               .attack = 0.02f,
               .decay = 3,
               .vibrato = 0.03f});
    // Repeats the first call a little lower and quieter, after a gap of 0.02 s.
    s.addNote({.start = 0.2f,
               .length = 0.18f,
               .freq = 190,
               .freqEnd = 150,
               .gain = 0.45f,
               .wave = Wave::Triangle,
               .attack = 0.02f,
               .decay = 3,
               .vibrato = 0.03f});
    return s;
}

SoundBuffer Monkey() {
    SoundBuffer s(0.5f);
    s.addNote({.start = 0,
               .length = 0.2f,
               .freq = 500,
               .freqEnd = 950,
               .gain = 0.45f,
               .wave = Wave::Triangle,
               .attack = 0.01f,
               .decay = 2});
    // Picks up at 950 Hz, where the first call ended, and brings the pitch down again, so the two
    // sound like one rising and falling call.
    s.addNote({.start = 0.22f,
               .length = 0.26f,
               .freq = 950,
               .freqEnd = 560,
               .gain = 0.45f,
               .wave = Wave::Triangle,
               .attack = 0.01f,
               .decay = 2,
               .vibrato = 0.02f});
    return s;
}

// A gentle arpeggio over I-V-vi-IV in C, two seconds per chord.
SoundBuffer MusicOne() {
    SoundBuffer s(8.0f);
    // Each row starts with the chord's root and ends with the same note an octave higher; the
    // order table below indexes into a row.
    const int chords[4][4] = {
        {60, 64, 67, 72}, {55, 59, 62, 67}, {57, 60, 64, 69}, {53, 57, 60, 65}};
    const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int c = 0; c < 4; ++c) {
        const float bar = c * 2.0f;
        s.addNote({.start = bar,
                   .length = 1.95f,
                   .freq = Midi(chords[c][0] - 12),
                   .gain = 0.3f,
                   .attack = 0.05f,
                   .decay = 0.8f});
        for (int i = 0; i < 8; ++i) {
            // Notes start every 0.25 s but last 0.45 s, so neighbours overlap. The last one starts
            // at 7.75 s and would end at 8.2 s; addNote() stops at the buffer's end and
            // normalise() fades the cut.
            s.addNote({.start = bar + i * 0.25f,
                       .length = 0.45f,
                       .freq = Midi(chords[c][order[i]] + 12),
                       .gain = 0.16f,
                       .wave = Wave::Triangle,
                       .attack = 0.01f,
                       .decay = 4});
        }
    }
    return s;
}

// A slow waltz in F: bass on one, two soft chord notes after it.
SoundBuffer MusicTwo() {
    // Four bars of three 0.6 s beats make 7.2 s, so this length has to change together with beat.
    SoundBuffer s(7.2f);
    // The first number of a row is the bass note, the other two are the chord notes for beats two
    // and three.
    const int chords[4][3] = {{53, 69, 72}, {50, 69, 74}, {46, 65, 70}, {48, 67, 72}};
    // One note per beat, read straight through the bars: c = 2 takes entries 6 to 8.
    const int melody[12] = {81, 79, 77, 77, 76, 74, 74, 72, 70, 72, 76, 79};
    const float beat = 0.6f;
    for (int c = 0; c < 4; ++c) {
        const float bar = c * 3 * beat;
        s.addNote({.start = bar,
                   .length = beat * 0.95f,
                   .freq = Midi(chords[c][0]),
                   .gain = 0.3f,
                   .attack = 0.02f,
                   .decay = 2});
        for (int b = 1; b < 3; ++b) {
            for (int k = 1; k < 3; ++k) {
                s.addNote({.start = bar + b * beat,
                           .length = beat * 0.8f,
                           .freq = Midi(chords[c][k]),
                           .gain = 0.08f,
                           .attack = 0.02f,
                           .decay = 3});
            }
        }
        for (int b = 0; b < 3; ++b) {
            s.addNote({.start = bar + b * beat,
                       .length = beat * 0.95f,
                       .freq = Midi(melody[c * 3 + b]),
                       .gain = 0.14f,
                       .wave = Wave::Triangle,
                       .attack = 0.03f,
                       .decay = 1.5f,
                       .vibrato = 0.003f});
        }
    }
    return s;
}

// Ties an output path to the recipe that fills it. The bit rate matters only for names that go
// through the encoder, hence the 0 for select.wav.
struct Entry {
    const char* name;
    SoundBuffer (*make)();
    int kbps;
};

// Both FileNames() and makeAll() read this table, so a sound added here is listed and written.
// writeMusicList() names the music files itself and must be kept in step by hand.
const Entry kEntries[] = {
    {"Sounds/start.mp3", Start, 64},
    {"Sounds/ready.mp3", Ready, 64},
    {"Sounds/daoju.mp3", Throw, 64},
    {"Sounds/win.mp3", Win, 64},
    {"Sounds/lose.mp3", Lose, 64},
    {"Sounds/xiaochu.mp3", Erase, 64},
    {"Sounds/zhandan.mp3", Bomb, 64},
    {"Sounds/select.wav", Select, 0},
    {"Sounds/anim/xiong.mp3", Bear, 64},
    {"Sounds/anim/gou.mp3", Dog, 64},
    {"Sounds/anim/tu.mp3", Rabbit, 64},
    {"Sounds/anim/zhu.mp3", Pig, 64},
    {"Sounds/anim/niao.mp3", Bird, 64},
    {"Sounds/anim/kl.mp3", Koala, 64},
    {"Sounds/anim/hou.mp3", Monkey, 64},
    {"Sounds/music/back1.mp3", MusicOne, 96},
    {"Sounds/music/back2.mp3", MusicTwo, 96},
};

// The size test must come first: with a shorter s the subtraction would wrap and compare() would
// throw.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

SoundMaker::SoundMaker(std::string outDir, Mp3Encoder& encoder)
    : m_outDir(std::move(outDir)), m_encoder(encoder) {}

std::vector<std::string> SoundMaker::FileNames() {
    std::vector<std::string> names;
    for (const Entry& e : kEntries) {
        names.emplace_back(e.name);
    }
    names.emplace_back("config/backmusic.xml");
    return names;
}

bool SoundMaker::write(const std::string& name, SoundBuffer& sound, int kbps, std::string* error) {
    const std::filesystem::path path = std::filesystem::path(m_outDir) / name;
    std::error_code ec;
    // A failure here needs no check of its own, because opening the file in the missing folder
    // then fails and sets the message.
    std::filesystem::create_directories(path.parent_path(), ec);
    sound.normalise(0.8f);
    if (EndsWith(name, ".wav")) {
        return sound.writeWav(path.string(), error);
    }
    // writeWav() has closed the file by the time it returns, so the encoder reads a complete WAV.
    // The temporary file has to stay until finish() on the encoder removes it.
    const std::string wav = path.string() + ".tmp.wav";
    return sound.writeWav(wav, error) && m_encoder.start(wav, path.string(), kbps, error);
}

bool SoundMaker::writeMusicList(std::string* error) {
    const std::filesystem::path path = std::filesystem::path(m_outDir) / "config/backmusic.xml";
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<BackMusic>\n"
           "    <Music file=\"Kivora/Sounds/music/back1.mp3\"/>\n"
           "    <Music file=\"Kivora/Sounds/music/back2.mp3\"/>\n"
           "</BackMusic>\n";
    if (!out) {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool SoundMaker::makeAll(std::string* error) {
    for (const Entry& e : kEntries) {
        // The first failure ends the run, leaving encoder jobs already started to be waited for by
        // the encoder's finish() or destructor.
        SoundBuffer sound = e.make();
        if (!write(e.name, sound, e.kbps, error)) {
            return false;
        }
    }
    return writeMusicList(error);
}

}  // namespace makeassets
