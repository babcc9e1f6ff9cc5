/*
 * Remembers the panel built last; once that one is destroyed, GetInstance gives null.
 */
#include "platform/framework/chatwiew.h"

namespace {
CChatWiew* g_pInstance = nullptr;
}

CChatWiew::CChatWiew() {
    g_pInstance = this;
}

CChatWiew::~CChatWiew() {
    if (g_pInstance == this)
        g_pInstance = nullptr;
}

CChatWiew* CChatWiew::GetInstance() {
    return g_pInstance;
}
