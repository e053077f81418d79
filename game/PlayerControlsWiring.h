// The player's keys and pads given to the game's window, aimed by what only
// the game knows: where each ladder line stands and where the gun's centre is.
#pragma once

class TForm1;
class TPlayfieldControls;

// Gives window the player's controls on its playfield (Image2) and frame
// timer (Timer1): the line keys aim at the ladder's lines, and the keys go on
// from the gun's centre as it stands now. Called once by the program's start,
// after the window is built; the window owns the controls it returns.
TPlayfieldControls& WirePlayerControls(TForm1& window);
