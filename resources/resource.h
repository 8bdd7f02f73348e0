#ifndef ZARNITH_RESOURCE_H
#define ZARNITH_RESOURCE_H

// Identifiers of the resources in zarnith.rc, shared by the resource script
// and the Win32 front end.

#define IDR_MAINMENU 101
#define IDD_NEWGAME 103
#define IDB_PLAYER1 104
#define IDI_APP 105
#define IDB_PLAYER2 107
#define IDB_REPLAY 108

// Menu commands and dialog controls: one list for every front end.
#include "../ui/CommandIds.h"

#endif
