// The sprite table and drawing from the sprite sheet.
#pragma once

#include <cstdint>

struct SpriteRect {
  int16_t X, Y, W, H;
};

extern SpriteRect Sprites[256];   // entries 1..255; entry 0 unused

void DefineSprite(int16_t number, int16_t x, int16_t y, int16_t w, int16_t h);
void DefineSprites();
void DrawSprite(uint8_t* page, int16_t sprite, int16_t x, int16_t y);
void DrawNumber(uint8_t* page, int32_t value, int16_t x, int16_t y);
bool InRect(uint16_t x, uint16_t y, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom);
void DrawBoard(uint8_t* page, int16_t left);
