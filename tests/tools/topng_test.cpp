// drophaven-topng, run as the developer runs it, on small generated files.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Returns a prefix for file names, not a folder: callers add pic.dph or out.png straight after it.
// The test's name in it keeps the tests' files apart, and a test must be running for that name to
// exist.
std::string TestDir() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  return testing::TempDir() + "topng_" + info->name() + "_";
}

// An empty vector still creates the file, which the empty picture and palette cases rely on. The
// stream closes on return, before the converter is run.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A picture whose pixel (x, y) has colour (x + 3 * y) mod 256.
std::vector<uint8_t> Picture(size_t size = 64000) {
  std::vector<uint8_t> bytes(size);
  // A row has 320 pixels, so i % 320 is x and i / 320 is y. The cast wraps the sum: pixel (319,
  // 199) gives 916, stored as 148.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i % 320 + 3 * (i / 320));
  return bytes;
}

// A palette file: junk first, then 256 entries with red i, green 255 - i,
// blue the low six bits of i shifted up; entry 0 is 255, 4, 3.
std::vector<uint8_t> PaletteFile(size_t junk) {
  std::vector<uint8_t> bytes(junk, 0xAA);
  for (int i = 0; i < 256; ++i) {
    bytes.push_back(static_cast<uint8_t>(i));
    bytes.push_back(static_cast<uint8_t>(255 - i));
    bytes.push_back(static_cast<uint8_t>((i & 63) << 2));
  }
  // These values show that the low two bits are dropped: shifted right by two they are 63, 1 and
  // 0, so a blue of 3 must come out as 0.
  bytes[junk] = 255;
  bytes[junk + 1] = 4;
  bytes[junk + 2] = 3;
  return bytes;
}

// Gives back the raw status of std::system, not the exit code: 0 means success, and another value
// has to be taken apart with WIFEXITED and WEXITSTATUS.
int RunTopng(const std::string& arguments, const std::string& log) {
  std::string command = std::string(TOPNG_PATH) + " " + arguments + " 2>" + log;
  return std::system(command.c_str());
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // There is no range check, so a test confirms the picture's size first; one that failed to load
  // has no pixels to point at.
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

Decoded Decode(const std::string& path) {
  Decoded png;
  int channels = 0;
  uint8_t* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 3);
  if (data) {
    png.rgb.assign(data, data + static_cast<size_t>(png.width) * png.height * 3);
    stbi_image_free(data);
  }
  return png;
}

// The colour the game shows for entry c of the palette file above.
std::vector<int> Expected(int c) {
  if (c == 0) return {63 * 255 / 63, 1 * 255 / 63, 0};
  // Each colour loses its low two bits, and the level of 0 to 63 is stretched to 0 to 255,
  // rounding down. Entry 7 is stored as 7, 248 and 28, which gives levels 1, 62 and 7, shown as 4,
  // 250 and 28.
  return {(c >> 2) * 255 / 63, ((255 - c) >> 2) * 255 / 63, (c & 63) * 255 / 63};
}

std::vector<int> Pixel(const Decoded& png, int x, int y) {
  const uint8_t* p = png.At(x, y);
  return {p[0], p[1], p[2]};
}

TEST(Topng, ShowsThePictureInThePaletteFromTheEndOfTheFile) {
  std::string dir = TestDir();
  WriteBytes(dir + "pic.dph", Picture(64001));  // the byte past 64000 is ignored
  // The 100 junk bytes in front would become the first colours if the palette were read from the
  // start of the file and not from its last 768 bytes.
  WriteBytes(dir + "pal.dph", PaletteFile(100));
  ASSERT_EQ(RunTopng(dir + "pic.dph " + dir + "pal.dph " + dir + "out.png", dir + "log"), 0)
      << ReadText(dir + "log");
  Decoded png = Decode(dir + "out.png");
  ASSERT_EQ(png.width, 320);
  ASSERT_EQ(png.height, 200);
  // Several points sit where a value turns over: from entry 63 to 64 blue falls from full to none,
  // and x = 256 wraps back to entry 0.
  const int points[][2] = {{0, 0}, {1, 0}, {63, 0}, {64, 0}, {255, 0}, {319, 0},
                           {0, 1}, {100, 50}, {319, 199}, {256, 0}};
  for (const auto& point : points) {
    int x = point[0], y = point[1];
    SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
    EXPECT_EQ(Pixel(png, x, y), Expected((x + 3 * y) % 256));
  }
  EXPECT_EQ(Pixel(png, 0, 0), (std::vector<int>{255, 4, 0}));
}

TEST(Topng, ExactlySizedPaletteIsUsedWhole) {
  std::string dir = TestDir();
  WriteBytes(dir + "pic.dph", Picture());
  WriteBytes(dir + "pal.dph", PaletteFile(0));
  ASSERT_EQ(RunTopng(dir + "pic.dph " + dir + "pal.dph " + dir + "out.png", dir + "log"), 0)
      << ReadText(dir + "log");
  Decoded png = Decode(dir + "out.png");
  ASSERT_EQ(png.width, 320);
  EXPECT_EQ(Pixel(png, 0, 0), Expected(0));
  EXPECT_EQ(Pixel(png, 7, 0), Expected(7));
}

TEST(Topng, ScaleEnlargesEveryPixelIntoASquare) {
  std::string dir = TestDir();
  WriteBytes(dir + "pic.dph", Picture());
  WriteBytes(dir + "pal.dph", PaletteFile(0));
  ASSERT_EQ(RunTopng("--scale 3 " + dir + "pic.dph " + dir + "pal.dph " + dir + "out.png", dir + "log"),
            0)
      << ReadText(dir + "log");
  Decoded png = Decode(dir + "out.png");
  ASSERT_EQ(png.width, 960);
  ASSERT_EQ(png.height, 600);
  // These are corners of enlarged blocks: (2, 2) still shows source pixel (0, 0), (3, 0) already
  // shows (1, 0), and (957, 597) and (959, 599) both show (319, 199).
  const int points[][2] = {{0, 0}, {2, 2}, {3, 0}, {5, 5}, {0, 3}, {959, 599}, {957, 597}};
  for (const auto& point : points) {
    int x = point[0], y = point[1];
    SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
    EXPECT_EQ(Pixel(png, x, y), Expected((x / 3 + 3 * (y / 3)) % 256));
  }
}

struct BadRun {
  const char* name;
  bool writePicture;
  std::vector<uint8_t> picture;
  bool writePalette;
  std::vector<uint8_t> palette;
  std::string arguments;  // P, L, O: the picture, palette and output; D a folder
  std::string message;
};

TEST(Topng, RefusesBadInputWithAMessageAndExitCode1) {
  const std::vector<uint8_t> picture = Picture(), palette = PaletteFile(0);
  const BadRun cases[] = {
      {"missing picture", false, {}, true, palette, "P L O", "cannot open the picture"},
      {"short picture", true, Picture(63999), true, palette, "P L O",
       "only 63999 bytes, a picture needs 64000"},
      {"empty picture", true, {}, true, palette, "P L O", "only 0 bytes"},
      {"missing palette", true, picture, false, {}, "P L O", "cannot open the palette"},
      {"short palette", true, picture, true, std::vector<uint8_t>(767, 1), "P L O",
       "only 767 bytes, a palette needs 768"},
      {"empty palette", true, picture, true, {}, "P L O", "only 0 bytes"},
      {"palette is a folder", true, picture, false, {}, "P D O", "cannot read the palette"},
      {"unwritable output", true, picture, true, palette, "P L Dno/such/folder/out.png",
       "cannot write the PNG"},
      {"too few arguments", true, picture, true, palette, "P L", "usage"},
      {"too many arguments", true, picture, true, palette, "P L O O", "usage"},
      {"scale zero", true, picture, true, palette, "--scale 0 P L O", "--scale needs a whole number"},
      {"scale not a number", true, picture, true, palette, "--scale 2x P L O", "--scale needs"},
      {"scale too large", true, picture, true, palette, "--scale 11 P L O", "--scale needs"},
      {"scale without value", true, picture, true, palette, "P L O --scale", "--scale needs"},
  };
  std::string dir = TestDir();
  for (const BadRun& bad : cases) {
    SCOPED_TRACE(bad.name);
    std::string pic = dir + "pic.dph", pal = dir + "pal.dph", out = dir + "out.png";
    // The cases share these names, so files from the case before must go: an old picture would
    // spoil the missing picture case, and an old output would fail the last check.
    std::remove(pic.c_str());
    std::remove(pal.c_str());
    std::remove(out.c_str());
    if (bad.writePicture) WriteBytes(pic, bad.picture);
    if (bad.writePalette) WriteBytes(pal, bad.palette);
    std::string arguments;
    // Capital P, L, O and D are replaced wherever they stand, so the rest of an argument must do
    // without them. TempDir ends in a slash, which lets the text after D go on as a path.
    for (char c : bad.arguments)
      arguments += c == 'P'   ? pic
                   : c == 'L' ? pal
                   : c == 'O' ? out
                   : c == 'D' ? testing::TempDir()
                              : std::string(1, c);
    int status = RunTopng(arguments, dir + "log");
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status));
    // Exactly 1 tells a refusal from a shell that could not find the program, which gives 127.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(ReadText(dir + "log").find(bad.message), std::string::npos) << ReadText(dir + "log");
    EXPECT_FALSE(std::ifstream(out).good()) << "no picture may be written";
  }
}

}  // namespace
