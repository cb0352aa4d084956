#pragma once
#include <string>
#include <vector>

#include "hostaudiodevice.h"

class TOVCanvas;

// The runner's window (SDL2): it shows the canvas scaled by a whole number, turns keys, typing, the mouse and
// the wheel into the module's input messages and plays the module's sounds. A build without SDL2 has the
// class, but Open fails and says so.
class HostWindow : public HostSoundOutput {
public:
    struct Input {
        unsigned int msg;
        unsigned int param;
    };

    HostWindow();
    ~HostWindow() override;
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    static int IsAvailable(); // 1 when this build has SDL2

    // A window of width x height canvas pixels, each scale x scale screen pixels; sound when withSound and
    // the machine has an audio device. 1 on success; 0 with *why.
    int Open(int width, int height, int scale, int withSound, std::string* why);
    // The input that came since the last call, in order. 0 once the window was closed.
    int Poll(std::vector<Input>* out);
    void Show(TOVCanvas* canvas);
    void Play(const TOVSound& sound, int volume) override;
    void Close();
    int HasSound() const { return audio != 0; }

private:
    void Key(int down, int sym, int shift, std::vector<Input>* out);
    void Text(const char* utf8, std::vector<Input>* out);
    unsigned int Point(int x, int y) const;

    void* window;   // SDL_Window
    void* renderer; // SDL_Renderer
    void* texture;  // SDL_Texture
    unsigned int audio;
    int audioRate;
    int width, height, scale;
    int pointerDown;
    int dropSpace; // the text event of a space that went in as select
    int videoUp;
};
