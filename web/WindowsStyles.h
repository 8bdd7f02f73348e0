#pragma once

// The values of the Windows window styles and dialog identifiers that the
// resource script's dialogs use, under their Windows names, for the tables
// made from the script (web/ResourceTables.h). The browser edition reads
// them to know what kind of control to show; the page never sees them.

constexpr unsigned WS_POPUP = 0x80000000u;
constexpr unsigned WS_CHILD = 0x40000000u;
constexpr unsigned WS_VISIBLE = 0x10000000u;
constexpr unsigned WS_DISABLED = 0x08000000u;
constexpr unsigned WS_CAPTION = 0x00C00000u;
constexpr unsigned WS_BORDER = 0x00800000u;
constexpr unsigned WS_SYSMENU = 0x00080000u;
constexpr unsigned WS_GROUP = 0x00020000u;
constexpr unsigned WS_TABSTOP = 0x00010000u;

constexpr unsigned DS_SETFONT = 0x40u;
constexpr unsigned DS_MODALFRAME = 0x80u;
constexpr unsigned DS_CENTER = 0x800u;

// A button's kind is the number in its style's low four bits.
constexpr unsigned BS_TYPEMASK = 0x0Fu;
constexpr unsigned BS_PUSHBUTTON = 0x0u;
constexpr unsigned BS_DEFPUSHBUTTON = 0x1u;
constexpr unsigned BS_CHECKBOX = 0x2u;
constexpr unsigned BS_AUTOCHECKBOX = 0x3u;
constexpr unsigned BS_RADIOBUTTON = 0x4u;
constexpr unsigned BS_GROUPBOX = 0x7u;
constexpr unsigned BS_AUTORADIOBUTTON = 0x9u;

constexpr unsigned ES_AUTOHSCROLL = 0x80u;
constexpr unsigned ES_NUMBER = 0x2000u;

constexpr unsigned SS_LEFT = 0x0u;

// The identifiers of the two standard dialog buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
