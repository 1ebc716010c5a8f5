#pragma once
// What a station's folders allow its users: on the shop's machines every user of the
// station could write the program's folders and settings. Here the data root belongs to
// one group (set-group-id), and what the program creates under it is group-writable.

// Files and folders this process creates from now on are readable and writable by
// the group and closed to others (umask 007), as the installer makes them. Called at
// program start.
void PermissoesDaEstacao();
