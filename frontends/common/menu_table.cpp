/*
 * CaptionOf reads both tables at int(id), so each row's Id must equal its position, and a new enum
 * value needs its row at the same place. The Comms heading has no caption, so it stays off the
 * menu bar.
 */
#include "frontends/common/menu_table.h"

const MenuHeading MenuHeadings[int(Menu::Count)] = {
    {Menu::File, "fileMenu", "&File"},
    {Menu::Edit, "editMenu", "&Edit"},
    {Menu::Comms, "commsMenu", nullptr},
};

// Rows of one menu stay together in the order shown, and SeparatorBefore draws a line above Save
// Display As and above Clear.
const MenuItem MenuItems[MenuCommandCount] = {
    {MenuCommand::RecordInputs, "recordInputs", Menu::File, "&Record Inputs...", false},
    {MenuCommand::StopRecording, "stopRecording", Menu::File, "S&top Recording", false},
    {MenuCommand::PlayInputs, "playInputs", Menu::File, "&Play Inputs...", false},
    {MenuCommand::StopPlaying, "stopPlaying", Menu::File, "Stop P&laying", false},
    {MenuCommand::DemoFlight, "demoFlight", Menu::File, "&Demo Flight", false},
    {MenuCommand::SaveDisplay, "saveDisplay", Menu::File, "&Save Display As...", true},
    {MenuCommand::SaveState, "saveState", Menu::File, "Sa&ve State...", true},
    {MenuCommand::LoadState, "loadState", Menu::File, "L&oad State...", false},
    {MenuCommand::CopyDisplay, "copyDisplay", Menu::Edit, "&Copy Display", false},
    {MenuCommand::ExpectThisScreen, "expectThisScreen", Menu::Edit, "&Expect This Screen", false},
    {MenuCommand::CommsCopy, "commsCopy", Menu::Comms, "&Copy", false},
    {MenuCommand::CommsSelectAll, "commsSelectAll", Menu::Comms, "Select &All", false},
    {MenuCommand::CommsClear, "commsClear", Menu::Comms, "C&lear", true},
    {MenuCommand::CommsSaveAs, "commsSaveAs", Menu::Comms, "&Save As...", false},
};
