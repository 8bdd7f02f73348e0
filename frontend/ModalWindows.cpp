#include "frontend/ModalWindows.h"

namespace {

// Nested boxes each count once: a victory box over the dialog makes two.
int openModalWindows = 0;

} // namespace

ModalWindowScope::ModalWindowScope()
{
    ++openModalWindows;
}

ModalWindowScope::~ModalWindowScope()
{
    --openModalWindows;
}

bool modalWindowOpen()
{
    return openModalWindows > 0;
}
