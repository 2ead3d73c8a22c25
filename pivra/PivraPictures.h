#pragma once

// Registers the visual editor's pictures (":/images/...") with Qt's resource
// system. They are compiled into this static library, where nothing else
// names them: a program that reaches them only through the library would
// otherwise leave them out. Every class that shows a picture calls this
// before it does; calls after the first cost nothing.
void registerPivraPictures();
