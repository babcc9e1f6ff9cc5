#pragma once
// The ZIP packs attached to the engine, searched in the order they were
// attached. Names inside a pack are matched without regard to case, with
// '\' read as '/', repeated slashes folded and a leading "./" dropped.
#include <memory>
#include <string>
#include <vector>

class hgePackList {
public:
    hgePackList();
    ~hgePackList();
    hgePackList(const hgePackList&) = delete;
    hgePackList& operator=(const hgePackList&) = delete;

    // Opens the pack; the password (null for none) is used for encrypted
    // entries. Attaching a pack twice keeps the first. False if the file is
    // not a readable ZIP archive.
    bool attach(const char* filename, const char* password);
    void remove(const char* filename);
    void removeAll();
    int count() const { return static_cast<int>(mPacks.size()); }

    // Reads the named entry from the first pack that holds it and can open
    // it (right password); false if none can. An entry costs the memory it
    // holds, whatever size its headers state, and one that holds less than
    // it states cannot be read.
    bool read(const std::string& name, std::vector<unsigned char>& data) const;

    // The normalised form of a name as looked up in packs.
    static std::string normalise(const std::string& name);

private:
    struct Pack;
    std::vector<std::unique_ptr<Pack>> mPacks;
};
