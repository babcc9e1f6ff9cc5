#include "platform/framework/orxresource.h"

#include <algorithm>
#include <functional>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "gui/src/widget.h"

namespace {

struct Block {
    const char* pBegin;
    std::size_t uSize;
};

// Blocks handed out by operator new whose object is not constructed yet.
std::vector<Block>& PendingBlocks() {
    static std::vector<Block> blocks;
    return blocks;
}

// The resources of open runs still alive, by creation serial.
std::map<unsigned long long, ORXResource*>& Live() {
    static std::map<unsigned long long, ORXResource*> live;
    return live;
}

std::vector<unsigned>& OpenRuns() {
    static std::vector<unsigned> runs;
    return runs;
}

unsigned g_uLastRun = 0;
unsigned long long g_uLastSerial = 0;

// Takes the pending block that holds p, if any.
bool TakeBlockHolding(const void* p) {
    auto& blocks = PendingBlocks();
    const char* c = static_cast<const char*>(p);
    for (auto it = blocks.end(); it != blocks.begin();) {
        --it;
        if (std::less_equal<const char*>()(it->pBegin, c) &&
            std::less<const char*>()(c, it->pBegin + it->uSize)) {
            blocks.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace

void* ORXResource::operator new(std::size_t uSize) {
    void* p = ::operator new(uSize);
    PendingBlocks().push_back({static_cast<const char*>(p), uSize});
    return p;
}

void* ORXResource::operator new(std::size_t uSize, const std::nothrow_t&) noexcept {
    void* p = ::operator new(uSize, std::nothrow);
    if (p != nullptr)
        PendingBlocks().push_back({static_cast<const char*>(p), uSize});
    return p;
}

void ORXResource::operator delete(void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}

void ORXResource::operator delete(void* p) noexcept {
    // Still pending when the constructor threw.
    TakeBlockHolding(p);
    ::operator delete(p);
}

ORXResource::ORXResource() {
    // The bases come first, so the block is still the newest one of this object.
    if (!TakeBlockHolding(this) || OpenRuns().empty())
        return;
    m_uRun = OpenRuns().back();
    m_uSerial = ++g_uLastSerial;
    Live()[m_uSerial] = this;
}

ORXResource::~ORXResource() {
    if (m_uRun != 0)
        Live().erase(m_uSerial);
}

unsigned ORXResource::BeginRun() {
    const unsigned uRun = ++g_uLastRun;
    OpenRuns().push_back(uRun);
    return uRun;
}

void ORXResource::EndRun(unsigned uRun) {
    auto& runs = OpenRuns();
    runs.erase(std::remove(runs.begin(), runs.end(), uRun), runs.end());
    // Widgets, then the rest, each newest first. A destructor may delete
    // another resource, so every one is looked up again before it goes.
    std::vector<unsigned long long> widgets;
    std::vector<unsigned long long> others;
    for (auto it = Live().rbegin(); it != Live().rend(); ++it) {
        if (it->second->m_uRun != uRun)
            continue;
        if (dynamic_cast<gui::Widget*>(it->second) != nullptr)
            widgets.push_back(it->first);
        else
            others.push_back(it->first);
    }
    for (const auto* pList : {&widgets, &others}) {
        for (unsigned long long uSerial : *pList) {
            auto it = Live().find(uSerial);
            if (it != Live().end())
                delete it->second;
        }
    }
}

std::size_t ORXResource::CountOfRun(unsigned uRun) {
    return static_cast<std::size_t>(
        std::count_if(Live().begin(), Live().end(),
                      [uRun](const auto& entry) { return entry.second->m_uRun == uRun; }));
}

void ORXResource::Adopt(ORXResource* p) {
    if (p == nullptr || p->m_uRun == 0)
        return;
    Live().erase(p->m_uSerial);
    p->m_uRun = 0;
}
