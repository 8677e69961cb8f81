/* The floor for start-up: what any SDL2 program pays to open the game's window (540 x 960) with
   an accelerated renderer, put one 512 x 512 texture on it and present one frame. FRAMES=N in the
   environment presents N frames, for comparing memory over a stretch of play. */
#include <SDL.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    if (!renderer) return 2;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, NULL, SDL_MapRGBA(pixels->format, 90, 92, 96, 255));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
    const char* frames = getenv("FRAMES");
    for (int i = 0, n = frames ? atoi(frames) : 1; i < n; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(renderer, 20, 20, 22, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, NULL, NULL);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(pixels);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
