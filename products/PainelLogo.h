#pragma once
// The white header panel some stock forms carry over their fields: the shop's logo
// picture (the main window's picture, named in templogo.ini) and nothing else.
class QWidget;

// The panel "Panel1" with its picture "Image1", scaled to the panel's height; a missing
// file, line or picture leaves the panel white.
QWidget *PainelLogo(QWidget *pai);
