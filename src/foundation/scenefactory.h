#pragma once

class AppData;
class FadeScene;

// Where the application, the logo and the loading scene get the scenes of the lobby and the table, so that
// foundation needs none of their headers. Each returns a new scene with one reference (the caller's), not yet
// initialised, or NULL when it cannot be made. The definitions live at the module's top (src/), the one file
// that knows every scene.
class SceneFactory {
public:
    static FadeScene* NewLobby(AppData* appData);
    static FadeScene* NewTable(AppData* appData);
};
