#ifndef ZARNITH_COMMAND_IDS_H
#define ZARNITH_COMMAND_IDS_H

// Identifiers of the menu commands and of the New Game dialog's controls,
// shared by every front end and by the resource script (through
// resources/resource.h). Plain #defines, so the resource compiler reads them.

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

// The identifier of labels and group boxes, which no code refers to.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#endif
