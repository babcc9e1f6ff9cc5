#pragma once
// What the framework's buttons, animations, images and fonts share: the game
// makes them with new, once, and never deletes them; the framework does.
//
// Every such object made with new while a run of the application is open
// (from InitInstance to ExitInstance) belongs to that run unless another
// object takes it (Adopt). EndRun deletes what the run made and what still
// lives: the widgets first (animations and buttons, newest first), so none is
// left with a sink or a parent that is about to go, then the images and
// fonts, newest first. The caller ends a run while the views that made the
// objects are still alive.
//
// An object on the stack, held by value or made outside a run is never
// touched, and a resource deleted by its maker simply leaves its run.
#include <cstddef>
#include <new>

class ORXResource {
public:
    // Made with new: noted, so the constructor knows the object is on the heap.
    static void* operator new(std::size_t uSize);
    static void* operator new(std::size_t uSize, const std::nothrow_t&) noexcept;
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, const std::nothrow_t&) noexcept;

    // Opens a run; resources made from now on belong to it (to the newest
    // run when several are open). Returns its id, never 0.
    static unsigned BeginRun();
    // Deletes the run's resources that still live and closes the run.
    static void EndRun(unsigned uRun);
    // Resources of a run still alive; for tests.
    static std::size_t CountOfRun(unsigned uRun);

    // The caller keeps p and deletes it itself: no run deletes it.
    static void Adopt(ORXResource* p);
    // The run p belongs to, 0 for none.
    unsigned GetRun() const { return m_uRun; }

    ORXResource(const ORXResource&) = delete;
    ORXResource& operator=(const ORXResource&) = delete;

protected:
    ORXResource();
    virtual ~ORXResource();

private:
    unsigned m_uRun = 0;
    unsigned long long m_uSerial = 0;
};
