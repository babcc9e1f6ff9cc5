#include "platform/hge/hgepacklist.h"

#include <zip.h>

#include <algorithm>
#include <cctype>

// Owns the open archive. The packs are only read, so zip_discard closes them without the saving
// step of zip_close.
struct hgePackList::Pack {
    std::string filename;
    std::string password;
    bool hasPassword = false;
    zip_t* archive = nullptr;

    ~Pack() {
        if (archive != nullptr) {
            zip_discard(archive);
        }
    }
};

// Defined here because unique_ptr needs the complete Pack to destroy it, and the header only
// declares it.
hgePackList::hgePackList() = default;
hgePackList::~hgePackList() = default;

bool hgePackList::attach(const char* filename, const char* password) {
    if (filename == nullptr) {
        return false;
    }
    for (const auto& pack : mPacks) {
        // Names are compared exactly as given, so two spellings of one path are attached
        // separately. For a repeated name the new password is ignored.
        if (pack->filename == filename) {
            return true;
        }
    }
    int error = 0;
    zip_t* archive = zip_open(filename, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        return false;
    }
    auto pack = std::make_unique<Pack>();
    pack->filename = filename;
    pack->archive = archive;
    if (password != nullptr) {
        pack->password = password;
        pack->hasPassword = true;
    }
    mPacks.push_back(std::move(pack));
    return true;
}

void hgePackList::remove(const char* filename) {
    if (filename == nullptr) {
        return;
    }
    for (auto it = mPacks.begin(); it != mPacks.end(); ++it) {
        if ((*it)->filename == filename) {
            mPacks.erase(it);
            return;
        }
    }
}

void hgePackList::removeAll() {
    mPacks.clear();
}

std::string hgePackList::normalise(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        const char d = c == '\\' ? '/' : c;
        if (d == '/' && !out.empty() && out.back() == '/') {
            continue;
        }
        out.push_back(d);
    }
    // Runs after the folding: .\data//a.png has already become ./data/a.png and now loses its
    // first two characters, leaving data/a.png.
    while (out.rfind("./", 0) == 0) {
        out.erase(0, 2);
    }
    if (!out.empty() && out.front() == '/') {
        out.erase(0, 1);
    }
    return out;
}

namespace {

bool ReadEntry(zip_t* archive, zip_int64_t index, const char* password,
               std::vector<unsigned char>& data) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        (st.valid & ZIP_STAT_SIZE) == 0) {
        return false;
    }
    zip_file_t* file =
        password != nullptr
            ? zip_fopen_index_encrypted(archive, static_cast<zip_uint64_t>(index), 0, password)
            : zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        return false;
    }
    // The stated size is only a claim: read in pieces, so the buffer grows
    // with what the entry really holds and stops where it ends. One that
    // holds less than it states is refused.
    constexpr zip_uint64_t kPiece = 64 * 1024;
    std::vector<unsigned char> buffer;
    bool ok = true;
    while (buffer.size() < st.size) {
        const std::size_t done = buffer.size();
        const auto want = static_cast<std::size_t>(std::min(kPiece, st.size - done));
        buffer.resize(done + want);
        const zip_int64_t n = zip_fread(file, buffer.data() + done, want);
        if (n <= 0) {
            ok = false;
            break;
        }
        buffer.resize(done + static_cast<std::size_t>(n));
    }
    // Closing reports a failed checksum, e.g. from a wrong password.
    if (zip_fclose(file) != 0) {
        ok = false;
    }
    if (ok) {
        data.swap(buffer);
    }
    return ok;
}

}  // namespace

bool hgePackList::read(const std::string& name, std::vector<unsigned char>& data) const {
    if (mPacks.empty()) {
        return false;
    }
    const std::string wanted = normalise(name);
    for (const auto& pack : mPacks) {
        zip_int64_t index = zip_name_locate(pack->archive, wanted.c_str(), ZIP_FL_NOCASE);
        if (index < 0) {
            continue;
        }
        // An entry that is found but cannot be read does not end the search; a later pack may hold
        // the same name.
        if (ReadEntry(pack->archive, index, pack->hasPassword ? pack->password.c_str() : nullptr,
                      data)) {
            return true;
        }
    }
    return false;
}
