// The program's icon as its XPM drawing, compiled into the program by
// breakeven_add_program_resources() rather than stored as an image file: Qt reads the drawing
// straight from memory, without its image reader, which would first list every image format
// plugin installed.
#pragma once

namespace breakeven {

// Called once, before main(), by the code generated from the drawing, which outlives the program.
// Returns true so that the call can initialise a static.
bool setProgramIconDrawing(const char* const* drawing);

// The drawing given to setProgramIconDrawing(), or nullptr in a program built without one.
const char* const* programIconDrawing();

}  // namespace breakeven
