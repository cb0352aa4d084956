/*
 * Shows the canvas in an SDL2 window, turns SDL's events into the module's input messages and
 * plays its sounds. Open builds window, renderer and texture in that order, and Close takes them
 * down in reverse. Poll passes key events to Key and typed text to Text, which share dropSpace so
 * that one press of Space does not count twice. Without SDL2 the #else branch supplies the same
 * members as stubs.
 */
#include "hostwindow.h"

#include "scenebase.h"
#include "tovcanvas.h"
#include "tovsound.h"

#ifdef TOVHOST_HAS_SDL
#include <SDL.h>

#include <algorithm>

namespace {
const int kAudioRate = 22050;

// Keys that the module knows, by the host key code they send.
int KeyCode(int sym, int shift) {
    switch (sym) {
    case SDLK_UP:
        return 4;
    case SDLK_DOWN:
        return 5;
    case SDLK_LEFT:
        return 6;
    case SDLK_RIGHT:
        return 7;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return shift ? 0 : 1; // Shift+Enter is the Enter character
    case SDLK_SPACE:
        return shift ? 0 : 1; // Shift+Space types a space
    case SDLK_F1:
        return 2;
    case SDLK_F2:
    case SDLK_ESCAPE:
        return 3;
    default:
        return 0;
    }
}

SDL_Window* W(void* p) {
    return static_cast<SDL_Window*>(p);
}
SDL_Renderer* R(void* p) {
    return static_cast<SDL_Renderer*>(p);
}
SDL_Texture* T(void* p) {
    return static_cast<SDL_Texture*>(p);
}
} // namespace

HostWindow::HostWindow()
    : window(nullptr), renderer(nullptr), texture(nullptr), audio(0), audioRate(0), width(0), height(0),
      scale(1), pointerDown(0), dropSpace(0), videoUp(0) {}

HostWindow::~HostWindow() {
    Close();
}

int HostWindow::IsAvailable() {
    return 1;
}

// Starts from the closed state, so a second call replaces the first window. Sound is optional:
// when no device opens, the call still returns 1 and HasSound() stays 0.
int HostWindow::Open(int w, int h, int s, int withSound, std::string* why) {
    Close();
    width = w;
    height = h;
    scale = s;
    // The runner handles SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL reads this hint when a texture is created, so it has to be set before SDL_CreateTexture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0"); // nearest neighbour
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *why = std::string("cannot open a window: ") + SDL_GetError();
        return 0;
    }
    videoUp = 1;
    window = SDL_CreateWindow("tovhost", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w * s, h * s, 0);
    if (window) renderer = SDL_CreateRenderer(W(window), -1, 0);
    if (window && !renderer) renderer = SDL_CreateRenderer(W(window), -1, SDL_RENDERER_SOFTWARE);
    if (renderer)
        texture = SDL_CreateTexture(R(renderer), SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, w, h);
    // Each step runs only if the one before it worked, so a missing texture stands for a failure
    // at any of them. The error text is taken before Close, whose SDL calls could replace it.
    if (!texture) {
        *why = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return 0;
    }
    SDL_StartTextInput();
    if (withSound && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want, have;
        SDL_zero(want);
        want.freq = kAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        // The final 0 allows no changes to the format: SDL converts by itself, and Play can count
        // on mono 16-bit samples.
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audio) {
            audioRate = have.freq;
            SDL_PauseAudioDevice(audio, 0);
        }
    }
    return 1;
}

// Can be called repeatedly, since each handle is cleared once released. The texture goes before
// its renderer and the renderer before its window.
void HostWindow::Close() {
    if (audio) SDL_CloseAudioDevice(audio);
    audio = 0;
    if (texture) SDL_DestroyTexture(T(texture));
    if (renderer) SDL_DestroyRenderer(R(renderer));
    if (window) SDL_DestroyWindow(W(window));
    texture = renderer = window = nullptr;
    if (videoUp) SDL_Quit();
    videoUp = 0;
}

// Window pixels to canvas pixels, held inside the canvas, with y in the upper 16 bits. At scale 2
// on a 240 x 320 canvas, (100, 50) becomes (50, 25), packed as 0x00190032; x = 500 gives 250 and
// is held at 239.
unsigned int HostWindow::Point(int x, int y) const {
    x = std::min(std::max(x / scale, 0), width - 1);
    y = std::min(std::max(y / scale, 0), height - 1);
    return (unsigned int)x | (unsigned int)y << 16;
}

void HostWindow::Key(int down, int sym, int shift, std::vector<Input>* out) {
    // SDL sends no text event for Backspace or Enter, so their characters are made here from the
    // key press.
    if (down && sym == SDLK_BACKSPACE) {
        out->push_back({CharInput, 8});
        return;
    }
    if (down && shift && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) {
        out->push_back({CharInput, 13});
        return;
    }
    int code = KeyCode(sym, shift);
    if (!code) return;
    // This press already goes in as select; SDL's text event for the same space comes later, and
    // Text must swallow it.
    if (down && sym == SDLK_SPACE) dropSpace = 1;
    out->push_back({down ? KeyPress : KeyRelease, (unsigned int)code});
}

// Typed text as one character message per UTF-16 unit of the basic plane.
void HostWindow::Text(const char* utf8, std::vector<Input>* out) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        unsigned int c = *s;
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character. E2 82 AC has two and decodes to 0x20AC.
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0) {
            ++s;
            continue;
        }
        c &= extra == 0 ? 0x7F : extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07;
        int i = 1;
        for (; i <= extra && (s[i] & 0xC0) == 0x80; ++i)
            c = c << 6 | (s[i] & 0x3Fu);
        s += i;
        // Only real continuation bytes were skipped, so decoding resumes at the byte that broke
        // the sequence and the closing NUL is not passed.
        if (i <= extra) continue; // cut short
        if (c == ' ' && dropSpace) {
            dropSpace = 0;
            continue;
        }
        if (c <= 0xFFFF && (c < 0xD800 || c > 0xDFFF)) out->push_back({CharInput, c});
    }
}

int HostWindow::Poll(std::vector<Input>* out) {
    out->clear();
    if (!window) return 0;
    SDL_Event e;
    int open = 1;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = 0;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = 0;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(e.type == SDL_KEYDOWN, e.key.keysym.sym, (e.key.keysym.mod & KMOD_SHIFT) != 0, out);
            break;
        case SDL_TEXTINPUT:
            Text(e.text.text, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                pointerDown = 1;
                out->push_back({PointerDown, Point(e.button.x, e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (pointerDown) out->push_back({PointerMove, Point(e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) pointerDown = 0;
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.y > 0) out->push_back({WheelScroll, 0x78}); // previous
            if (e.wheel.y < 0) out->push_back({WheelScroll, 0x88}); // next
            break;
        default:
            break;
        }
    }
    return open;
}

void HostWindow::Show(TOVCanvas* canvas) {
    if (!texture || !canvas) return;
    // The pitch is two bytes per pixel, as RGB565 needs. The null rectangle updates the whole
    // texture, so the canvas must have the size given to Open.
    SDL_UpdateTexture(T(texture), nullptr, canvas->GetPixels(0, 0), canvas->GetWidth() * 2);
    SDL_RenderClear(R(renderer));
    SDL_RenderCopy(R(renderer), T(texture), nullptr, nullptr);
    SDL_RenderPresent(R(renderer));
}

void HostWindow::Play(const TOVSound& sound, int volume) {
    if (!audio || sound.GetSampleCount() <= 0 || sound.GetSampleRate() <= 0) return;
    volume = std::min(std::max(volume, 0), 100);
    if (volume == 0) return;
    // A new sound replaces what is still waiting, so sounds never lag behind the screen.
    SDL_ClearQueuedAudio(audio);
    const long long in = sound.GetSampleCount();
    // Nearest-sample resampling, in 64 bits so that the products do not overflow. 800 samples at
    // 8000 Hz become 800 * 22050 / 8000 = 2205 at 22050 Hz, and output 100 takes source sample 36.
    const long long n = in * audioRate / sound.GetSampleRate();
    std::vector<short> pcm((size_t)n);
    const short* src = sound.GetSamples();
    for (long long i = 0; i < n; ++i)
        pcm[(size_t)i] = (short)(src[std::min(in - 1, i * sound.GetSampleRate() / audioRate)] * volume / 100);
    SDL_QueueAudio(audio, pcm.data(), (Uint32)(pcm.size() * sizeof(short)));
}

#else // no SDL2 in this build

HostWindow::HostWindow()
    : window(nullptr), renderer(nullptr), texture(nullptr), audio(0), audioRate(0), width(0), height(0),
      scale(1), pointerDown(0), dropSpace(0), videoUp(0) {}
HostWindow::~HostWindow() {}
int HostWindow::IsAvailable() {
    return 0;
}
int HostWindow::Open(int, int, int, int, std::string* why) {
    *why = "this build has no window: SDL2 was missing when it was built (scripts/deps.sh installs it)";
    return 0;
}
// 0 reads as a closed window, so a loop that runs on Poll ends at once.
int HostWindow::Poll(std::vector<Input>* out) {
    out->clear();
    return 0;
}
void HostWindow::Show(TOVCanvas*) {}
void HostWindow::Play(const TOVSound&, int) {}
void HostWindow::Close() {}
void HostWindow::Key(int, int, int, std::vector<Input>*) {}
void HostWindow::Text(const char*, std::vector<Input>*) {}
unsigned int HostWindow::Point(int, int) const {
    return 0;
}

#endif
