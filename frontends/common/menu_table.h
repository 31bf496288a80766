// The menus of the recording, playing and display tools and of the Communications box, one row
// per item: the menu it is in, its caption and what it does. The page builds its menu bar and
// the box's menu from this table; the captions are the window's.
#pragma once
#include <cstdint>

enum class Menu : uint8_t { File, Edit, Comms, Count };

enum class MenuCommand : uint8_t {
    RecordInputs,
    StopRecording,
    PlayInputs,
    StopPlaying,
    DemoFlight,
    SaveDisplay,
    SaveState,
    LoadState,
    CopyDisplay,
    ExpectThisScreen,
    CommsCopy,
    CommsSelectAll,
    CommsClear,
    CommsSaveAs,
    Count
};
constexpr int MenuCommandCount = int(MenuCommand::Count);

struct MenuItem {
    MenuCommand Id;
    const char* Name; // by what it does, as the code of every front end names it ("recordInputs")
    Menu In;
    const char* Caption;  // "&Record Inputs...": the letter after '&' is the accelerator
    bool SeparatorBefore; // a line above it in its menu
};

// Each menu's name and caption, in the order of Menu.
struct MenuHeading {
    Menu Id;
    const char* Name;
    const char* Caption; // nullptr: a menu of its control only, not on the menu bar
};
extern const MenuHeading MenuHeadings[int(Menu::Count)];

// Every item, in the order of MenuCommand and, within a menu, in the order shown.
extern const MenuItem MenuItems[MenuCommandCount];

inline const char* CaptionOf(MenuCommand command) {
    return MenuItems[int(command)].Caption;
}
inline const char* CaptionOf(Menu menu) {
    return MenuHeadings[int(menu)].Caption;
}

// Save Display As: from 1 to this many screen pixels per display pixel, and the scale it
// offers first.
constexpr int DisplaySaveMaxScale = 8;
constexpr int DisplaySaveFirstScale = 4;

// The names the files are offered under.
constexpr const char* RecordingFileName = "inputs.txt";
constexpr const char* DisplayFileName = "display.png";
constexpr const char* CommsFileName = "communications.txt";
constexpr const char* DemoFlightName = "demo-flight.txt";
constexpr const char* StateFileName = "state.kdr7"; // and its extension names a state
