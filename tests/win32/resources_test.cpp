// What Windows reads from drophaven.exe without running it: the icon in
// every size (Explorer, the taskbar, the Start menu), the version
// information (the file's properties) and the manifest (the player's own
// rights, the screen's own pixels).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Fixture that maps the program's image for one test and unmaps it afterwards. Googletest builds a
// new fixture object for each test, so no handle carries over from one to the next.
class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both flags map the file for its resources alone: no entry point runs and no imports are
    // resolved, so the game never starts inside the test.
    Program = LoadLibraryExW(Wide(DROPHAVEN_EXE).c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(Program, nullptr) << DROPHAVEN_EXE << ": error " << GetLastError();
  }
  void TearDown() override {
    if (Program != nullptr) FreeLibrary(Program);
  }
  static std::wstring Wide(const char* text) {
    std::wstring wide(MAX_PATH * 4, L'\0');
    // A length of -1 converts up to and including the terminating null, and the returned count
    // includes it. Subtracting 1 drops it: "abc" reports 4 and leaves 3 characters.
    wide.resize(size_t(MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), int(wide.size())) - 1));
    return wide;
  }
  std::string Resource(const wchar_t* type, int id) {
    HRSRC found = FindResourceW(Program, MAKEINTRESOURCEW(id), type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(Program, found);
    const char* bytes = static_cast<const char*>(LockResource(loaded));
    // Copies the bytes, because the locked pointer refers to the mapped module and dies with it in
    // TearDown.
    return bytes == nullptr ? std::string() : std::string(bytes, SizeofResource(Program, found));
  }
  HMODULE Program = nullptr;
};

TEST_F(Resources, TheIconComesInEverySizeTheSystemAsksFor) {
  const std::string group = Resource(RT_GROUP_ICON, 1);
  ASSERT_GE(group.size(), 6u);
  // An icon group opens with three little-endian 16-bit words: reserved, type and image count.
  // Byte 4 is thus the count's low byte, and the size check above makes it readable.
  EXPECT_EQ(uint8_t(group[4]), 6) << "images in the icon";
  for (int size : {16, 32, 48, 256}) {
    HICON icon = static_cast<HICON>(LoadImageW(Program, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon, &info)) << size;
    BITMAP colours = {};
    GetObjectW(info.hbmColor, sizeof colours, &colours);
    EXPECT_EQ(colours.bmWidth, size);
    EXPECT_EQ(colours.bmHeight, size);
    // GetIconInfo hands out new bitmaps that the caller owns, so both are deleted separately from
    // the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

TEST_F(Resources, TheVersionInformationNamesTheGameAndItsVersion) {
  const std::wstring path = Wide(DROPHAVEN_EXE);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
  auto value = [&](const wchar_t* name) {
    wchar_t* text = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    // On success the text points into the info buffer, which must outlive the query. A missing
    // name yields an empty string, so the comparison below fails without a null being read.
    if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&text), &length)) return std::wstring();
    return std::wstring(text);
  };
  EXPECT_EQ(value(L"ProductName"), L"Drophaven");
  EXPECT_EQ(value(L"ProductVersion"), Wide(DROPHAVEN_VERSION));
  EXPECT_EQ(value(L"OriginalFilename"), L"drophaven.exe");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
}

TEST_F(Resources, TheManifestAsksForThePlayersRightsAndTheScreensPixels) {
  const std::string manifest = Resource(RT_MANIFEST, 1);
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << manifest;
  EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos) << manifest;
}

}  // namespace
