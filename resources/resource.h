#ifndef ZARNITH_RESOURCE_H
#define ZARNITH_RESOURCE_H

// Identifiers of the resources in zarnith.rc, shared by the resource script
// and the front end.

#define IDR_MAINMENU 101
#define IDD_NEWGAME 103
#define IDB_PLAYER1 104
#define IDI_APP 105
#define IDB_PLAYER2 107
#define IDB_REPLAY 108

// Menu commands.
#define IDM_EXIT 40001
#define IDM_NEW_GAME 40002
#define IDM_SPEED_SLOW 40006
#define IDM_SPEED_MEDIUM 40007
#define IDM_SPEED_FAST 40008
#define IDM_STATISTICS 40011
#define IDM_UNDO 40012
#define IDM_HOW_TO_PLAY 40013
#define IDM_INTERNET_HELP 40014
#define IDM_SOUND_ON 40015
#define IDM_SOUND_OFF 40016
#define IDM_REPLAY 40017
#define IDM_ABOUT 40018

// Controls of the New Game dialog.
#define IDC_P1_HUMAN 1000
#define IDC_P1_COMPUTER 1001
#define IDC_P2_HUMAN 1002
#define IDC_P2_COMPUTER 1003
#define IDC_WIDTH 1004
#define IDC_HEIGHT 1005
#define IDC_SMART 1007

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#endif
