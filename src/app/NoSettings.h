#pragma once

// The program keeps no settings, but Qt's own dialogs do: the file dialog writes its
// history and last folder, the colour dialog its custom colours, to QtProject.conf
// when they close, even on Cancel. Every settings file of the process goes where no
// file can be made, so those writes fail and nothing reaches the disk.
void keepNoSettings();
